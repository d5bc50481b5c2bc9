// BuildGridColumns with the demo's column set-ups: headers, widths, alignments, widening,
// per-column editor instances, first columns, the row marker and the first cursor.
#include "tests/control/support/DemoColumns.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Text.h"
#include <QFontMetrics>

using namespace HalvernGridCtl;
using namespace hosttest;
using automation::kFalse;
using automation::kTrue;

namespace {

// The fixture builds through the control's dispatch interface and then reads the cell grid it
// fills. markerAt moves the cells' own row and column, so calling it changes the cursor.
class GridBuildColumnsTest : public GridHostTest {
protected:
    void build() { grid->call(dispid::BuildGridColumns); }
    // Selects column 0 of the row, where the row marker is painted, and reports whether that cell
    // holds a picture. Make the checks on Row and Col before calling it.
    bool markerAt(int32_t row)
    {
        cells().setRow(row);
        cells().setCol(0);
        return !cells().cellPicture().isNull();
    }
};

} // namespace

TEST_F(GridBuildColumnsTest, DemoColumnsGetHeadersAlignmentsWideningAndInstances)
{
    const auto columns = demoColumns();
    defineColumns(*grid, columns);
    // Four rows are header row 0 plus data rows 1 to 3, so the build has data rows to place the
    // first cursor and the marker on.
    cells().setRows(4);
    // This text is written before the build and checked empty afterwards, because the build clears
    // the data cells.
    cells().setTextMatrix(2, 2, QStringLiteral("emptied by the build"));
    // Column 3's width before the build is the default width that every column not widened keeps.
    const double defaultWidth = cells().colWidth(3);
    build();
    GridInternals g = grid->internals();

    EXPECT_EQ(cells().rows(), 4);
    EXPECT_EQ(cells().cols(), 11);
    EXPECT_EQ(g.m_Rows, 4);
    EXPECT_EQ(g.m_Cols, 11);
    EXPECT_EQ(cells().textMatrix(2, 2), QString());
    // The array is indexed by column number. Entry 0 only pads for the fixed column, which the
    // loop never reads.
    const int16_t expectedAlignment[] = {0, grid::alignCenterCenter, grid::alignLeftCenter, grid::alignLeftCenter,
                                         grid::alignRightCenter, grid::alignLeftCenter, grid::alignLeftCenter,
                                         grid::alignCenterCenter, grid::alignLeftCenter, grid::alignLeftCenter,
                                         grid::alignRightCenter};
    // Cols reports 11, so the data columns are 1 to 10, and each one is compared with its own
    // spec.
    for (int32_t n = 1; n <= 10; ++n) {
        const ColumnSpec& c = columns[size_t(n - 1)];
        EXPECT_EQ(cells().textMatrix(0, n), c.name) << n;
        EXPECT_EQ(cells().colAlignment(n), expectedAlignment[n]) << n;
        EXPECT_EQ(g.m_ColDataTypes[size_t(n - 1)].cdObjectIndex, n);
        // A header-adjusted column takes the upper-cased header's text width plus 210 twips,
        // rounded to whole twips, but only when that beats the default. For example, a 1000-twip
        // header gives 1210, which is kept only if it exceeds defaultWidth.
        const double widened = runtime::wholeTwips(g.TextWidth(runtime::upperCase(c.name), cells().font()) + 210);
        const double expected = c.autoAdjust == faHeader && widened > defaultWidth ? widened : defaultWidth;
        EXPECT_EQ(cells().colWidth(n), expected) << n;
    }

    // One instance per column of the four kinds, element 0 for the first column of each.
    EXPECT_EQ(g.m_ComboCount, 2);
    EXPECT_EQ(g.m_ListCount, 2);
    EXPECT_EQ(g.m_MaskCount, 2);
    EXPECT_EQ(g.m_CommandCount, 2);
    EXPECT_EQ(g.Combo1->count(), 1);
    // The combo's list comes from its column's setting; list index 1 is the second entry.
    ASSERT_EQ(g.Combo1->at(0).listCount(), 4);
    EXPECT_EQ(g.Combo1->at(0).list(1), QStringLiteral("HK Branch"));
    ASSERT_EQ(g.List1->at(0).listCount(), 3);
    EXPECT_EQ(g.List1->at(0).list(2), QStringLiteral("Jounior"));
    EXPECT_EQ(g.MaskEdBox1->at(0).mask(), QStringLiteral("&&&&&&&(&)"));
    EXPECT_EQ(g.Command1->at(0).caption(), QStringLiteral("ID Search"));
    // Column 5 (index 4) uses element 0 of its editor kind.
    EXPECT_EQ(g.m_ColDataTypes[4].cdControlIndex, 0);

    // Both the first visible and the first editable column are 1, and the build leaves the cursor
    // and the row marker on data row 1 with cell tracking on.
    EXPECT_EQ(g.m_FirstEditCol, 1);
    EXPECT_EQ(g.m_FirstVisibleCol, 1);
    EXPECT_EQ(g.m_ShowPicture, kTrue);
    EXPECT_EQ(g.m_PictureRow, 1);
    EXPECT_EQ(g.m_TrackCellEvents, kTrue);
    // After the build an editor hide is still pending and no focus request is.
    EXPECT_EQ(g.m_PendingEditorHide, kTrue);
    EXPECT_EQ(g.m_PendingEditorFocus, kFalse);
    EXPECT_EQ(grid->get(dispid::Row).toLong(), 1);
    EXPECT_EQ(grid->get(dispid::Col).toLong(), 1);
    EXPECT_EQ(cells().topRow(), 1);
    EXPECT_GT(grid->events().count(eventid::EnterCell), 0);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
    // No call reaches boxes during the build.
    EXPECT_TRUE(boxes->calls().empty());
}

