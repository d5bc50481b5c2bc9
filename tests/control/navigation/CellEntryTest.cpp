// Cell entry: the column's editor laid over the cell, loaded with the cell's text, font sized
// from the row height, the undo copy in Tag, EnterCell raised; and FormatStr's stripping.
#include "NavigationFixture.h"
#include "platform/runtime/Dates.h"
#include "tests/control/support/DemoColumns.h"

namespace navtest {
namespace {

// The grid's back colour for every test; most editors and the date picker's calendar are expected
// to take it over on entry, so the cases below compare against this value.
constexpr uint32_t kGridBack = 0x00E0F0F0;

// Demo columns, three data rows, a known back colour and a fixed row height give every case below
// fixed expected geometry and font sizes.
class CellEntryTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        buildColumns(hosttest::demoColumns());
        giveRows(3);
        cells().setBackColor(kGridBack);
        g().m_RowHeight = 300; // 20 pixels at 15 twips per pixel
        placeCursor(2, 2);
        // Clearing after the cursor is placed keeps each test's EnterCell and ErrInfo counts to
        // its own calls.
        grid->events().clear();
    }
    // Places the cursor, then writes the text, so the handler loads what the test chose; the log
    // is cleared just before the handler is called directly, so one entry means exactly one
    // EnterCell.
    void enter(int32_t row, int32_t col, const QString& text)
    {
        placeCursor(row, col);
        cells().setTextMatrix(row, col, text);
        grid->events().clear();
        g().MSFlexGrid1_EnterCell();
    }
    // Reads the cell the control holds as current, not the one the test placed, so it shows what
    // entry wrote back, such as a trimmed text.
    QString cellText() const { return cells().textMatrix(g().m_CurrentRow, g().m_CurrentCol); }
};

// Each case gives a column, the cell text, the editor's expected font size, whether it takes the
// grid's back colour and a check of what was loaded.
TEST_F(CellEntryTest, EveryKindIsLaidOverTheCellLoadedAndShown)
{
    const QString date = QStringLiteral("2024-03-05");
    struct Case {
        int32_t col;
        QString text;
        double fontSize;
        bool gridBackColor;
        std::function<void()> loaded;
    };
    const std::vector<Case> cases = {
        {1, QStringLiteral("7"), 9.25, false,
         [&] { EXPECT_EQ(static_cast<editors::CommandButton*>(g().m_ActiveEditor)->caption(), QStringLiteral("ID Search")); }},
        {2, QStringLiteral("  Ann "), 9.25, true, [&] { EXPECT_EQ(g().Text1->text(), QStringLiteral("  Ann ")); }},
        {3, date, 9.25, false,
         [&] {
             EXPECT_EQ(g().DTPicker1->value(), runtime::toDate(date));
             EXPECT_EQ(g().DTPicker1->formatKind(), editors::DatePicker::Custom);
             EXPECT_EQ(g().DTPicker1->calendarBackColor(), kGridBack);
         }},
        {4, QStringLiteral(" ABC(D) "), 9.25, true,
         [&] {
             // The mask column trims " ABC(D) " to "ABC(D)" and notes that the cell had text.
             EXPECT_EQ(g().m_MaskCellHadText, kTrue);
             EXPECT_EQ(cellText(), QStringLiteral("ABC(D)")); // the trimmed text is written back
         }},
        {5, QStringLiteral("HK Branch "), 9, true,
         [&] { EXPECT_EQ(static_cast<editors::ComboBox*>(g().m_ActiveEditor)->text(), QStringLiteral("HK Branch ")); }},
        {6, QStringLiteral(" general"), 10.75, true,
         [&] { EXPECT_EQ(static_cast<editors::ListBox*>(g().m_ActiveEditor)->listIndex(), 1); }},
        {7, QStringLiteral(" tRuE "), 9.25, true,
         [&] {
             // " tRuE " checks the box, so case and surrounding blanks do not matter to the match.
             EXPECT_EQ(g().Check1->value(), editors::CheckBox::Checked);
             EXPECT_EQ(cellText(), QStringLiteral("tRuE"));
         }},
        {8, QStringLiteral("a remark"), 9.25, true, [&] { EXPECT_EQ(g().RichTextBox1->text(), QStringLiteral("a remark")); }},
        {10, QStringLiteral("555"), 9.25, true, [&] { EXPECT_EQ(g().Text1->alignment(), 1); }}, // right-aligned column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // Set before each entry because entry must clear it again.
        g().m_ButtonUsed = kTrue;
        enter(2, c.col, c.text);
        forms::ContainedControl* editor = g().m_ActiveEditor;
        // Entry uses exactly the editor that GetColControl gives for the column.
        ASSERT_EQ(editor, g().GetColControl(c.col));
        auto& e = dynamic_cast<editors::EditorBase&>(*editor);
        EXPECT_TRUE(e.visible());
        EXPECT_TRUE(e.enabled());
        EXPECT_TRUE(e.hasFocus());
        // A tolerance of 15 twips is one pixel at the fixture's scale.
        EXPECT_NEAR(e.left(), cells().cellLeft(), 15);
        EXPECT_NEAR(e.top(), cells().cellTop(), 15);
        EXPECT_NEAR(e.width(), cells().cellWidth(), 15);
        EXPECT_EQ(e.fontName(), cells().font()->name());
        EXPECT_DOUBLE_EQ(e.fontSize(), c.fontSize);
        if (c.gridBackColor) {
            EXPECT_EQ(e.backColor(), kGridBack);
        }
        // Tag holds the cell text after loading, trimmed where the kind trims it.
        EXPECT_EQ(e.tag(), cellText());
        c.loaded();
        EXPECT_EQ(g().m_ButtonUsed, kFalse);
        EXPECT_EQ(count(eventid::EnterCell), 1);
        EXPECT_EQ(count(eventid::ErrInfo), 0);
    }
}

