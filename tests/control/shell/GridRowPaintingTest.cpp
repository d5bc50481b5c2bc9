// Row colours, the row marker and hiding the editors on a built grid with data rows.
#include "tests/control/support/DemoColumns.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/TextBox.h"
#include "platform/grid/CellGrid.h"

using namespace HalvernGridCtl;
using namespace hosttest;
using automation::kFalse;
using automation::kTrue;

namespace {

// These are the start values of m_BackColors[1] and m_BackColors[0]: kInfoBackground paints odd
// data rows and kCyan paints even ones.
constexpr uint32_t kInfoBackground = 0x80000018, kCyan = 0xFFFF00;

// Each test here builds on the fixture's grid and reads cell colours and pictures straight from
// the inner grid.
class GridRowPaintingTest : public GridHostTest {
protected:
    // Three text columns and five data rows (rows added on the inner grid, then built).
    void build(int32_t rows = 6)
    {
        // Column A uses a text box, column B a combo box with the list x|y, and column C has no
        // editor (fcNil).
        defineColumns(*grid, {{"A", fcTextBox, "", false, fcLeft, 0, faNil, false},
                              {"B", fcComboBox, "x|y", false, fcLeft, 0, faNil, false},
                              {"C", fcNil, "", false, fcLeft, 0, faNil, false}});
        // The rows are set before the build, so the default of 6 gives header row 0 and data rows
        // 1 to 5, and build(1) leaves only the header row.
        cells().setRows(rows);
        grid->call(dispid::BuildGridColumns);
    }
    // Reading a cell moves the inner grid's cursor, and with m_TrackCellEvents on each move can
    // raise cell events, which is why the tests turn tracking off before reading.
    uint32_t colorAt(int32_t row, int32_t col)
    {
        cells().setRow(row);
        cells().setCol(col);
        return cells().cellBackColor();
    }
    // A non-null picture in column 0 of the row means the row marker is shown there.
    bool markerAt(int32_t row)
    {
        cells().setRow(row);
        cells().setCol(0);
        return !cells().cellPicture().isNull();
    }
};

} // namespace

TEST_F(GridRowPaintingTest, DataRowsAlternateTheTwoColours)
{
    build();
    GridInternals g = grid->internals();
    g.m_TrackCellEvents = kFalse; // the checks below move the cursor
    for (int32_t r = 1; r <= 5; ++r)
        for (int32_t c = 1; c <= 3; ++c)
            EXPECT_EQ(colorAt(r, c), r % 2 ? kInfoBackground : kCyan) << r << "," << c;
    // The marker column is not painted with the row colours.
    EXPECT_EQ(colorAt(1, 0), 0u); // the marker column keeps the fixed colour
}

TEST_F(GridRowPaintingTest, SectionRepaintTouchesOnlyOneParity)
{
    build();
    GridInternals g = grid->internals();
    g.m_BackColors[0] = 0xFF;    // red for even rows
    g.m_BackColors[1] = 0xFF00;  // green for odd rows
    // kTrue repaints only even rows, with m_BackColors[0], and leaves colSel at 1; odd row 3 keeps
    // its old kInfoBackground until the kFalse call repaints odd rows with m_BackColors[1].
    g.RefreshSectionColor(kTrue);
    EXPECT_EQ(cells().colSel(), 1);
    g.m_TrackCellEvents = kFalse;
    EXPECT_EQ(colorAt(2, 2), 0xFFu);
    EXPECT_EQ(colorAt(4, 3), 0xFFu);
    EXPECT_EQ(colorAt(3, 1), kInfoBackground);
    g.RefreshSectionColor(kFalse);
    EXPECT_EQ(colorAt(1, 3), 0xFF00u);
    EXPECT_EQ(colorAt(5, 1), 0xFF00u);
    EXPECT_EQ(colorAt(2, 1), 0xFFu);
}

TEST_F(GridRowPaintingTest, WithoutDataRowsPaintingDoesNothingAtAll)
{
    // With only the header row, RefreshGridColor raises no events and leaves the shown editor
    // visible.
    build(1);
    GridInternals g = grid->internals();
    g.Text1->setEnabled(true);
    g.Text1->setVisible(true);
    grid->events().clear();
    g.RefreshGridColor(1, 1);
    EXPECT_TRUE(grid->events().events().empty());
    EXPECT_TRUE(g.Text1->visible());
}

TEST_F(GridRowPaintingTest, MarkerFollowsTheSelectionAndTheCursorComesBack)
{
    build();
    GridInternals g = grid->internals();
    // The build puts the marker on row 1, the first data row.
    EXPECT_EQ(g.m_PictureRow, 1);
    EXPECT_TRUE(markerAt(1));

    // The user selects row 3.
    cells().setRow(3);
    cells().setCol(2);
    grid->events().clear();
    // The handler is called directly after the cursor moves to row 3: the marker follows, row 1 is
    // remembered as the previous marker row, m_RowSelChanged is set, no hide is requested, and
    // SelChange is the last event raised.
    g.MSFlexGrid1_SelChange();
    EXPECT_EQ(g.m_PictureRow, 3);
    EXPECT_EQ(g.m_PrevMarkerRow, 1);
    EXPECT_EQ(g.m_RowSelChanged, kTrue);
    EXPECT_EQ(g.m_PendingEditorHide, kFalse);
    EXPECT_EQ(grid->events().names().back(), QStringLiteral("SelChange"));
    EXPECT_EQ(grid->get(dispid::Row).toLong(), 3);
    EXPECT_EQ(grid->get(dispid::Col).toLong(), 2);

    g.m_TrackCellEvents = kFalse;
    EXPECT_FALSE(markerAt(1));
    EXPECT_TRUE(markerAt(3));
}

