// Text1 and RichTextBox1: typing writes the trimmed text through, Esc restores the entry text,
// Enter and the arrow keys leave the box, Ctrl+Enter adds a line in the rich text box, and the
// host hears the keys Text1 passes on.
#include "EditorGridFixture.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"

namespace editortest {
namespace {

using TextEditorsTest = EditorGridTest;

TEST_F(TextEditorsTest, TypingWritesTheTrimmedTextAndRaisesEditorChange)
{
    enter(1, kText, QStringLiteral("  old  "));
    // The tag holds the entry text, and Esc later puts that text back into the cell.
    EXPECT_EQ(g().Text1->tag(), QStringLiteral("old")); // the change at loading trimmed the cell already
    g().Text1->setText(QStringLiteral(" new "));
    EXPECT_EQ(cell(1, kText), QStringLiteral("new"));
    EXPECT_EQ(grid->events().count(eventid::EditorChange), 1);

    enter(1, kRich, QString());
    QTest::keyClicks(editorWidget(), QStringLiteral("ab "));
    // The typed trailing blank is trimmed away before the cell is written.
    EXPECT_EQ(cell(1, kRich), QStringLiteral("ab"));
    EXPECT_EQ(grid->events().count(eventid::EditorChange), 3);
}

TEST_F(TextEditorsTest, ATextBoxChangeOutsideATextColumnWritesNothingButStillRaisesEditorChange)
{
    // In a combo column neither text box is the cell's editor. Each setText still raises one
    // EditorChange, hence the count of 2, but writes nothing and traps no error.
    enter(2, kCombo, QStringLiteral("HK Branch"));
    g().Text1->setText(QStringLiteral("typed"));
    g().RichTextBox1->setText(QStringLiteral("typed"));
    EXPECT_EQ(cell(2, kCombo), QStringLiteral("HK Branch"));
    EXPECT_EQ(grid->events().count(eventid::EditorChange), 2);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

TEST_F(TextEditorsTest, EscPutsTheEntryTextBackAndHidesTheEditor)
{
    for (int32_t col : {kText, kRich}) {
        SCOPED_TRACE(col);
        enter(1, col, QStringLiteral("kept"));
        QTest::keyClicks(editorWidget(), QStringLiteral("xyz"));
        ASSERT_NE(cell(1, col), QStringLiteral("kept"));
        // The editor is taken before Esc so the hidden box can still be checked afterwards.
        forms::ContainedControl* editor = g().m_ActiveEditor;
        key(Qt::Key_Escape);
        EXPECT_EQ(cell(1, col), QStringLiteral("kept"));
        EXPECT_FALSE(editor->visible());
        EXPECT_EQ(g().m_CurrentCol, col); // Esc does not move
    }
}

TEST_F(TextEditorsTest, EscWithoutRowsWritesNoCellButHidesAndRequestsTheHide)
{
    enter(1, kText, QStringLiteral("kept"));
    // With a tag different from the cell, any write made on Esc would show up as "other".
    g().Text1->setTag(QStringLiteral("other"));
    // With no rows the cell write is skipped. The box is still hidden, and the hide is also
    // requested through m_PendingEditorHide.
    g().m_Rows = 0;
    g().m_PendingEditorHide = automation::kFalse;
    int16_t keyCode = 27, shift = 0;
    g().Text1_KeyDown(keyCode, shift);
    EXPECT_EQ(cell(1, kText), QStringLiteral("kept"));
    EXPECT_FALSE(g().Text1->visible());
    EXPECT_EQ(g().m_PendingEditorHide, automation::kTrue);
}

TEST_F(TextEditorsTest, EnterHidesTheEditorAndAdvancesToTheNextColumn)
{
    enter(1, kText, QStringLiteral("a"));
    key(Qt::Key_Return);
    EXPECT_EQ(g().m_CurrentCol, kRich);
    EXPECT_EQ(g().m_CurrentRow, 1);
    EXPECT_EQ(grid->events().count(eventid::AdvanceToNextCell), 1);
    EXPECT_TRUE(g().RichTextBox1->visible());
    EXPECT_FALSE(g().Text1->visible());
}

TEST_F(TextEditorsTest, HostCancellingTheAdvanceLeavesTheCursorAndTheEditorHidden)
{
    // The host's true in the first argument cancels the advance: the cursor stays where it was,
    // yet the editor stays hidden.
    grid->events().on(eventid::AdvanceToNextCell, [](Args& a) { a[0].assign(Variant::fromBool(true)); });
    enter(1, kText, QStringLiteral("a"));
    key(Qt::Key_Return);
    EXPECT_EQ(g().m_CurrentCol, kText);
    EXPECT_FALSE(g().Text1->visible());
}

// Where each moving key takes the cursor from row 2: the caret decides for Left and Right.
struct MoveCase {
    int32_t col;
    const char* text;
    int caret;
    Qt::Key key;
    // A colAfter of 0 means the key stays inside the editor, so row is not checked.
    int32_t row, colAfter; // colAfter 0: stays in the editor
};

TEST_F(TextEditorsTest, ArrowKeysLeaveTheEditorOnlyAtTheEdgesOfItsText)
{
    // Left and Right leave only at the edges of the trimmed text. "ab " trims to length 2, so
    // caret 3 stays and caret 2 leaves. Leading blanks are trimmed as well, so "  ab" with caret 2
    // leaves. Left leaves at caret 0, while Up and Down always move a row.
    const MoveCase cases[] = {
        {kText, "ab ", 3, Qt::Key_Right, 2, 0},    // the trailing blank counts not: caret beyond trimmed end
        {kText, "ab ", 2, Qt::Key_Right, 2, kRich}, // caret at the trimmed length
        {kText, "  ab", 2, Qt::Key_Right, 2, kRich},
        {kText, "ab", 1, Qt::Key_Left, 2, 0},
        {kRich, "ab", 0, Qt::Key_Left, 2, kText},
        {kRich, "ab", 1, Qt::Key_Right, 2, 0},
        {kText, "ab", 1, Qt::Key_Up, 1, kText},
        {kRich, "ab", 1, Qt::Key_Down, 3, kRich},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " text '" << c.text << "' caret " << c.caret << " key "
                                        << c.key);
        enter(2, c.col);
        if (c.col == kText) {
            g().Text1->setText(QString::fromUtf8(c.text));
            g().Text1->setSelStart(c.caret);
        } else {
            g().RichTextBox1->setText(QString::fromUtf8(c.text));
            g().RichTextBox1->setSelStart(c.caret);
        }
        // The editor is taken before the key, because a key that leaves can change m_ActiveEditor.
        forms::ContainedControl* editor = g().m_ActiveEditor;
        key(c.key);
        if (c.colAfter == 0) {
            EXPECT_EQ(g().m_CurrentCol, c.col);
            EXPECT_TRUE(editor->visible());
            EXPECT_EQ(grid->events().count(eventid::AdvanceToNextCell), 0);
        } else {
            EXPECT_EQ(g().m_CurrentRow, c.row);
            EXPECT_EQ(g().m_CurrentCol, c.colAfter);
            EXPECT_EQ(grid->events().count(eventid::AdvanceToNextCell), 1);
        }
    }
}

TEST_F(TextEditorsTest, CtrlEnterInTheRichTextBoxAddsALineBreakThatReachesTheCell)
{
    enter(1, kRich, QStringLiteral("line"));
    key(Qt::Key_Return, Qt::ControlModifier);
    // The inserted CR LF survives in the cell: the trim that removes blanks leaves line breaks
    // alone.
    EXPECT_EQ(g().RichTextBox1->text(), QStringLiteral("line\r\n"));
    EXPECT_EQ(g().RichTextBox1->selStart(), g().RichTextBox1->text().size());
    EXPECT_EQ(cell(1, kRich), QStringLiteral("line\r\n"));
    EXPECT_TRUE(g().RichTextBox1->visible());
    EXPECT_EQ(g().m_CurrentCol, kRich);

    // With Shift added, the key counts as a plain Enter and moves on to kMasked, the column after
    // kRich.
    key(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone: an ordinary Enter
    EXPECT_EQ(g().m_CurrentCol, kMasked);
    EXPECT_FALSE(g().RichTextBox1->visible());
}

TEST_F(TextEditorsTest, RichTextBoxClearsTheKeyCodesItUsesAndRaisesNoKeyDown)
{
    struct Case {
        int16_t keyCode, shift;
        int caret;
        int16_t after;
    } const cases[] = {{13, 2, 0, 0}, {13, 0, 0, 0}, {37, 0, 0, 0}, {37, 0, 1, 37}, {39, 0, 1, 39}, {65, 0, 0, 65}, {27, 0, 0, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.keyCode << " shift " << c.shift << " caret " << c.caret);
        enter(2, kRich, QStringLiteral("ab"));
        g().RichTextBox1->setSelStart(c.caret);
        int16_t keyCode = c.keyCode, shift = c.shift;
        g().RichTextBox1_KeyDown(keyCode, shift);
        EXPECT_EQ(keyCode, c.after);
        EXPECT_EQ(grid->events().count(eventid::KeyDown), 0);
    }
}

TEST_F(TextEditorsTest, TextBoxPassesItsKeysOnAfterItsOwnStepsAndSwallowsTheEscAndEnterCharacters)
{
    std::vector<int32_t> colAtKeyDown;
    // Records the current column at each KeyDown, so the test can see whether the box's own step
    // came first.
    grid->events().on(eventid::KeyDown, [&](Args&) { colAtKeyDown.push_back(g().m_CurrentCol); });
    enter(1, kText, QStringLiteral("a"));
    QTest::keyClick(editorWidget(), Qt::Key_B); // the caret stands at 0 once the box is shown
    QTest::keyPress(editorWidget(), Qt::Key_Return); // Text1 is hidden before the host hears of the key

    const auto& events = grid->events().events();
    std::vector<std::pair<automation::DispId, int32_t>> keys;
    for (const auto& e : events)
        if (e.id == eventid::KeyDown || e.id == eventid::KeyPress || e.id == eventid::KeyUp)
            keys.emplace_back(e.id, e.args[0].toLong());
    const std::vector<std::pair<automation::DispId, int32_t>> expected = {
        {eventid::KeyDown, 66}, {eventid::KeyPress, 'b'}, {eventid::KeyUp, 66}, {eventid::KeyDown, 13}, {eventid::KeyPress, 0}};
    EXPECT_EQ(keys, expected);
    ASSERT_EQ(colAtKeyDown.size(), 2u);
    // By the time the host hears Enter, the cursor has already moved on to kRich.
    EXPECT_EQ(colAtKeyDown[1], kRich);
    // The 'b' lands at caret 0, in front of the existing "a".
    EXPECT_EQ(cell(1, kText), QStringLiteral("ba"));
}

TEST_F(TextEditorsTest, HostAnswersToTextBoxEventsGoBackToTheBox)
{
    enter(1, kText, QString());
    // The host answers every KeyPress with 0, refusing each character.
    grid->events().on(eventid::KeyPress, [](Args& a) { a[0].assign(Variant(int16_t(0))); });
    QTest::keyClicks(editorWidget(), QStringLiteral("xy"));
    EXPECT_EQ(g().Text1->text(), QString()); // the host refused every character
    grid->events().on(eventid::EditorValidate, [](Args& a) { a[0].assign(Variant::fromBool(true)); });
    VBool cancel = automation::kFalse;
    // The host's true answer to EditorValidate comes back to the box as its cancel flag.
    g().Text1_Validate(cancel);
    EXPECT_EQ(cancel, automation::kTrue);
    g().Text1_DblClick();
    EXPECT_EQ(grid->events().count(eventid::DblClick), 1);
}

TEST_F(TextEditorsTest, AChangeWithoutAColumnRecordIsTrappedAndStillRaisesEditorChange)
{
    enter(1, kText, QStringLiteral("a"));
    // Column 0 has no column record, so looking it up fails. The failure is reported as ErrInfo
    // with subscript out of range, and EditorChange is still raised after it.
    g().m_CurrentCol = 0;
    g().Text1->setText(QStringLiteral("b"));
    ASSERT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_EQ(grid->events().last(eventid::ErrInfo)->args[0].toLong(), runtime::errSubscriptOutOfRange);
    EXPECT_EQ(grid->events().names().back(), QStringLiteral("EditorChange"));
}

TEST_F(TextEditorsTest, LosingTheFocusHandsTheEditorToSetObjVisible)
{
    enter(1, kText, QStringLiteral("a"));
    ASSERT_TRUE(g().Text1->hasFocus());
    // With a hide pending, losing the focus hides the box and clears the pending flag.
    g().m_PendingEditorFocus = automation::kFalse;
    g().m_PendingEditorHide = automation::kTrue;
    cells().widget()->setFocus();
    EXPECT_FALSE(g().Text1->visible());
    EXPECT_EQ(g().m_PendingEditorHide, automation::kFalse);
}

} // namespace
} // namespace editortest
