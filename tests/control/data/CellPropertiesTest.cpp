// Row, Col, Rows, hWnd, TextMatrix with its content widening, AllowAddNew, DateFormat and
// BackColor, through the dispatch interface.
#include "DataGridFixture.h"
#include <algorithm>
#include "platform/editors/DatePicker.h"
#include "platform/editors/TextBox.h"
#include "platform/runtime/Text.h"

namespace datatest {
namespace {

// Each test starts with Rows reading 6, because the header row counts along with the five data
// rows. The row() and col() helpers read Row and Col back through the dispatch interface rather
// than from the inner grid.
class CellPropertiesTest : public DataGridTest {
protected:
    // Three text columns and five data rows, the cursor and the marker on row 3, column 2.
    void SetUp() override
    {
        DataGridTest::SetUp();
        buildTextColumns(3);
        giveRows(5);
        // Setting Row through the dispatch interface also puts the picture marker on that row. The
        // first test relies on this when it reads m_PictureRow as 3.
        grid->put(dispid::Row, {Variant(int32_t(3))});
        grid->put(dispid::Col, {Variant(int32_t(2))});
    }
    int32_t row() { return grid->get(dispid::Row).toLong(); }
    int32_t col() { return grid->get(dispid::Col).toLong(); }
    // This is the width a content-adjusting column should reach for a text: the text trimmed and
    // upper-cased, measured in the inner grid's current font, plus 210. For example, "  ab  " is
    // measured as "AB".
    double widthFor(const QString& cellText) { return g().TextWidth(runtime::upperCase(runtime::trim(cellText)), cells().font()) + 210; }
    // Sets the three things the widening rule reads for a one-based column: its adjust mode and
    // hidden flag in the zero-based m_ColDataTypes (hence col - 1), and its width in the inner
    // grid.
    void setColumn(int32_t col, int32_t autoAdjust, bool hidden, double width)
    {
        g().m_ColDataTypes[size_t(col - 1)].cdAutoAdjust = autoAdjust;
        g().m_ColDataTypes[size_t(col - 1)].cdHidden = automation::toVBool(hidden);
        cells().setColWidth(col, width);
    }
};

// The Row values 0 (the header), 6 (past the last data row) and -1 are refused without an ErrInfo
// event. The cached Row, the inner grid's row and the marker all stay on 3.
TEST_F(CellPropertiesTest, RowMovesTheCursorAndTheMarker)
{
    EXPECT_EQ(row(), 3);
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 6);
    EXPECT_EQ(g().m_PictureRow, 3);
    for (int32_t ignored : {0, 6, -1}) {
        SCOPED_TRACE(ignored);
        grid->put(dispid::Row, {Variant(ignored)});
        EXPECT_EQ(row(), 3);
        EXPECT_EQ(cells().row(), 3);
        EXPECT_EQ(g().m_PictureRow, 3);
    }
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

// Putting Row to the row the cursor already has is not a no-op. It pulls the marker onto that row
// and leaves Col unchanged.
TEST_F(CellPropertiesTest, RowOfTheCurrentRowBringsAStrayMarkerBack)
{
    cells().setRow(5); // the user's move: the cached row follows, the marker stays on row 3
    ASSERT_EQ(row(), 5);
    ASSERT_EQ(g().m_PictureRow, 3);
    grid->put(dispid::Row, {Variant(int32_t(5))});
    EXPECT_EQ(g().m_PictureRow, 5);
    EXPECT_EQ(row(), 5);
    EXPECT_EQ(col(), 2);
}

// With ShowPicture off and m_PictureRow at -1, Row still moves the cursor but m_PictureRow stays
// -1.
TEST_F(CellPropertiesTest, RowBeforeTheMarkerIsEnabledLeavesThePictureRow)
{
    g().m_ShowPicture = automation::kFalse;
    g().m_PictureRow = -1;
    grid->put(dispid::Row, {Variant(int32_t(4))});
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(g().m_PictureRow, -1);
}

// Column 0 holds the marker, so it is refused like -2 and like 4, which is past the three data
// columns. A column that is accepted updates both the cached Col and the inner grid's column.
TEST_F(CellPropertiesTest, ColIgnoresTheMarkerColumnAndBeyond)
{
    for (int32_t ignored : {0, 4, -2}) {
        grid->put(dispid::Col, {Variant(ignored)});
        EXPECT_EQ(col(), 2);
    }
    grid->put(dispid::Col, {Variant(int32_t(3))});
    EXPECT_EQ(col(), 3);
    EXPECT_EQ(cells().col(), 3);
}

// Writes to the header row, the marker column, row 6, column 4 or negative coordinates are
// dropped, and reading those cells gives "". The header text written straight into the inner grid
// is left in place.
TEST_F(CellPropertiesTest, TextMatrixReachesDataCellsOnly)
{
    cells().setTextMatrix(0, 1, QStringLiteral("header"));
    const struct { int32_t row, col; } outside[] = {{0, 1}, {2, 0}, {6, 1}, {2, 4}, {-1, 1}, {1, -1}};
    for (const auto& cell : outside) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(cell.row).arg(cell.col).toStdString());
        setText(cell.row, cell.col, QStringLiteral("x"));
        EXPECT_EQ(text(cell.row, cell.col), "");
    }
    EXPECT_EQ(cells().textMatrix(0, 1), "header");
    EXPECT_EQ(cells().textMatrix(2, 0), "");