// Row 0 is the header, column 0 the marker strip, column 2 is hidden, column 3 has no width and
// column 9 has no editor; each only records the cell and raises EnterCell.
TEST_F(CellEntryTest, CellsWithoutAnEditorAreCachedAndAnnouncedOnly)
{
    // The column records are indexed from zero for column 1, so index 1 is column 2.
    g().m_ColDataTypes[1].cdHidden = kTrue;
    cells().setColWidth(3, 0);
    for (auto [row, col] : {std::pair{0, 4}, std::pair{2, 0}, std::pair{2, 2}, std::pair{2, 3}, std::pair{2, 9}}) {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        // Reset on every pass so that a request left by an earlier case cannot hide what entry
        // did.
        g().m_PendingEditorFocus = kFalse;
        g().m_PendingEditorHide = kTrue;
        g().m_ActiveEditor = nullptr;
        enter(row, col, QStringLiteral("x"));
        EXPECT_EQ(g().m_CurrentRow, row);
        EXPECT_EQ(g().m_CurrentCol, col);
        EXPECT_EQ(g().m_ActiveEditor, nullptr);
        EXPECT_EQ(g().m_PendingEditorHide, kTrue);
        EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{});
        EXPECT_EQ(count(eventid::EnterCell), 1);
    }
    // Tracking off, or after a press in the header band: the same for an editable cell.
    for (auto [tracking, clickOutside] : {std::pair{kFalse, kFalse}, std::pair{kTrue, kTrue}}) {
        // Column 10 can take an editor, so only the tracking and header-press flags keep it away.
        placeCursor(2, 10);
        g().m_TrackCellEvents = tracking;
        g().m_ClickOutsideCells = clickOutside;
        g().MSFlexGrid1_EnterCell();
        EXPECT_EQ(g().m_ActiveEditor, nullptr);
        EXPECT_EQ(g().m_CurrentCol, 10);
    }
}