TEST_F(GridRowPaintingTest, RefreshPictureRestoresCursorSelectionAndFocusRequest)
{
    build();
    GridInternals g = grid->internals();
    cells().setRow(4);
    cells().setCol(3);
    cells().setRowSel(5);
    cells().setColSel(1);
    g.m_PendingEditorFocus = kTrue;
    g.m_TrackCellEvents = kFalse;
    grid->events().clear();

    // Tracking was off before the call and is on after it, so RefreshPicture switches tracking on
    // rather than restoring it. Cursor, selection, pending focus and redraw come back as they
    // were, and m_CurrentRow and m_CurrentCol take the cursor.
    EXPECT_EQ(g.RefreshPicture(ptArrow, 2), kTrue);

    EXPECT_EQ(cells().row(), 4);
    EXPECT_EQ(cells().col(), 3);
    EXPECT_EQ(cells().rowSel(), 5);
    EXPECT_EQ(cells().colSel(), 1);
    EXPECT_EQ(g.m_CurrentRow, 4);
    EXPECT_EQ(g.m_CurrentCol, 3);
    EXPECT_EQ(g.m_TrackCellEvents, kTrue);
    EXPECT_EQ(g.m_PendingEditorFocus, kTrue);
    EXPECT_TRUE(cells().redraw());
    // Row and column written on the way to the marker cell and back: four cell entries.
    EXPECT_EQ(grid->events().count(eventid::EnterCell), 4);

    // ptNone removes the marker, and a second call on a row that no longer has one still returns
    // kTrue.
    EXPECT_EQ(g.RefreshPicture(ptNone, 2), kTrue);
    EXPECT_EQ(g.RefreshPicture(ptNone, 2), kTrue); // a row without marker: the same
    g.m_TrackCellEvents = kFalse;
    EXPECT_FALSE(markerAt(2));
}

TEST_F(GridRowPaintingTest, RefreshPictureOutsideTheDataRowsChangesNothing)
{
    build();
    GridInternals g = grid->internals();
    // Row 6 is past the last data row 5, and rows 0 and -1 are not data rows. Each returns kFalse
    // before anything happens: there are no events, and tracking is not switched back on.
    for (int32_t row : {0, -1, 6}) {
        g.m_TrackCellEvents = kFalse;
        grid->events().clear();
        EXPECT_EQ(g.RefreshPicture(ptArrow, row), kFalse) << row;
        EXPECT_EQ(g.m_TrackCellEvents, kFalse);
        EXPECT_TRUE(grid->events().events().empty());
    }
    // With m_ShowPicture off, even a valid data row gets kFalse.
    g.m_ShowPicture = kFalse;
    EXPECT_EQ(g.RefreshPicture(ptArrow, 2), kFalse);
}

TEST_F(GridRowPaintingTest, SetAllDisableHidesEveryInstanceAndKeepsTheRequests)
{
    // Three combo columns give three Combo1 instances, one per column.
    buildColumns({{"A", fcComboBox, "1", false, fcLeft, 0, faNil, false},
                  {"B", fcComboBox, "2", false, fcLeft, 0, faNil, false},
                  {"C", fcComboBox, "3", false, fcLeft, 0, faNil, false}});
    GridInternals g = grid->internals();
    ASSERT_EQ(g.Combo1->count(), 3);
    g.Combo1->each([](int, editors::ComboBox& combo) {
        combo.setEnabled(true);
        combo.setVisible(true);
    });
    g.m_PendingEditorFocus = kTrue;
    g.m_PendingEditorHide = kFalse;

    // SetAllDisable hides and disables every instance but, unlike a focus exit, leaves both
    // pending editor requests untouched.
    g.SetAllDisable();

    g.Combo1->each([](int i, editors::ComboBox& combo) {
        EXPECT_FALSE(combo.visible()) << i;
        EXPECT_FALSE(combo.enabled()) << i;
    });
    EXPECT_EQ(g.m_PendingEditorFocus, kTrue);
    EXPECT_EQ(g.m_PendingEditorHide, kFalse);
}

// A listening host hears the cursor walk through every painted row, then the move back.
TEST_F(GridRowPaintingTest, PaintingManyRowsEntersEachRowInTurnWhileAHostListens)
{
    // With 201 rows there are data rows 1 to 200, and painting starts at row 1, column 1 while
    // tracking is on.
    build(201);
    grid->events().clear();
    grid->internals().RefreshGridColor(1, 1);
    EXPECT_EQ(grid->events().count(eventid::EnterCell), 200); // rows 2 to 200, then row 1 again
    // After the walk the cursor is back where painting began.
    EXPECT_EQ(cells().row(), 1);
    EXPECT_EQ(cells().col(), 1);
    // Tracking is turned off so that the colour reads below raise no further events.
    g().m_TrackCellEvents = kFalse;
    for (int32_t r : {1, 2, 99, 200})
        EXPECT_EQ(colorAt(r, 3), r % 2 ? kInfoBackground : kCyan) << r;
}
