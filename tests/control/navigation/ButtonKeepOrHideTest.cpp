// The button editor's focus loss: which flags bring the button back over its cell, which hide
// it, and what each decision consumes.
#include "NavigationFixture.h"

namespace navtest {
namespace {

// How the button stands after its focus loss: Shown means enabled and focused again with a hide
// still pending, Hidden means no longer visible, and Unchanged means left visible but still
// disabled, so no show step ran.
enum class Outcome { Shown, Hidden, Unchanged };

class ButtonKeepOrHideTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        // A button column and an empty second column, so a cursor on column 2 tests an editor of
        // another kind.
        buildColumns({{.type = fcCommandButton, .setting = QStringLiteral("Go")}, {}});
        giveRows(3);
    }
    // The button at index 0, the one that Command1_LostFocus(0) acts on.
    editors::CommandButton& button() const { return g().Command1->at(0); }
    // Whether the grid overflows the control both ways decides on the last row.
    void overflowBothWays(bool both)
    {
        // A scale of 1 leaves the grid larger than the control both ways; 1e6 lets it fit both
        // ways, so IsBothScroll gives false.
        g().m_ScaleHeight = both ? 1 : 1e6f;
        g().m_ScaleWidth = both ? 1 : 1e6f;
    }
};

TEST_F(ButtonKeepOrHideTest, TheDecisionTable)
{
    // flags sets the recorded state before the focus loss; consumed then checks which of those
    // flags the decision cleared and which it left set.
    struct Case {
        const char* name;
        int32_t row, col;
        bool both;
        std::function<void(GridInternals&)> flags;
        Outcome outcome;
        std::function<void(GridInternals&)> consumed;
    };
    // Row 1 cases read the recorded flags, and row 3 cases, on the last row, also depend on
    // overflow, the column left and the marker row. For example, m_ReshowOnLastRow alone hides the
    // button and stays set when nothing overflows, but shows it and is cleared when the grid
    // overflows both ways.
    const std::vector<Case> cases = {
        {"another kind", 1, 2, false, [](GridInternals&) {}, Outcome::Hidden, [](GridInternals&) {}},
        {"button used", 1, 1, false,
         [](GridInternals& c) { c.m_ButtonUsed = kTrue; c.m_PendingEditorHide = kTrue; c.m_MovedDown = kTrue; },
         Outcome::Hidden, [](GridInternals& c) { EXPECT_EQ(c.m_MovedDown, kTrue); }},
        {"rows beyond view", 1, 1, false, [](GridInternals& c) { c.m_RowsBeyondView = kTrue; }, Outcome::Shown,
         [](GridInternals& c) { EXPECT_EQ(c.m_RowsBeyondView, kFalse); }},
        {"scrolled, clicked, row changed", 1, 1, false,
         [](GridInternals& c) { c.m_ScrolledWhileEditing = c.m_GridClicked = c.m_RowSelChanged = kTrue; }, Outcome::Shown,
         [](GridInternals& c) {
             EXPECT_EQ(c.m_RowSelChanged, kFalse);
             EXPECT_EQ(c.m_GridClicked, kTrue);
         }},
        {"scrolled, clicked", 1, 1, false, [](GridInternals& c) { c.m_ScrolledWhileEditing = c.m_GridClicked = kTrue; },
         Outcome::Shown,
         [](GridInternals& c) {
             EXPECT_EQ(c.m_GridClicked, kFalse);
             EXPECT_EQ(c.m_ScrolledWhileEditing, kFalse);
         }},
        {"moved down", 1, 1, false, [](GridInternals& c) { c.m_MovedDown = kTrue; }, Outcome::Shown,
         [](GridInternals& c) { EXPECT_EQ(c.m_MovedDown, kFalse); }},
        {"nothing recorded", 1, 1, false, [](GridInternals&) {}, Outcome::Hidden, [](GridInternals&) {}},
        {"last row, no overflow, moved down", 3, 1, false, [](GridInternals& c) { c.m_MovedDown = kTrue; }, Outcome::Shown,
         [](GridInternals& c) { EXPECT_EQ(c.m_MovedDown, kFalse); }},
        {"last row, no overflow", 3, 1, false, [](GridInternals& c) { c.m_ReshowOnLastRow = kTrue; }, Outcome::Hidden,
         [](GridInternals& c) { EXPECT_EQ(c.m_ReshowOnLastRow, kTrue); }},
        {"last row, reshow", 3, 1, true, [](GridInternals& c) { c.m_ReshowOnLastRow = kTrue; }, Outcome::Shown,
         [](GridInternals& c) { EXPECT_EQ(c.m_ReshowOnLastRow, kFalse); }},
        {"last row, other column left, moved down", 3, 1, true,
         [](GridInternals& c) { c.m_LeaveCol = 2; c.m_MovedDown = kTrue; }, Outcome::Shown,
         [](GridInternals& c) { EXPECT_EQ(c.m_MovedDown, kFalse); }},
        {"last row, other column left", 3, 1, true, [](GridInternals& c) { c.m_LeaveCol = 2; }, Outcome::Hidden,
         [](GridInternals&) {}},
        {"last row, marker came down, moved down", 3, 1, true,
         [](GridInternals& c) { c.m_LeaveCol = 1; c.m_PrevMarkerRow = 1; c.m_MovedDown = kTrue; }, Outcome::Shown,
         [](GridInternals& c) { EXPECT_EQ(c.m_PrevMarkerRow, 3); }},
        {"last row, marker came down", 3, 1, true, [](GridInternals& c) { c.m_LeaveCol = 1; c.m_PrevMarkerRow = 1; },
         Outcome::Unchanged, [](GridInternals& c) { EXPECT_EQ(c.m_PrevMarkerRow, 3); }},
        {"last row, nothing else", 3, 1, true, [](GridInternals& c) { c.m_LeaveCol = 1; c.m_PrevMarkerRow = 3; },
         Outcome::Hidden, [](GridInternals&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cursor is placed first, so the last-row rules see the case's row and column.
        placeCursor(c.row, c.col);
        overflowBothWays(c.both);
        GridInternals grid = g();
        // Every flag the decision reads is cleared, so no case inherits state from the one before
        // it.
        grid.m_ButtonUsed = grid.m_RowsBeyondView = grid.m_ScrolledWhileEditing = grid.m_GridClicked = kFalse;
        grid.m_RowSelChanged = grid.m_ReshowOnLastRow = grid.m_MovedDown = kFalse;
        grid.m_PendingEditorFocus = grid.m_PendingEditorHide = kFalse;
        // -1 and 0 stand for no column left and no marker row, and the cases set these when they
        // need them.
        grid.m_LeaveCol = -1;
        grid.m_PrevMarkerRow = 0;
        c.flags(grid);
        button().setVisible(true); // shown but disabled: the show steps enable it
        button().setEnabled(false);

        grid.Command1_LostFocus(0);
        switch (c.outcome) {
        case Outcome::Shown:
            EXPECT_TRUE(button().enabled());
            EXPECT_TRUE(button().hasFocus());
            EXPECT_EQ(grid.m_PendingEditorHide, kTrue); // waits for the next focus loss
            break;
        case Outcome::Hidden: EXPECT_FALSE(button().visible()); break;
        case Outcome::Unchanged:
            EXPECT_TRUE(button().visible());
            EXPECT_FALSE(button().enabled());
            break;
        }
        c.consumed(grid);
        EXPECT_EQ(count(eventid::ErrInfo), 0);
    }
}

TEST_F(ButtonKeepOrHideTest, ARowChangeOntoTheLastRowOfAnOverflowingGridEntersTheCellAgain)
{
    // Last row of an overflowing grid, with a row change recorded and the marker coming from row
    // 1.
    placeCursor(3, 1);
    overflowBothWays(true);
    g().m_RowSelChanged = kTrue;
    g().m_PrevMarkerRow = 1;
    grid->events().clear();
    g().Command1_LostFocus(0);
    // The cell is entered again: EnterCell is raised once, the button stays, and the next focus
    // and the last-row reshow are armed while the row change is consumed.
    EXPECT_EQ(count(eventid::EnterCell), 1);
    EXPECT_TRUE(button().visible());
    EXPECT_EQ(g().m_PendingEditorFocus, kTrue);
    EXPECT_EQ(g().m_ReshowOnLastRow, kTrue);
    EXPECT_EQ(g().m_RowSelChanged, kFalse);
}

TEST_F(ButtonKeepOrHideTest, AFocusLossOutsideTheColumnModelIsTrappedBeforeAnyRequest)
{
    // Column 0 is outside the columns that buildColumns made.
    placeCursor(1, 0);
    g().m_PendingEditorFocus = kTrue;
    g().Command1_LostFocus(0);
    // The failure surfaces as one ErrInfo, and m_PendingEditorFocus is still set, so nothing was
    // consumed before the trap.
    EXPECT_EQ(count(eventid::ErrInfo), 1);
    EXPECT_EQ(g().m_PendingEditorFocus, kTrue);
}

TEST_F(ButtonKeepOrHideTest, BothScrollCountsTheHeaderRowTwice)
{
    giveRows(10); // 11 rows
    cells().setCols(2);
    g().m_Cols = 2;
    // Every row is 300 twips, header included, so each row plus its line is 301.
    for (int32_t r = 0; r < 11; ++r)
        cells().setRowHeight(r, 300);
    cells().setColWidth(0, 1500);
    cells().setColWidth(1, 2000);
    // Each row and column adds one twip of grid line, so column 0 adds 1501 and column 1 adds
    // 2001.
    cells().setGridLineWidth(1);
    g().m_RowHeight = 300;
    g().m_ScaleHeight = 3613; // 301 x 11 + 302
    g().m_ScaleWidth = 4000;  // 2 + 1501 + 2001 = 3504
    // A width above 3504 is not overflowing, so the result is false even with the height at its
    // limit.
    EXPECT_EQ(g().IsBothScroll(), kFalse);
    g().m_ScaleWidth = 3504;
    // Equality counts as overflow: 3504 by 3613 is the largest scale for which both scroll.
    EXPECT_EQ(g().IsBothScroll(), kTrue);
    g().m_ScaleHeight = 3614;
    // One twip more height than 3613 means the grid no longer overflows vertically.
    EXPECT_EQ(g().IsBothScroll(), kFalse);
}

} // namespace
} // namespace navtest