    // Data cells keep the text exactly as written, spaces included; trimming only applies to
    // measuring.
    setText(5, 3, QStringLiteral("  padded  "));
    EXPECT_EQ(text(5, 3), "  padded  ");
    EXPECT_EQ(row(), 3); // writing a cell does not move the cursor
    EXPECT_EQ(col(), 2);
}

TEST_F(CellPropertiesTest, ContentColumnsWidenOnlyWhenStrictlyWider)
{
    const QString value = QStringLiteral("  wide enough text  ");
    const double fit = widthFor(value);

    // Column 1 starts narrower than the text, so a single write widens it to exactly the fitted
    // width.
    setColumn(1, faContent, false, 300);
    setText(1, 1, value);
    EXPECT_EQ(cells().colWidth(1), fit); // measured trimmed and upper-cased
    // A shorter text written later leaves the width where the widest text put it.
    setText(2, 1, QStringLiteral("short"));
    EXPECT_EQ(cells().colWidth(1), fit); // never narrowed

    // When the width already equals the fit, writing the same text does not change it. Only a
    // measure strictly wider than the current width widens the column.
    setColumn(1, faContent, false, fit);
    setText(3, 1, value);
    EXPECT_EQ(cells().colWidth(1), fit);

    // Each case leaves column 2 at its width while still storing the text: a hidden column, a
    // zero-width one, one with faNil adjusting and one with faHeader adjusting.
    const struct {
        const char* title;
        int32_t autoAdjust;
        bool hidden;
        double width;
    } kept[] = {{"hidden", faContent, true, 300}, {"zero width", faContent, false, 0},
                {"no adjusting", faNil, false, 300}, {"header adjusting", faHeader, false, 300}};
    for (const auto& c : kept) {
        SCOPED_TRACE(c.title);
        setColumn(2, c.autoAdjust, c.hidden, c.width);
        setText(1, 2, value);
        EXPECT_EQ(cells().colWidth(2), c.width);
        EXPECT_EQ(text(1, 2), value);
    }
}

// Texts known not to widen a column are not measured again: the width after every write is
// still the widest text measured in the font of that moment, whether the font's digits share
// one width (DejaVu Sans) or not (Liberation Serif), and after the font or the width changed.
TEST_F(CellPropertiesTest, ContentWidthsStayExactlyTheWidestTextsAcrossFontAndWidthChanges)
{
    // The first text comes back at the end, and several texts have the same length but different
    // digits. So a text already seen and texts of equal length are each checked against the width.
    const QString texts[] = {"Item 1000", "Item 1111", "Item 7777", "Item 10000", "Item 42", "Senior", "Item 1000"};
    for (const char* family : {"DejaVu Sans", "Liberation Serif"}) {
        SCOPED_TRACE(family);
        g().setFont(automation::Font::create(family, 9.75));
        setColumn(1, faContent, false, 300);
        // The expected width is tracked here on its own, as the larger of the start of 300 and
        // every measure so far, and each write is checked against it.
        double widest = 300;
        const auto writeAll = [&] {
            for (int32_t row = 1; row <= 5; ++row)
                for (const QString& t : texts) {
                    setText(row, 1, t);
                    widest = std::max(widest, widthFor(t));
                    ASSERT_EQ(cells().colWidth(1), widest) << t.toStdString();
                }
        };
        writeAll();
        g().Font()->setSize(24); // the same font object, larger: every text measured anew
        writeAll();
        setColumn(1, faContent, false, 300); // the host narrowed the column
        // The expectation restarts together with the column, so the third pass checks that texts
        // written before widen the narrowed column again.
        widest = 300;
        writeAll();
    }
}

// In a 5000-wide column a short text changes nothing, and the editor stays shown with its typed
// text. A text wider than 300 widens the column, which hides and disables the editor, yet it is
// still the active editor.
TEST_F(CellPropertiesTest, WideningHidesTheShownEditorOnly)
{
    editors::TextBox& editor = *g().Text1;
    g().m_ActiveEditor = &editor;
    editor.setEnabled(true);
    editor.setVisible(true);
    editor.setText(QStringLiteral("typed"));
    setColumn(2, faContent, false, 5000);
    setText(3, 2, QStringLiteral("fits"));
    EXPECT_TRUE(editor.visible());
    EXPECT_EQ(editor.text(), "typed");

    setColumn(2, faContent, false, 300);
    setText(3, 2, QStringLiteral("much wider than three hundred twips"));
    EXPECT_FALSE(editor.visible());
    EXPECT_FALSE(editor.enabled());
    EXPECT_EQ(g().m_ActiveEditor, &editor);
}

