// The masked edit takes only what fits its mask, and its formatted text with nothing entered
// trims to what formatting that many spaces with the mask gives.
#include "ActiveWindowFixture.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/runtime/Format.h"
#include <QInputMethodEvent>

using namespace editors;

namespace {

// One typing case: the mask, the keys typed one by one, and the expected text with unfilled
// placeholders shown as '_'.
struct TypingCase {
    const char* mask;
    const char* typed;
    const char* text; // as the user sees it
};

class MaskTypingTest : public ActiveWindowFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(MaskTypingTest, TypedCharactersFillOnlyFittingPositions)
{
    const TypingCase c = GetParam();
    MaskedEdit edit(window.get());
    edit.setMask(QString::fromLatin1(c.mask));
    placed(edit).setFocus();
    QTest::keyClicks(edit.widget(), QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.text));
}

// For example, "##-##" with "1a2-34" gives "12-34": 'a' is refused because it is not a digit, and
// the typed '-' is stepped over because the mask puts a literal there. "(999)" with "7" leaves two
// placeholders empty, giving "(7__)". ">" upper-cases letters and "<" lower-cases them, and "\\#"
// makes '#' a literal.
INSTANTIATE_TEST_SUITE_P(Masks, MaskTypingTest,
                         ::testing::Values(TypingCase{"##-##", "1a2-34", "12-34"},
                                           TypingCase{"##-##", "12345", "12-34"},
                                           TypingCase{"???", "a1b2c", "abc"},
                                           TypingCase{">???", "abc", "ABC"},
                                           TypingCase{"<AA", "X9", "x9"},
                                           TypingCase{"(999)", "7", "(7__)"},
                                           TypingCase{"\\#&&", "#ab", "#ab"},
                                           TypingCase{"&&&&&&&(&)", "ABCDEFGH", "ABCDEFG(H)"},
                                           // A literal typed where the mask puts it is stepped
                                           // over, also once the caret has passed it by itself.
                                           TypingCase{"&&&&&&&(&)", "Z123456(7)", "Z123456(7)"},
                                           TypingCase{"&&&&&&&(&)", "Z123456(7))", "Z123456(7)"},
                                           TypingCase{"(###) ###-####", "(555) 123-4567", "(555) 123-4567"},
                                           TypingCase{"(###) ###-####", "555 123)4567", "(555) 123-4567"},
                                           TypingCase{"##/##/####", "12/31/2024", "12/31/2024"},
                                           // Anywhere else it is a character like any other.
                                           TypingCase{"&&&&&&&(&)", "Z123456((", "Z123456(()"},
                                           TypingCase{"&&-&&", "a-b", "a--b_"},
                                           TypingCase{"##-##", "1-234", "12-34"}));

class MaskedEditTest : public ActiveWindowFixture {};

// Traced: "1234" shows "12-34". Two Backspaces clear the 4 and the 3, giving "12-__". The third
// Backspace skips the literal and clears the 2, leaving the caret at 1. '9' then fills that place,
// and Delete at 0 clears only the 1.
TEST_F(MaskedEditTest, BackspaceAndDeleteClearPlaceholdersOnly)
{
    MaskedEdit edit(window.get());
    edit.setMask(QStringLiteral("##-##"));
    placed(edit).setFocus();
    QTest::keyClicks(edit.widget(), QStringLiteral("1234"));
    QTest::keyClick(edit.widget(), Qt::Key_Backspace);
    QTest::keyClick(edit.widget(), Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("12-__"));
    QTest::keyClick(edit.widget(), Qt::Key_Backspace); // passes over the literal
    EXPECT_EQ(edit.text(), QStringLiteral("1_-__"));
    EXPECT_EQ(edit.selStart(), 1);
    QTest::keyClicks(edit.widget(), QStringLiteral("9"));
    edit.setSelStart(0);
    QTest::keyClick(edit.widget(), Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("_9-__"));
    // formattedText shows each empty placeholder as a space, not the '_' of text().
    EXPECT_EQ(edit.formattedText(), QStringLiteral(" 9-  "));
}

