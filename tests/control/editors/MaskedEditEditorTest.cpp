// MaskEdBox1: the entry reaches the cell at the key-up of every editing key, as "" while a
// masked column shows only its blank appearance; Enter writes only for a cell that held text;
// IsFunctionKey tells the editing keys from the others.
#include "EditorGridFixture.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/runtime/Text.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <set>

namespace editortest {
namespace {

class MaskedEditEditorTest : public EditorGridTest {
protected:
    editors::MaskedEdit& element(int32_t col) { return g().MaskEdBox1->at(g().m_ColDataTypes[size_t(col - 1)].cdControlIndex); }
    int16_t indexOf(int32_t col) { return g().m_ColDataTypes[size_t(col - 1)].cdControlIndex; }
    void keyUp(int32_t col, int16_t keyCode)
    {
        int16_t shift = 0;
        g().MaskEdBox1_KeyUp(indexOf(col), keyCode, shift);
    }
};

TEST_F(MaskedEditEditorTest, IsFunctionKeyIsTrueExactlyForTheKeysThatDoNotEdit)
{
    std::set<int> function = {9, 12, 13, 16, 17, 18, 19, 20, 27, 47, 144};
    for (int k = 33; k <= 45; ++k)
        function.insert(k);
    for (int k = 112; k <= 127; ++k)
        function.insert(k);
    ASSERT_EQ(function.size(), 40u);
    for (int k = 0; k <= 255; ++k)
        EXPECT_EQ(g().IsFunctionKey(int16_t(k)), automation::toVBool(function.count(k) != 0)) << "key code " << k;
}

TEST_F(MaskedEditEditorTest, TypingWritesTheFormattedEntryAndDeletingItAllGivesTheEmptyCell)
{
    enter(1, kMasked, QString());
    EXPECT_EQ(g().m_MaskCellHadText, automation::kFalse);
    ASSERT_FALSE(g().m_MaskBlank.isEmpty());
    QTest::keyClicks(editorWidget(), QStringLiteral("AB"));
    const QString typed = runtime::trim(element(kMasked).formattedText());
    EXPECT_EQ(cell(1, kMasked), typed);
    EXPECT_TRUE(typed.startsWith(QStringLiteral("AB")));

    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(runtime::trim(element(kMasked).formattedText()), g().m_MaskBlank);
    EXPECT_EQ(cell(1, kMasked), QString());
}

TEST_F(MaskedEditEditorTest, OnlyEditingKeysWriteBackAtKeyUp)
{
    const struct {
        int16_t keyCode;
        bool writes;
    } cases[] = {{8, true}, {46, true}, {32, true}, {65, true}, {96, true}, {37, false}, {36, false},
                 {35, false}, {9, false}, {13, false}, {27, false}, {113, false}};
    enter(2, kFormatted, QStringLiteral("ab"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        setCell(2, kFormatted, QStringLiteral("sentinel"));
        keyUp(kFormatted, c.keyCode);
        EXPECT_EQ(cell(2, kFormatted), c.writes ? QStringLiteral("AB") : QStringLiteral("sentinel"));
    }
    // Another column's element, or the current element outside its column, writes nothing.
    setCell(2, kFormatted, QStringLiteral("sentinel"));
    int16_t keyCode = 65, shift = 0;
    g().MaskEdBox1_KeyUp(indexOf(kMasked), keyCode, shift);
    EXPECT_EQ(cell(2, kFormatted), QStringLiteral("sentinel"));
}

TEST_F(MaskedEditEditorTest, TheBlankAppearanceEmptiesOnlyAMaskedColumn)
{
    struct Case {
        int32_t col;
        bool forceBlankToValue; // m_MaskBlank made equal to the element's formatted text
        const char* blank;      // otherwise this blank appearance
        bool empties;
    } const cases[] = {
        {kMasked, false, nullptr, true},   // nothing entered: the masked column's own blank
        {kFormatted, true, nullptr, false}, // a display format never empties the cell
        {kMasked, false, "", false},        // no blank appearance: the formatted text, always
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        enter(3, c.col, QString());
        if (c.col == kFormatted)
            element(c.col).setText(QStringLiteral("x"));
        if (c.forceBlankToValue)
            g().m_MaskBlank = runtime::trim(element(c.col).formattedText());
        else if (c.blank)
            g().m_MaskBlank = QString::fromUtf8(c.blank);
        const QString value = runtime::trim(element(c.col).formattedText());
        keyUp(c.col, 8);
        EXPECT_EQ(cell(3, c.col), c.empties ? QString() : value);
    }
}

TEST_F(MaskedEditEditorTest, EnterClearsItsKeyAndWritesOnlyForACellThatHeldText)
{
    for (const bool heldText : {true, false}) {
        SCOPED_TRACE(heldText);
        enter(1, kFormatted, heldText ? QStringLiteral("ab") : QString());
        element(kFormatted).setText(QStringLiteral("cd"));
        setCell(1, kFormatted, QStringLiteral("sentinel"));
        int16_t keyCode = 13, shift = 0;
        g().MaskEdBox1_KeyDown(indexOf(kFormatted), keyCode, shift);
        EXPECT_EQ(keyCode, 0);
        EXPECT_EQ(cell(1, kFormatted), heldText ? QStringLiteral("CD") : QStringLiteral("sentinel"));
        EXPECT_FALSE(element(kFormatted).visible());
        EXPECT_EQ(g().m_CurrentCol, kCombo);
    }
    int16_t ascii = 13;
    g().MaskEdBox1_KeyPress(0, ascii);
    EXPECT_EQ(ascii, 0);
    ascii = 'a';
    g().MaskEdBox1_KeyPress(0, ascii);
    EXPECT_EQ(ascii, 'a');
    EXPECT_EQ(grid->events().count(eventid::KeyDown) + grid->events().count(eventid::KeyPress), 0);
}

TEST_F(MaskedEditEditorTest, EscRestoresTheEntryTextAndItsKeyUpLeavesIt)
{
    enter(2, kMasked, QStringLiteral("ABCDEFG(H)"));
    QTest::keyClicks(editorWidget(), QStringLiteral("ZZ"));
    ASSERT_NE(cell(2, kMasked), QStringLiteral("ABCDEFG(H)"));
    key(Qt::Key_Escape);
    EXPECT_EQ(cell(2, kMasked), element(kMasked).tag());
    EXPECT_FALSE(element(kMasked).visible());
    EXPECT_EQ(g().m_CurrentCol, kMasked);
}

// The HKID column's mask "&&&&&&&(&)" over a cell: Ctrl+A, then a text typed, pasted or
// committed by an input method, then Enter. The mask's literals in the text, where the mask
// puts them, are stepped over; without them the mask supplies its own. The cell follows
// whether or not it held text when it was entered.
TEST_F(MaskedEditEditorTest, TypedOrPastedLiteralsStepOverTheMasksOwn)
{
    struct Case {
        const char* input;
        const char* cell;
    };
    const Case cases[] = {
        {"Z123456(7)", "Z123456(7)"},
        {"Z1234567", "Z123456(7)"},
        {"Z123456(7", "Z123456(7)"},
        {"Z1234567)", "Z123456(7)"},
        {"Z123456(", "Z123456( )"},
        {"Z123", "Z123   ( )"},
        {"(Z123456(7)", "(Z12345(6)"}, // a "(" where the mask takes any character is one
    };
    enum How { typed, pasted, committed };
    for (const How how : {typed, pasted, committed}) {
        for (const Case& c : cases) {
            for (const char* held : {"X001001(0)", ""}) {
                SCOPED_TRACE(std::string(how == typed ? "typed " : how == pasted ? "pasted " : "committed ") + c.input +
                             " over \"" + held + "\"");
                enter(1, kMasked, QString::fromLatin1(held));
                key(Qt::Key_A, Qt::ControlModifier);
                const QString input = QString::fromLatin1(c.input);
                if (how == pasted) {
                    QApplication::clipboard()->setText(input);
                    key(Qt::Key_V, Qt::ControlModifier);
                } else if (how == typed) {
                    QTest::keyClicks(editorWidget(), input);
                } else {
                    QInputMethodEvent commit;
                    commit.setCommitString(input);
                    QApplication::sendEvent(editorWidget(), &commit);
                }
                key(Qt::Key_Return);
                EXPECT_EQ(cell(1, kMasked).toStdString(), c.cell);
                EXPECT_EQ(g().m_CurrentCol, kFormatted);
            }
        }
    }
}

TEST_F(MaskedEditEditorTest, RightLeavesOnlyWithTheCaretAtTheEndOfTheTrimmedText)
{
    enter(1, kFormatted, QStringLiteral("abc"));
    element(kFormatted).setSelStart(2);
    key(Qt::Key_Right);
    EXPECT_EQ(g().m_CurrentCol, kFormatted);
    element(kFormatted).setSelStart(3);
    key(Qt::Key_Right);
    EXPECT_EQ(g().m_CurrentCol, kCombo);
}

} // namespace
} // namespace editortest
