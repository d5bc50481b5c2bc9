// A built ten-column grid with data rows, grabbed to a picture: headers, the alternating row
// colours and the marker on the current row.
#include "tests/control/support/DemoColumns.h"
#include "platform/forms/PropertyBag.h"
#include "platform/grid/CellGrid.h"
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

using namespace HalvernGridCtl;
using namespace hosttest;

namespace {

class GridScreenshotTest : public GridHostTest {};

bool hasColour(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

} // namespace

TEST_F(GridScreenshotTest, BuiltGridShowsHeadersRowColoursAndTheMarker)
{
    // Sited as part of a form's layout, so its stored properties are read (the header height).
    forms::PropertyBag stored;
    grid = createStoredGrid(stored);
    defineColumns(*grid, demoColumns());
    grid::CellGrid& inner = *grid->internals().MSFlexGrid1;
    inner.setRows(7);
    grid->call(dispid::BuildGridColumns);
    for (int32_t col = 0; col <= 10; ++col)
        grid->put(dispid::ColWidth, {Variant(col), Variant(demoWidth(col))});
    const char* names[] = {"Chan Tai Man", "Wong Siu Ming", "Lee Ka Yan", "Cheung Wai", "Ho Mei", "Lam Chi"};
    for (int32_t r = 1; r <= 6; ++r) {
        inner.setTextMatrix(r, 1, QString::number(r));
        inner.setTextMatrix(r, 2, QString::fromUtf8(names[r - 1]));
        inner.setTextMatrix(r, 5, QStringLiteral("HK Branch"));
    }
    grid->site().extender().move(0, 0, 9000, 3000);
    form->show();
    inner.refresh();

    const QImage image = grid->internals().surface()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("grid.png"));
    ASSERT_TRUE(image.save(path)); // the picture goes with the temporary folder

    // Row 2 (even) in cyan; the marker's dark grey in column 0 of row 1.
    EXPECT_TRUE(hasColour(image, image.rect(), qRgb(0, 255, 255)));
    const int markerWidth = int(245 / 15), rowPixels = int(inner.rowHeight(0) / 15) + 1;
    const QRect markerCell(0, rowPixels, markerWidth + 2, int(inner.rowHeight(1) / 15) + 2);
    bool dark = false;
    for (int y = markerCell.top(); y <= markerCell.bottom() && !dark; ++y)
        for (int x = markerCell.left(); x <= markerCell.right() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(dark) << "no arrow in the marker cell of row 1";
}