// Only right after the character before it: once the user has moved the caret, a literal
// typed is a character for the place at the caret.
TEST_F(MaskedEditTest, ALiteralPassedByTheCaretIsSteppedOverUntilTheCaretMoves)
{
    // After "ab" the caret passes the literal by itself. Left and Right then move it, so the '-'
    // typed next is not stepped over and fills the third placeholder, and 'c' fills the fourth,
    // giving "ab--c".
    MaskedEdit edit(window.get());
    edit.setMask(QStringLiteral("&&-&&"));
    placed(edit).setFocus();
    QTest::keyClicks(edit.widget(), QStringLiteral("ab"));
    QTest::keyClick(edit.widget(), Qt::Key_Left);
    QTest::keyClick(edit.widget(), Qt::Key_Right);
    QTest::keyClicks(edit.widget(), QStringLiteral("-c"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab--c"));
}

// An input method's committed text goes through the mask as typed keys do, and ends with the
// key-up of the key the input method took (229); its composing text is not shown.
TEST_F(MaskedEditTest, InputMethodTextIsTypedThroughTheMask)
{
    MaskedEdit edit(window.get());
    edit.setMask(QStringLiteral("&&&&&&&(&)"));
    std::vector<int16_t> keyUps;
    edit.events.KeyUp = [&](int16_t& keyCode, int16_t&) { keyUps.push_back(keyCode); };
    placed(edit).setFocus();
    // Composing text changes neither the shown text nor raises a key-up.
    QInputMethodEvent composing(QStringLiteral("Z1"), {});
    QApplication::sendEvent(edit.widget(), &composing);
    EXPECT_EQ(edit.text(), QStringLiteral("_______(_)"));
    EXPECT_TRUE(keyUps.empty());
    // The committed text comes in two pieces split around the '(' literal, as typed keys would be,
    // and each commit ends with one key-up of 229.
    for (const QString& committed : {QStringLiteral("Z1234"), QStringLiteral("56(7)")}) {
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QApplication::sendEvent(edit.widget(), &commit);
    }
    EXPECT_EQ(edit.text(), QStringLiteral("Z123456(7)"));
    // The underlying line edit must show the same text that text() reports.
    EXPECT_EQ(static_cast<QLineEdit*>(edit.widget())->text(), edit.text());
    EXPECT_EQ(keyUps, (std::vector<int16_t>{229, 229}));
}

TEST_F(MaskedEditTest, EmptyFormattedTextMatchesFormattingSpacesWithTheMask)
{
    for (const char* mask : {"&&&&&&&(&)", "&&-&&&", "(&&&)", "##/##", "A9-CC"}) {
        SCOPED_TRACE(mask);
        MaskedEdit edit(window.get());
        const QString m = QString::fromLatin1(mask);
        edit.setMask(m);
        // The blank text is what formatText makes of as many spaces as the mask has characters,
        // trimmed.
        const QString blank = runtime::formatText(QString(m.size(), QLatin1Char(' ')), m).trimmed();
        EXPECT_EQ(edit.formattedText().trimmed(), blank);
        edit.setText(QStringLiteral("12"));
        // Setting text afterwards must change the formatted text, so the equality above is not met
        // trivially.
        EXPECT_NE(edit.formattedText().trimmed(), blank);
    }
}

TEST_F(MaskedEditTest, SettingTheMaskLaysPreparedTextIntoItsPlaceholders)
{
    MaskedEdit edit(window.get());
    // With the prompt excluded, setText takes only placeholder characters: eight here, for the
    // seven '&' before the '(' and the one inside it. The four leading spaces become empty
    // placeholders once the mask is set.
    edit.setPromptInclude(false);
    edit.setText(QStringLiteral("    ABCD")); // literals stripped, padded to the placeholders
    edit.setMask(QStringLiteral("&&&&&&&(&)"));
    edit.setPromptInclude(true);
    EXPECT_EQ(edit.text(), QStringLiteral("____ABC(D)"));
    EXPECT_EQ(edit.formattedText().trimmed(), QStringLiteral("ABC(D)"));
}

TEST_F(MaskedEditTest, TextThatDoesNotFitTheMaskIsRefused)
{
    MaskedEdit edit(window.get());
    edit.setMask(QStringLiteral("##-##"));
    edit.setText(QStringLiteral("12-34"));
    // FAIL is reached only if setText accepts letters for digit placeholders; the refused text
    // must leave "12-34" as it was.
    try {
        edit.setText(QStringLiteral("ab-cd"));
        FAIL() << "expected a run-time error";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errInvalidPropertyValue);
    }
    EXPECT_EQ(edit.text(), QStringLiteral("12-34"));
    edit.setPromptInclude(false);
    // With the prompt excluded, "1" fills the first placeholder and the rest read as spaces,
    // giving "1 -  ".
    edit.setText(QStringLiteral("1"));
    EXPECT_EQ(edit.text(), QStringLiteral("1 -  "));
}

TEST_F(MaskedEditTest, WithoutAMaskItIsAPlainTextBoxWithADisplayFormat)
{
    // With no mask, MaxLength 4 cuts "3.14159" to "3.14". The format "0.00" applies only to
    // formattedText, turning "2.5" into "2.50", and an empty format gives the raw text back.
    MaskedEdit edit(window.get());
    edit.setMaxLength(4);
    edit.setFormat(QStringLiteral("0.00"));
    placed(edit).setFocus();
    QTest::keyClicks(edit.widget(), QStringLiteral("3.14159"));
    EXPECT_EQ(edit.text(), QStringLiteral("3.14"));
    EXPECT_EQ(edit.formattedText(), QStringLiteral("3.14"));
    edit.setText(QStringLiteral("2.5"));
    EXPECT_EQ(edit.formattedText(), QStringLiteral("2.50"));
    edit.setFormat(QString());
    EXPECT_EQ(edit.formattedText(), QStringLiteral("2.5"));
}

} // namespace