TEST_F(GridBuildColumnsTest, WidenedColumnsShowTheWholeTextInTheFontItIsPaintedIn)
{
    // The stored font paints the grid far larger than the control's own font measures.
    forms::PropertyBag stored;
    stored.WriteProperty(QStringLiteral("Font"), Variant(automation::Font::create(QStringLiteral("MS Sans Serif"), 16).get()));
    // The fixture's grid is replaced by one read from a bag that stores a 16-point font.
    grid = createStoredGrid(stored, 12000, 3000);
    const QStringList headers{QStringLiteral("Date of birth"), QStringLiteral("Employment Remark"), QStringLiteral("Dept")};
    buildColumns({{.name = headers[0], .type = fcDatePicker, .autoAdjust = faHeader},
                  {.name = headers[1], .type = fcRichTextBox, .autoAdjust = faHeader},
                  {.name = headers[2], .type = fcComboBox, .setting = "KLN Branch", .autoAdjust = faContent}});
    // This guards the premise: the cells paint in a font more than half again the size of the
    // control's own font, so widths measured in the control's font would come out too narrow.
    ASSERT_GT(cells().font()->size(), static_cast<forms::UserControl&>(g()).Font()->size() * 1.5);
    giveRows(1);
    // The content-adjusted column gets its text in a data cell after the build.
    grid->put(dispid::TextMatrix, {Variant(int32_t(1)), Variant(int32_t(3)), Variant(QStringLiteral("KLN Branch"))});

    // Widths are checked in pixels against the painted font's advance of the text each column
    // shows: the header for the two header-adjusted columns and the cell text for the
    // content-adjusted one.
    const QFontMetrics painted(cells().font()->toQFont());
    const QString shown[] = {headers[0], headers[1], QStringLiteral("KLN Branch")};
    for (int32_t col = 1; col <= 3; ++col)
        EXPECT_GE(runtime::pixelsFromTwipsX(cells().colWidth(col)), painted.horizontalAdvance(shown[col - 1]))
            << shown[col - 1].toStdString();
}