TEST_F(CellEntryTest, LoadingFollowsTheCellText)
{
    enter(1, 7, QStringLiteral(" yes "));
    // " yes " is not taken as true: the box stays unchecked, though the trimmed text is still
    // written back.
    EXPECT_EQ(g().Check1->value(), editors::CheckBox::Unchecked);
    EXPECT_EQ(cellText(), QStringLiteral("yes"));

    // An empty cell, or one holding only the mask's literals, counts as having no text.
    for (const char* text : {"", "()"}) {
        enter(1, 4, QString::fromLatin1(text));
        EXPECT_EQ(g().m_MaskCellHadText, kFalse) << text;
    }

    enter(1, 3, QStringLiteral("not a date"));
    // A text that is not a date leaves the picker on today.
    EXPECT_EQ(g().DTPicker1->value(), runtime::today());

    editors::ListBox& list = *static_cast<editors::ListBox*>(g().GetColControl(6));
    list.addItem(QStringLiteral("SENIOR"));
    // "senior" lands on the added "SENIOR", so the list match ignores case.
    enter(1, 6, QStringLiteral("senior"));
    EXPECT_EQ(list.listIndex(), list.listCount() - 1); // the later of two matches
    enter(1, 6, QStringLiteral("nobody"));
    // With no match, nothing is selected.
    EXPECT_EQ(list.listIndex(), -1);
}

TEST_F(CellEntryTest, FontSizeFollowsARowHeightOfZeroAsComputed)
{
    // At 300 twips the text box gets 9.25 and the combo 9; at 0 they get -0.75 and -1, so the size
    // falls by 10 points and is not held above zero.
    g().m_RowHeight = 0;
    enter(1, 5, QString());
    // The combo is kept per column, so column 5's element is found through its record at index 4.
    EXPECT_DOUBLE_EQ(g().Combo1->at(g().m_ColDataTypes[4].cdControlIndex).fontSize(), -1);
    enter(1, 2, QString());
    EXPECT_DOUBLE_EQ(g().Text1->fontSize(), -0.75);
}

TEST_F(CellEntryTest, AnUnknownKindFailsTrappedAndStillRaisesEnterCellOnce)
{
    // A kind no editor exists for: entry traps the failure, reports one ErrInfo with code 91, lays
    // no editor, and EnterCell is still raised.
    g().m_ColDataTypes[1].cdControlType = 42;
    enter(1, 2, QStringLiteral("x"));
    EXPECT_EQ(g().m_ActiveEditor, nullptr);
    ASSERT_EQ(count(eventid::ErrInfo), 1);
    EXPECT_EQ(grid->events().last(eventid::ErrInfo)->args[0].toLong(), 91);
    EXPECT_EQ(count(eventid::EnterCell), 1);
}

// Of 30 rows, row 29 is the next to last and column 10 the last, which is where the saved top row
// is put back.
TEST_F(CellEntryTest, TheSavedTopRowIsPutBackOnceAtTheLastColumnOfTheNextToLastRow)
{
    giveRows(30);
    g().m_SavedTopRow = 4;
    placeCursor(29, 10);
    g().m_ClickOutsideCells = kTrue; // no editor is laid (which would scroll the cell back into view)
    g().MSFlexGrid1_EnterCell();
    EXPECT_EQ(cells().topRow(), 4);
    // The saved value is cleared, so a second entry at the same cell leaves a new top row alone.
    EXPECT_EQ(g().m_SavedTopRow, 0);
    cells().setTopRow(7);
    g().MSFlexGrid1_EnterCell();
    EXPECT_EQ(cells().topRow(), 7);
}

// FormatStr drops the mask's literal characters and left-pads with blanks to the mask's count of
// input positions; for "ABC(D)" the parentheses go, leaving "ABCD", and four blanks bring it to
// the eight positions of "&&&&&&&(&)".
TEST_F(CellEntryTest, FormatStrStripsTheMaskLiteralsAndPads)
{
    struct Case {
        const char* text;
        const char* mask;
        const char* expected;
    };
    const Case cases[] = {
        {"ABCDEFG(H)", "&&&&&&&(&)", "ABCDEFGH"},
        {"ABC(D)", "&&&&&&&(&)", "    ABCD"},
        {"ABCDEFG", "&&&&&&&(&)", " ABCDEFG"},
        {"ABCDEFGHIJ(K)", "&&&&&&&(&)", "ABCABCDEFGHIJK"},
        {"()", "&&&&&&&(&)", ""},
        {"", "&&&&&&&(&)", ""},
        {"AB(C)", "  ", "AB(C)"},     // no mask
        {"AB(C)", "&&&&&", "AB(C)"},  // no literals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        // The text is changed in place.
        g().FormatStr(text, QString::fromLatin1(c.mask));
        EXPECT_EQ(text, QString::fromLatin1(c.expected));
    }
}

} // namespace
} // namespace navtest