// A blank format is not stored as blank; m_DateFormat falls back to dd/MM/yyyy. A non-blank one is
// trimmed and handed to the picker as a custom format and as its data format.
TEST_F(CellPropertiesTest, DateFormatIsTrimmedAndReachesThePicker)
{
    grid->put(dispid::DateFormat, {Variant("   ")});
    EXPECT_EQ(g().m_DateFormat, "dd/MM/yyyy");
    grid->put(dispid::DateFormat, {Variant("  yyyy/MM/dd ")});
    EXPECT_EQ(g().m_DateFormat, "yyyy/MM/dd");
    EXPECT_EQ(g().DTPicker1->formatKind(), editors::DatePicker::Custom);
    EXPECT_EQ(g().DTPicker1->customFormat(), "yyyy/MM/dd");
    EXPECT_EQ(g().DTPicker1->dataFormat().format(), "yyyy/MM/dd");
}

TEST_F(CellPropertiesTest, BackColorRepaintsOneParityAndPutsTheCursorBack)
{
    // Moving the inner grid to row 1 samples an odd row's color before any change; this move also
    // shifts the cursor.
    const uint32_t oddBefore = [&] { cells().setRow(1); cells().setCol(1); return cells().cellBackColor(); }();
    // The sampling moved the cursor, so Row and Col are put back to 3 and 2 before the color
    // changes.
    grid->put(dispid::Row, {Variant(int32_t(3))});
    grid->put(dispid::Col, {Variant(int32_t(2))});

    // Index 0 is the color for even rows. After the repaint, the cached Row and Col and the inner
    // grid's cursor are back on 3 and 2.
    grid->put(dispid::BackColor, {Variant(int16_t(0)), Variant(colorValue(ColorType::Red))});
    EXPECT_EQ(g().m_BackColors[0], colorValue(ColorType::Red));
    EXPECT_EQ(row(), 3);
    EXPECT_EQ(col(), 2);
    EXPECT_EQ(cells().row(), 3);
    EXPECT_EQ(cells().col(), 2);
    // r % 2 == 0 selects rows 2 and 4 for red, while rows 1, 3 and 5 keep the color sampled
    // before.
    for (int32_t r = 1; r <= 5; ++r) {
        cells().setRow(r);
        cells().setCol(3);
        EXPECT_EQ(cells().cellBackColor(), r % 2 == 0 ? uint32_t(colorValue(ColorType::Red)) : oddBefore) << r;
    }

    // Indexes 2 and -1 are ignored: index 0 stays red and index 1 still holds InfoBackground.
    for (int16_t ignored : {int16_t(2), int16_t(-1)}) {
        grid->put(dispid::BackColor, {Variant(ignored), Variant(colorValue(ColorType::Blue))});
        EXPECT_EQ(g().m_BackColors[0], colorValue(ColorType::Red));
        EXPECT_EQ(g().m_BackColors[1], colorValue(ColorType::InfoBackground));
    }
}

// Col 0 can only be reached by moving the inner grid. After BackColor, Col reads 1 instead of 0
// while Row stays 3.
TEST_F(CellPropertiesTest, BackColorLeavesAZeroCoordinateAlone)
{
    cells().setCol(0); // the marker column: the cached column is 0
    ASSERT_EQ(col(), 0);
    grid->put(dispid::BackColor, {Variant(int16_t(1)), Variant(colorValue(ColorType::Green))});
    EXPECT_EQ(col(), 1); // the painting left the grid in column 1 and nothing put column 0 back
    EXPECT_EQ(row(), 3);
}

// The handle comes back as a Long variant equal to the control's own hWnd, and it is nonzero.
TEST_F(CellPropertiesTest, HWndIsAVariantHoldingTheControlsHandle)
{
    const Variant handle = grid->get(dispid::hWnd);
    EXPECT_EQ(handle.type(), automation::VarType::Long);
    EXPECT_EQ(handle.toLong(), static_cast<forms::UserControl&>(g()).hWnd());
    EXPECT_NE(handle.toLong(), 0);
}

// AllowAddNew starts false and reads back as a Boolean variant once set. Setting it adds no row,
// so Rows stays 6.
TEST_F(CellPropertiesTest, AllowAddNewIsStored)
{
    EXPECT_FALSE(grid->get(dispid::AllowAddNew).toBool());
    grid->put(dispid::AllowAddNew, {Variant::fromBool(true)});
    const Variant value = grid->get(dispid::AllowAddNew);
    EXPECT_EQ(value.type(), automation::VarType::Boolean);
    EXPECT_TRUE(value.toBool());
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 6);
}

} // namespace
} // namespace datatest