TEST_F(GridBuildColumnsTest, WidthsSetBeforeTheBuildSurviveIt)
{
    defineColumns(*grid, searchColumns());
    // The fixed column 0 is given a width as well as the two data columns.
    for (auto [col, width] : {std::pair{0, 245.0f}, {1, 1400.0f}, {2, 3000.0f}})
        grid->put(dispid::ColWidth, {Variant(int32_t(col)), Variant(width)});
    build();
    EXPECT_EQ(cells().colWidth(0), 245);
    EXPECT_EQ(cells().colWidth(1), 1400);
    EXPECT_EQ(cells().colWidth(2), 3000);
    EXPECT_EQ(cells().textMatrix(0, 2), QStringLiteral("Name"));
    // Read-only columns: one visible, none editable.
    EXPECT_EQ(grid->internals().m_FirstVisibleCol, 1);
    // The value is -1 when no column can be edited.
    EXPECT_EQ(grid->internals().m_FirstEditCol, -1);
}

TEST_F(GridBuildColumnsTest, HiddenColumnsTakeInstancesButNoWidthAndAreNeverFirst)
{
    // Column 1 is a hidden combo with header adjustment, column 2 has no editor, and column 3 is a
    // visible combo.
    defineColumns(*grid, {{"Secret", fcComboBox, "a|b", true, fcLeft, 0, faHeader, false},
                          {"Plain", fcNil, "", false, fcLeft, 0, faNil, false},
                          {"Pick", fcComboBox, "c", false, fcLeft, 0, faNil, false}});
    cells().setRows(3);
    build();
    GridInternals g = grid->internals();
    // The hidden column ends at zero width even though its header would widen it.
    EXPECT_EQ(cells().colWidth(1), 0);
    EXPECT_EQ(g.m_ColDataTypes[0].cdControlIndex, 0);
    // The hidden combo still takes element 0, so column 3's combo becomes element 1.
    EXPECT_EQ(g.m_ColDataTypes[2].cdControlIndex, 1);
    EXPECT_EQ(g.Combo1->at(1).list(0), QStringLiteral("c"));
    // Column 2 is the first visible column and column 3 the first editable one, since column 2 has
    // no editor. The cursor goes to the first visible column.
    EXPECT_EQ(g.m_FirstVisibleCol, 2);
    EXPECT_EQ(g.m_FirstEditCol, 3);
    EXPECT_EQ(grid->get(dispid::Col).toLong(), 2);
}

TEST_F(GridBuildColumnsTest, RebuildRecreatesInstancesFromTheCurrentDefinitions)
{
    defineColumns(*grid, {{"B1", fcCommandButton, "One", false, fcLeft, 0, faNil, false},
                          {"B2", fcCommandButton, "Two", false, fcLeft, 0, faNil, false},
                          {"B3", fcCommandButton, "Three", false, fcLeft, 0, faNil, false},
                          {"C", fcComboBox, "x", false, fcLeft, 0, faNil, false}});
    build();
    GridInternals g = grid->internals();
    // Column 2 is redefined with a space-padded caption; the rebuild trims it.
    grid->put(dispid::CreateColumnDataType, {Variant(int32_t(2)), Variant("B2"), Variant(int32_t(fcCommandButton)),
                                             Variant("  Second "), Variant::fromBool(false), Variant(int32_t(fcLeft)),
                                             Variant(int32_t(0)), Variant(int32_t(faNil)), Variant::fromBool(false)});
    build();
    // The rebuild keeps three button elements: element 1 takes the new trimmed caption and element
    // 2 keeps its own.
    EXPECT_EQ(g.Command1->count(), 3);
    EXPECT_EQ(g.m_CommandCount, 4);
    EXPECT_EQ(g.Command1->at(1).caption(), QStringLiteral("Second"));
    EXPECT_EQ(g.Command1->at(2).caption(), QStringLiteral("Three"));
    // Column 3 still maps to element 2.
    EXPECT_EQ(g.m_ColDataTypes[2].cdControlIndex, 2);
}

