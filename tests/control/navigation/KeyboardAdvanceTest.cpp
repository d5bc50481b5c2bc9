// The keyboard advance: asking the host, wrapping, skipping columns without an editor, the end
// of the grid, and the scroll prediction's two size tests.
#include "NavigationFixture.h"

namespace navtest {
namespace {

class KeyboardAdvanceTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        buildTextColumns(3);
        giveRows(3);
        g().m_ShowPicture = kTrue;
        placeCursor(1, 1);
        grid->events().clear();
    }
    void cancelAdvances()
    {
        grid->events().on(eventid::AdvanceToNextCell, [](Args& args) { args[0].assign(Variant::fromBool(true)); });
    }
    std::pair<int32_t, int32_t> cell() const { return {cells().row(), cells().col()}; }
};

TEST_F(KeyboardAdvanceTest, EachStepMovesWrapsOrStays)
{
    struct Case {
        int32_t row, col;
        int16_t colStep, rowStep;
        int32_t toRow, toCol;
        bool movedDown;
        int32_t markerRow; // the marker starts on the start row
    };
    const std::vector<Case> cases = {
        {2, 1, 1, 0, 2, 2, false, 2},   // Right within the row: the marker stays
        {2, 3, 1, 0, 3, 1, true, 3},    // Right from the last column wraps to the next row
        {2, 1, -1, 0, 1, 3, false, 1},  // Left from column 1 wraps back
        {1, 1, -1, 0, 1, 1, false, 1},  // Left at the first cell stays
        {1, 2, 0, -1, 1, 2, false, 1},  // Up on row 1 stays
        {2, 2, 0, 1, 3, 2, true, 3},    // Down
        {3, 2, 0, -1, 2, 2, false, 2},  // Up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " step " << c.colStep << "," << c.rowStep);
        placeCursor(c.row, c.col);
        g().RefreshPicture(ptNone, g().m_PictureRow);
        g().RefreshPicture(ptArrow, c.row);
        g().m_PictureRow = c.row;
        grid->events().clear();

        g().IncrementCell(c.colStep, c.rowStep);
        EXPECT_EQ(cell(), std::make_pair(c.toRow, c.toCol));
        EXPECT_EQ(g().m_CurrentRow, c.toRow);
        EXPECT_EQ(g().m_CurrentCol, c.toCol);
        EXPECT_EQ(g().m_MovedDown, automation::toVBool(c.movedDown));
        EXPECT_EQ(g().m_PictureRow, c.markerRow);
        EXPECT_EQ(count(eventid::AdvanceToNextCell), 1);
        EXPECT_GE(count(eventid::EnterCell), 1);
        EXPECT_EQ(g().m_TrackCellEvents, kTrue);
        EXPECT_EQ(g().m_AdvanceActive, kTrue);
        // The new cell is entered: the text box lies over it, focused, requests as entry left them.
        EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{g().Text1.get()});
        EXPECT_NEAR(g().Text1->left(), cells().cellLeft(), 15);
        EXPECT_TRUE(g().Text1->hasFocus());
        EXPECT_EQ(g().m_PendingEditorHide, kFalse);
    }
    EXPECT_EQ(count(eventid::ErrInfo), 0);
}

TEST_F(KeyboardAdvanceTest, PastTheLastCellTheGridGetsTheFocusAndNoRowIsAdded)
{
    for (auto [col, colStep, rowStep] : {std::tuple{3, int16_t(1), int16_t(0)}, std::tuple{2, int16_t(0), int16_t(1)}}) {
        SCOPED_TRACE(col);
        placeCursor(3, col);
        g().MSFlexGrid1_EnterCell(); // the cell's editor is shown and focused
        ASSERT_TRUE(g().Text1->hasFocus());
        grid->events().clear();

        g().IncrementCell(colStep, rowStep);
        EXPECT_EQ(cell(), std::make_pair(3, col));
        EXPECT_EQ(cells().rows(), 4);
        EXPECT_EQ(count(eventid::AdvanceToNextCell), 1);
        EXPECT_EQ(count(eventid::EnterCell), 0);
        EXPECT_TRUE(cells().hasFocus());
        EXPECT_FALSE(g().Text1->hasFocus());
        EXPECT_EQ(g().m_MovedDown, kTrue);
        EXPECT_EQ(g().m_PendingEditorFocus, kFalse);
        EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{}); // the hide request served
    }
}

TEST_F(KeyboardAdvanceTest, TheHostCancellingStopsTheAdvance)
{
    g().m_ExpectVScroll = kTrue;
    g().m_MovedDown = kTrue;
    cancelAdvances();
    g().IncrementCell(1, 0);
    EXPECT_EQ(cell(), std::make_pair(1, 1));
    EXPECT_EQ(count(eventid::AdvanceToNextCell), 1);
    EXPECT_EQ(count(eventid::EnterCell), 0);
    EXPECT_EQ(g().m_PendingEditorFocus, kFalse);
    EXPECT_EQ(g().m_PendingEditorHide, kTrue);
    EXPECT_EQ(g().m_AdvanceActive, kFalse);
    EXPECT_EQ(g().m_MovedDown, kFalse);
    EXPECT_EQ(g().m_ExpectVScroll, kTrue); // the prediction is left as it was
}

class ColumnSkipTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        // 1 text, 2 hidden, 3 zero width, 4 no editor, 5 text, 6 hidden
        buildColumns({{}, {.hidden = true}, {}, {.type = fcNil}, {}, {.hidden = true}});
        cells().setColWidth(3, 0);
        giveRows(2);
        placeCursor(1, 1);
        grid->events().clear();
    }
};

TEST_F(ColumnSkipTest, EverySkippedColumnRaisesAdvanceToNextCellAgain)
{
    g().IncrementCell(1, 0);
    EXPECT_EQ(cells().col(), 5);
    EXPECT_EQ(count(eventid::AdvanceToNextCell), 4); // columns 2, 3 and 4 passed
    EXPECT_EQ(g().m_TrackCellEvents, kTrue);
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{g().Text1.get()});
    EXPECT_TRUE(g().Text1->hasFocus());
    EXPECT_EQ(g().m_MovedDown, kFalse);

    // Right from column 5: column 6 is hidden, then the row wraps to column 1 of row 2. The
    // outer level's own target (row 1) decides the downward mark.
    grid->events().clear();
    g().IncrementCell(1, 0);
    EXPECT_EQ(cells().row(), 2);
    EXPECT_EQ(cells().col(), 1);
    EXPECT_EQ(count(eventid::AdvanceToNextCell), 2);
    EXPECT_EQ(g().m_MovedDown, kFalse);
}

TEST_F(ColumnSkipTest, PassingTheLastColumnsOfTheLastRowEndsAtTheGridAndStillEntersTheCell)
{
    placeCursor(2, 5);
    g().IncrementCell(1, 0);
    EXPECT_EQ(cells().col(), 6);
    EXPECT_EQ(count(eventid::AdvanceToNextCell), 2);
    EXPECT_TRUE(cells().hasFocus());
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{});
    EXPECT_EQ(g().m_MovedDown, kFalse); // the calling level's own target row
}

TEST_F(ColumnSkipTest, ACancelledSkipLeavesTheCursorOnTheSkippedColumn)
{
    int asked = 0;
    grid->events().on(eventid::AdvanceToNextCell, [&](Args& args) { args[0].assign(Variant::fromBool(++asked == 2)); });
    g().IncrementCell(1, 0);
    EXPECT_EQ(cells().col(), 2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(g().m_TrackCellEvents, kTrue);
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{}); // the hidden column loads nothing
}

TEST_F(ColumnSkipTest, AWholeRowOfColumnsWithoutEditorsIsPassedInOneAdvance)
{
    std::vector<ColumnSpec> columns(400, ColumnSpec{.type = fcNil});
    columns.push_back(ColumnSpec{});
    buildColumns(columns);
    giveRows(3);
    placeCursor(1, 1);
    grid->events().clear();
    g().IncrementCell(1, 0);
    EXPECT_EQ(cells().col(), 401);
    EXPECT_EQ(count(eventid::AdvanceToNextCell), 400);
    EXPECT_EQ(count(eventid::ErrInfo), 0);
}

class ScrollPredictionTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        buildTextColumns(1);
        giveRows(20);
        for (int32_t r = 0; r <= 20; ++r)
            cells().setRowHeight(r, 300);
        cells().setGridLineWidth(1);
        g().m_RowHeight = 300;
        g().m_ScaleHeight = 3600;
    }
};

TEST_F(ScrollPredictionTest, VerticalSumsTheRowsWithHeaderAndMargins)
{
    EXPECT_EQ(g().IsVerticalScroll(1, 15), kTrue);  // 600 + 304 + 15 x 301 = 5419
    EXPECT_EQ(g().IsVerticalScroll(1, 5), kFalse);  // 2409
    g().m_ScaleHeight = 2409;
    EXPECT_EQ(g().IsVerticalScroll(1, 5), kTrue);   // at least the height
    EXPECT_EQ(g().IsVerticalScroll(6, 5), kFalse);  // FromRow beyond ToRow
    EXPECT_EQ(g().IsVerticalScroll(1, 21), kFalse); // ToRow = Rows
    EXPECT_EQ(g().IsVerticalScroll(0, 5), kFalse);
}

TEST_F(ScrollPredictionTest, HorizontalCountsTheTargetColumnOnceMoreInPart)
{
    giveRows(1);
    cells().setColWidth(0, 500);
    cells().setColWidth(1, 1200);
    g().m_ScaleWidth = 1800; // 500 + 2 + 1200 + 1 + 1200 / 8.4 + 1, about 1846.86
    EXPECT_EQ(g().IsHorizontalScroll(1, 1), kTrue);
    g().m_ScaleWidth = 1900;
    EXPECT_EQ(g().IsHorizontalScroll(1, 1), kFalse);
    EXPECT_EQ(g().IsHorizontalScroll(1, 2), kFalse); // ToCol = Cols
}

TEST_F(ScrollPredictionTest, TheAdvancePredictsForTheNewCell)
{
    for (auto [scaleHeight, expected] : {std::pair{3600.0f, kFalse}, std::pair{2000.0f, kTrue}}) {
        cells().setTopRow(1);
        placeCursor(4, 1);
        g().m_ScaleHeight = scaleHeight; // rows 1 to 5 need 2409
        g().IncrementCell(0, 1);
        ASSERT_EQ(cells().topRow(), 1);
        EXPECT_EQ(g().m_ExpectVScroll, expected);
    }
}

} // namespace
} // namespace navtest
