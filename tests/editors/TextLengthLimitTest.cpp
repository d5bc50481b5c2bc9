// The one length rule of the text editors: what fits of an insertion, in whole characters, and
// the keys of a rich text box that insert what the grid never sends it (line breaks).
#include "ActiveWindowFixture.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/editors/TextLengthLimit.h"

using namespace editors;

namespace {

const QString kGrin = QStringLiteral("\U0001F600");
const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // 8 units, one character
const QString kFlag = QStringLiteral("\U0001F1ED\U0001F1F0");                         // 4 units, one character

TEST(TextLengthLimitRule, KeepsTheLongestStartOfWholeCharactersThatFits)
{
    struct Case {
        QString inserted;
        qsizetype length, replaced;
        int limit;
        LineBreaks breaks;
        QString kept;
    };
    const Case cases[] = {
        {QStringLiteral("abcdef"), 2, 0, 5, LineBreaks::AsTyped, QStringLiteral("abc")},
        {QStringLiteral("abcdef"), 2, 0, 0, LineBreaks::AsTyped, QStringLiteral("abcdef")}, // no limit
        {QStringLiteral("abc"), 40, 0, 30, LineBreaks::AsTyped, QString()},                 // longer text: no growth
        {QStringLiteral("abc"), 40, 2, 30, LineBreaks::AsTyped, QStringLiteral("ab")},      // but its own room
        {QStringLiteral("a") + kGrin, 3, 0, 5, LineBreaks::AsTyped, QStringLiteral("a")},
        {QStringLiteral("a") + kGrin, 2, 0, 5, LineBreaks::AsTyped, QStringLiteral("a") + kGrin},
        {kFamily + kFamily, 0, 0, 15, LineBreaks::AsTyped, kFamily},
        {kFlag, 0, 0, 3, LineBreaks::AsTyped, QString()},
        {QStringLiteral("xe\u0301"), 0, 0, 2, LineBreaks::AsTyped, QStringLiteral("x")},
        {QStringLiteral("ab\r\ncd"), 0, 0, 3, LineBreaks::AsTyped, QStringLiteral("ab")}, // CR LF is one character
        {QStringLiteral("ab\ncd"), 0, 0, 3, LineBreaks::CrLf, QStringLiteral("ab")},       // "\n" stands for CR LF
        {QStringLiteral("ab\ncd"), 0, 0, 4, LineBreaks::CrLf, QStringLiteral("ab\n")},
        {QStringLiteral("a\xD83D" "b\xDE00" "c"), 0, 0, 0, LineBreaks::AsTyped, QStringLiteral("abc")}, // lone halves
        // Qt finds grapheme boundaries inside a pair when the text also holds Devanagari or Thai.
        {QStringLiteral("\u0915") + kGrin, 0, 0, 2, LineBreaks::AsTyped, QStringLiteral("\u0915")},
        {QStringLiteral("\u0e01") + kGrin, 0, 0, 2, LineBreaks::CrLf, QStringLiteral("\u0e01")},
        {kGrin + QStringLiteral("\u0915"), 0, 0, 1, LineBreaks::AsTyped, QString()},
        {kGrin + QStringLiteral("\u0915") + kGrin, 0, 0, 4, LineBreaks::AsTyped, kGrin + QStringLiteral("\u0915")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted.toStdString());
        EXPECT_EQ(fitInsertion(c.inserted, c.length, c.replaced, c.limit, c.breaks), c.kept);
    }
    EXPECT_EQ(documentTextLength(QStringLiteral("a\nb\u2028c\u2029")), 9);
}

class TextLengthLimitKeysTest : public ActiveWindowFixture {};

// Keys that type a line break or a character outside the Basic Multilingual Plane into a
// standalone box with the limit 5.
TEST_F(TextLengthLimitKeysTest, LineBreakAndSurrogatePairKeysGoWholeOrNotAtAll)
{
    struct Case {
        bool rich;
        QString initial;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text; // the key's text
        QString after;
    };
    const Case cases[] = {
        {true, QStringLiteral("abcd"), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), QStringLiteral("abcd")},
        {true, QStringLiteral("abc"), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), QStringLiteral("abc\r\n")},
        {true, QStringLiteral("abcd"), Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"), QStringLiteral("abcd")},
        {true, QStringLiteral("abc"), Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"), QStringLiteral("abc\r\n")},
        {true, QStringLiteral("abcd"), Qt::Key_unknown, Qt::NoModifier, kGrin, QStringLiteral("abcd")},
        {true, QStringLiteral("abc"), Qt::Key_unknown, Qt::NoModifier, kGrin, QStringLiteral("abc") + kGrin},
        {false, QStringLiteral("abcd"), Qt::Key_unknown, Qt::NoModifier, kGrin, QStringLiteral("abcd")},
        {false, QStringLiteral("abc"), Qt::Key_unknown, Qt::NoModifier, kGrin, QStringLiteral("abc") + kGrin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.rich ? "rich " : "text ") << c.initial.toStdString() << " + "
                                        << c.key << " " << c.modifiers.toInt());
        RichTextBox rich(window.get());
        TextBox text(window.get());
        EditorBase& box = c.rich ? static_cast<EditorBase&>(rich) : text;
        rich.setMaxLength(5);
        text.setMaxLength(5);
        rich.setText(c.initial);
        text.setText(c.initial);
        placed(box).setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box.widget(); }));
        QTest::keyClick(box.widget(), Qt::Key_End, c.rich ? Qt::ControlModifier : Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.key, c.text, c.modifiers);
        EXPECT_EQ(c.rich ? rich.text() : text.text(), c.after);
    }
}

} // namespace