TEST_F(GridBuildColumnsTest, ActiveEditorOfADestroyedInstanceDoesNotDangle)
{
    defineColumns(*grid, {{"A", fcComboBox, "a", false, fcLeft, 0, faNil, false},
                          {"B", fcComboBox, "b", false, fcLeft, 0, faNil, false}});
    cells().setRows(3);
    build();
    GridInternals g = grid->internals();
    // The active editor points at the element the rebuild is about to remove.
    g.m_ActiveEditor = &g.Combo1->at(1);

    // The second combo column becomes a text column: element 1 goes with the rebuild.
    grid->put(dispid::CreateColumnDataType, {Variant(int32_t(2)), Variant("B"), Variant(int32_t(fcTextBox)),
                                             Variant(""), Variant::fromBool(false), Variant(int32_t(fcLeft)),
                                             Variant(int32_t(0)), Variant(int32_t(faNil)), Variant::fromBool(false)});
    build();
    ASSERT_EQ(g.Combo1->count(), 1);
    // The rebuild moves the active editor to the surviving element 0 rather than leaving it on the
    // removed one.
    EXPECT_EQ(g.m_ActiveEditor, &g.Combo1->at(0));
    // The scroll handler acts on the active editor, so it has to reach a live element. Here it
    // hides element 0 and raises no ErrInfo.
    g.MSFlexGrid1_Scroll(); // works on the active editor
    EXPECT_FALSE(g.Combo1->at(0).visible());
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

TEST_F(GridBuildColumnsTest, NoDataRowsOrNoDataColumnsPlaceNoCursorAndNoMarker)
{
    defineColumns(*grid, demoColumns());
    // No rows were added before this build, so there is no data row: the marker row stays -1 while
    // the marker stays enabled.
    build();
    GridInternals g = grid->internals();
    EXPECT_EQ(cells().textMatrix(0, 4), QStringLiteral("HKID No"));
    EXPECT_EQ(g.m_PictureRow, -1);
    EXPECT_EQ(g.m_ShowPicture, kTrue);
    EXPECT_EQ(g.m_TrackCellEvents, kTrue);

    // This grid has no column definitions and its three rows are set on the cells directly. The
    // build still counts them and puts the cursor on row 1, but it turns the marker off.
    auto bare = createGrid();
    bare->internals().MSFlexGrid1->setRows(3);
    bare->call(dispid::BuildGridColumns);
    EXPECT_EQ(bare->internals().m_ShowPicture, kFalse);
    EXPECT_EQ(bare->internals().m_PictureRow, -1);
    EXPECT_EQ(bare->internals().m_Rows, 3);
    EXPECT_EQ(bare->get(dispid::Row).toLong(), 1);
    // Column 1 still gets object index 1 with no definition behind it.
    EXPECT_EQ(bare->internals().m_ColDataTypes[0].cdObjectIndex, 1);
}

// A second build empties every cell, the marker column's included: the marker is drawn again
// on the row that carries it.
TEST_F(GridBuildColumnsTest, ARebuildOverDataRowsDrawsTheMarkerAgainOnItsRow)
{
    defineColumns(*grid, demoColumns());
    // Five rows give data rows 1 to 4.
    cells().setRows(5);
    build();
    // The cursor moves to row 3, so the marker follows it there before the second build.
    grid->put(dispid::Row, {Variant(int32_t(3))});
    build();
    // The rebuild puts the cursor back on row 1, yet the marker is redrawn on row 3, the row that
    // carried it.
    EXPECT_EQ(grid->get(dispid::Row).toLong(), 1);
    std::vector<bool> markers;
    // The rows are read only after the Row check, because markerAt moves the cursor.
    for (int32_t row = 1; row < 5; ++row)
        markers.push_back(markerAt(row));
    EXPECT_EQ(markers, (std::vector<bool>{false, false, true, false}));
}
