/*
 * Implements the grid's properties and methods on top of CellGridImpl. Each setter first checks
 * its arguments, raising 381 for an index out of range and 380 for a value outside its domain. It
 * then writes to the impl's store or settings, and afterwards calls geometryChanged when sizes
 * changed and repaint. Changes that can grow the storage run inside reshape, so that a failed
 * allocation becomes error 7. After row insertions and removals, the current row and the selection
 * row are moved by hand before clampCursor pulls the cursor inside the new shape. Cell setters
 * that honour FillStyle walk the rectangle returned by targetCells.
 */
#include "platform/grid/CellGrid.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/grid/CellGridImpl.h"
#include "platform/grid/OleColor.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Screen.h"
#include <QStringList>
#include <algorithm>
#include <new>
#include <stdexcept>

namespace grid {

using runtime::errInvalidPropertyArrayIndex;
using runtime::errInvalidPropertyValue;
using runtime::raiseError;

namespace {

// Raises 380 with the property's name appended. The callers below rely on the raise ending the
// call.
void invalidValue(const char* what)
{
    raiseError(errInvalidPropertyValue, QStringLiteral("Invalid property value: %1").arg(QLatin1String(what)));
}

// Accepts codes 0 through highest, inclusive. Columns pass alignGeneral, so 0..9 is allowed;
// pictures pass alignRightBottom, so 0..8 is allowed and 9 raises 380.
void checkAlignment(int16_t code, int16_t highest)
{
    if (code < 0 || code > highest)
        invalidValue("alignment code");
}

// A size in twips as stored: whole twips, -1 for the default size.
int32_t storedSize(double twips, const char* what)
{
    // Whole twips below CellStore::kDefaultSize raise 380. For example, -1 is kept as the
    // default-size marker and -2 raises.
    const int32_t whole = runtime::wholeTwips(twips);
    if (whole < CellStore::kDefaultSize)
        invalidValue(what);
    return whole;
}

// Runs a change of the storage's shape; a size the memory cannot hold is Out of memory (7),
// and the grid keeps its former shape.
template <class Change>
void reshape(Change change)
{
    // Standard containers throw std::length_error for a size past max_size and std::bad_alloc when
    // memory runs out. Both cases map to error 7.
    try {
        change();
    } catch (const std::bad_alloc&) {
        raiseError(runtime::errOutOfMemory, QStringLiteral("Out of memory: the grid cannot hold that many cells"));
    } catch (const std::length_error&) {
        raiseError(runtime::errOutOfMemory, QStringLiteral("Out of memory: the grid cannot hold that many cells"));
    }
}

} // namespace

// Creates d only after the base holds the view, and then sets a fresh font through setFont. From
// then on d->font is never null and its change listener is attached.
CellGrid::CellGrid(QWidget* parent) : forms::ContainedControl(new CellGridView(parent))
{
    d = std::make_unique<CellGridImpl>(this, static_cast<CellGridView*>(widget()));
    setFont(automation::Font::create());
}

CellGrid::~CellGrid()
{
    // When d->view is null the view has already gone and nothing is deleted. Otherwise the view is
    // detached first and then deleted, while d still exists.
    if (CellGridView* view = d->view) {
        view->detach();
        delete view;
    }
}

QWidget* CellGrid::view() const { return d->view; }

int32_t CellGrid::rows() const { return d->store.rows(); }

void CellGrid::setRows(int32_t rows)
{
    // fixedRows is 1, so setRows(0) raises 380 and setRows(1) leaves only the header row. If
    // reshape raises, clampCursor is not reached and the cursor stays as it was.
    if (rows < fixedRows())
        invalidValue("Rows");
    reshape([&] { d->store.resize(rows, d->store.cols()); });
    d->clampCursor();
}

int32_t CellGrid::cols() const { return d->store.cols(); }

void CellGrid::setCols(int32_t cols)
{
    if (cols < fixedCols())
        invalidValue("Cols");
    reshape([&] { d->store.resize(d->store.rows(), cols); });
    d->clampCursor();
}

int32_t CellGrid::row() const { return d->row; }

void CellGrid::setRow(int32_t row)
{
    d->checkRow(row);
    d->moveCurrent(row, d->col, false);
}

int32_t CellGrid::col() const { return d->col; }

void CellGrid::setCol(int32_t col)
{
    d->checkCol(col);
    d->moveCurrent(d->row, col, false);
}

int32_t CellGrid::rowSel() const { return d->rowSel; }

void CellGrid::setRowSel(int32_t row)
{
    // Writes the selection corner directly rather than through moveCurrent, so the current cell
    // does not move and no cell events are raised.
    d->checkRow(row);
    d->rowSel = row;
    d->repaint();
}

int32_t CellGrid::colSel() const { return d->colSel; }

void CellGrid::setColSel(int32_t col)
{
    d->checkCol(col);
    d->colSel = col;
    d->repaint();
}

int32_t CellGrid::topRow() const { return d->topRow; }

void CellGrid::setTopRow(int32_t row)
{
    // The allowed range is fixedRows..max(fixedRows, rows-1). With 10 rows that is 1..9. With a
    // single row, max(1, 0) still lets 1 through, even though no scrollable row exists.
    if (row < fixedRows() || row > std::max(fixedRows(), rows() - 1))
        raiseError(errInvalidPropertyArrayIndex, QStringLiteral("Invalid Row value"));
    d->scrollTo(row, d->leftCol);
}

int32_t CellGrid::leftCol() const { return d->leftCol; }

void CellGrid::setLeftCol(int32_t col)
{
    if (col < fixedCols() || col > std::max(fixedCols(), cols() - 1))
        raiseError(errInvalidPropertyArrayIndex, QStringLiteral("Invalid Col value"));
    d->scrollTo(d->topRow, col);
}

QString CellGrid::textMatrix(int32_t row, int32_t col) const
{
    d->checkRow(row);
    d->checkCol(col);
    return d->store.text(row, col).toString();
}

void CellGrid::setTextMatrix(int32_t row, int32_t col, const QString& text)
{
    d->checkRow(row);
    d->checkCol(col);
    d->store.setText(row, col, text);
    d->repaint();
}

QString CellGrid::text() const { return d->store.text(d->row, d->col).toString(); }

void CellGrid::setText(const QString& text)
{
    // targetCells gives the rectangle to write; both of its bounds are inclusive in these loops.
    const CellRange cells = d->targetCells();
    for (int32_t r = cells.top; r <= cells.bottom; ++r)
        for (int32_t c = cells.left; c <= cells.right; ++c)
            d->store.setText(r, c, text);
    d->repaint();
}

double CellGrid::colWidth(int32_t col) const
{
    d->checkCol(col);
    return d->colTwips(col);
}

void CellGrid::setColWidth(int32_t col, double twips)
{
    d->checkCol(col);
    // Only the stored width changes here. geometryChanged recomputes scrolling before the repaint.
    d->store.setColWidth(col, storedSize(twips, "ColWidth"));
    d->geometryChanged();
    d->repaint();
}

double CellGrid::rowHeight(int32_t row) const
{
    d->checkRow(row);
    return d->rowTwips(row);
}

void CellGrid::setRowHeight(int32_t row, double twips)
{
    d->checkRow(row);
    const int32_t stored = storedSize(twips, "RowHeight");
    // A load sets every row's height: only the rows near the view or the end move the scroll bars.
    const bool affectsScrolling = d->rowHeightAffectsScrolling(row);
    d->store.setRowHeight(row, stored);
    d->rowHeightChanged(row);
    if (affectsScrolling)
        d->geometryChanged();
    d->repaint();
}

double CellGrid::rowHeightMin() const { return d->rowHeightMin; }

void CellGrid::setRowHeightMin(double twips)
{
    // Unlike a row height, the minimum has no -1 marker: any whole value below 0 raises 380.
    const int32_t whole = runtime::wholeTwips(twips);
    if (whole < 0)
        invalidValue("RowHeightMin");
    d->rowHeightMin = whole;
    d->geometryChanged();
    d->repaint();
}

int16_t CellGrid::colAlignment(int32_t col) const
{
    d->checkCol(col);
    return d->store.colAlignment(col);
}

void CellGrid::setColAlignment(int32_t col, int16_t alignment)
{
    d->checkCol(col);
    checkAlignment(alignment, alignGeneral);
    d->store.setColAlignment(col, alignment);
    d->repaint();
}

void CellGrid::bringCurrentCellIntoView() { d->ensureVisible(d->row, d->col); }

// These getters are not const because they may scroll first. The cell's pixel position or size is
// then converted to twips along its own axis.
double CellGrid::cellLeft()
{
    bringCurrentCellIntoView();
    return runtime::twipsFromPixelsX(d->colX(d->col));
}

double CellGrid::cellTop()
{
    bringCurrentCellIntoView();
    return runtime::twipsFromPixelsY(d->rowY(d->row));
}

double CellGrid::cellWidth()
{
    bringCurrentCellIntoView();
    return runtime::twipsFromPixelsX(d->colPx(d->col));
}

double CellGrid::cellHeight()
{
    bringCurrentCellIntoView();
    return runtime::twipsFromPixelsY(d->rowPx(d->row));
}

uint32_t CellGrid::cellBackColor() const { return d->store.backColor(d->row, d->col); }

void CellGrid::setCellBackColor(uint32_t oleColor)
{
    // The colour is checked before any cell is touched, so an invalid colour leaves the whole
    // range unchanged. Colouring then runs one call per row over the span of columns.
    if (!isValidOleColor(oleColor))
        invalidValue("CellBackColor");
    const CellRange cells = d->targetCells();
    // The first colour gives every cell its colour slot, which a very large grid may not hold.
    reshape([&] {
        for (int32_t r = cells.top; r <= cells.bottom; ++r)
            d->store.setBackColor(r, cells.left, cells.right, oleColor);
    });
    d->repaint();
}

QPixmap CellGrid::cellPicture() const
{
    const CellPicture* picture = d->store.picture(d->row, d->col);
    return picture ? picture->pixmap : QPixmap();
}

void CellGrid::setCellPicture(const QPixmap& picture)
{
    const CellRange cells = d->targetCells();
    for (int32_t r = cells.top; r <= cells.bottom; ++r)
        for (int32_t c = cells.left; c <= cells.right; ++c)
            d->store.setPicture(r, c, picture, d->store.pictureAlignment(r, c));
    d->repaint();
}

int16_t CellGrid::cellPictureAlignment() const { return d->store.pictureAlignment(d->row, d->col); }

void CellGrid::setCellPictureAlignment(int16_t alignment)
{
    checkAlignment(alignment, alignRightBottom);
    const CellRange cells = d->targetCells();
    for (int32_t r = cells.top; r <= cells.bottom; ++r)
        for (int32_t c = cells.left; c <= cells.right; ++c)
            d->store.setPictureAlignment(r, c, alignment);
    d->repaint();
}

int16_t CellGrid::fillStyle() const { return d->fillStyle; }

void CellGrid::setFillStyle(int16_t style)
{
    if (style != fillSingle && style != fillRepeat)
        invalidValue("FillStyle");
    // No repaint is needed: FillStyle only decides which cells later writes reach.
    d->fillStyle = style;
}

uint32_t CellGrid::backColor() const { return d->backColor; }

void CellGrid::setBackColor(uint32_t oleColor)
{
    if (!isValidOleColor(oleColor))
        invalidValue("BackColor");
    d->backColor = oleColor;
    d->repaint();
}

uint32_t CellGrid::backColorFixed() const { return d->backColorFixed; }

void CellGrid::setBackColorFixed(uint32_t oleColor)
{
    if (!isValidOleColor(oleColor))
        invalidValue("BackColorFixed");
    d->backColorFixed = oleColor;
    d->repaint();
}

const automation::ComPtr<automation::Font>& CellGrid::font() const { return d->font; }

void CellGrid::setFont(automation::ComPtr<automation::Font> font)
{
    if (!font)
        raiseError(runtime::errObjectNotSet);
    // Setting the same font again returns early, so its listener is not registered a second time.
    // A listener id of 0 means none is attached.
    if (font == d->font)
        return;
    if (d->font && d->fontListener)
        d->font->removeListener(d->fontListener);
    d->font = std::move(font);
    CellGridImpl* impl = d.get();
    // The listener captures the impl pointer, not this. fontChanged also runs once straight away,
    // so the grid takes up the new font immediately.
    d->fontListener = d->font->addListener([impl] { impl->fontChanged(); });
    d->fontChanged();
}

int16_t CellGrid::gridLineWidth() const { return d->gridLineWidth; }

void CellGrid::setGridLineWidth(int16_t pixels)
{
    if (pixels < 0 || pixels > 10)
        invalidValue("GridLineWidth");
    d->gridLineWidth = pixels;
    d->repaint();
}

int16_t CellGrid::focusRect() const { return d->focusRect; }

void CellGrid::setFocusRect(int16_t style)
{
    if (style < focusNone || style > focusHeavy)
        invalidValue("FocusRect");
    d->focusRect = style;
    d->repaint();
}

bool CellGrid::redraw() const { return d->redraw; }

void CellGrid::setRedraw(bool on)
{
    d->redraw = on;
    d->repaint();
}

void CellGrid::refresh()
{
    d->updateScrollBars();
    d->repaint();
}

void CellGrid::addItem(const QString& item, std::optional<int32_t> index)
{
    // When no index is given the row is appended at rows(), and any index up to rows() is
    // accepted. With 2 columns, the item "a\tb\tc" fills columns 0 and 1 with "a" and "b"; "c" is
    // dropped.
    const int32_t at = index.value_or(rows());
    if (at < fixedRows() || at > rows())
        raiseError(errInvalidPropertyArrayIndex, QStringLiteral("Invalid Row value"));
    reshape([&] { d->store.insertRow(at); });
    if (!item.isEmpty()) {
        const QStringList texts = item.split(QLatin1Char('\t'));
        const int32_t count = std::min<int32_t>(static_cast<int32_t>(texts.size()), cols());
        for (int32_t c = 0; c < count; ++c)
            d->store.setText(at, c, texts[c]);
    }
    // The current cell and the selection stay on their cells.
    if (d->row >= at)
        ++d->row;
    if (d->rowSel >= at)
        ++d->rowSel;
    d->clampCursor();
}

void CellGrid::removeItem(int32_t index)
{
    if (index < fixedRows() || index >= rows())
        raiseError(errInvalidPropertyArrayIndex, QStringLiteral("Invalid Row value"));
    // Removal is not wrapped in reshape because it only shrinks the storage.
    d->store.removeRow(index);
    // Rows below shift up with their cells; a removed current row passes to the row that
    // takes its place.
    if (d->row > index)
        --d->row;
    if (d->rowSel > index)
        --d->rowSel;
    d->clampCursor();
}

void CellGrid::insertRows(int32_t index, int32_t count)
{
    if (index < fixedRows() || index > rows())
        raiseError(errInvalidPropertyArrayIndex, QStringLiteral("Invalid Row value"));
    // The index is validated before the count, so an out-of-range index raises 381 even when count
    // is 0.
    if (count <= 0)
        return;
    reshape([&] { d->store.insertRows(index, count); });
    if (d->row >= index)
        d->row += count;
    if (d->rowSel >= index)
        d->rowSel += count;
    d->clampCursor();
}

void CellGrid::setRowHeights(int32_t first, int32_t last, double twips)
{
    d->checkRow(first);
    d->checkRow(last);
    const int32_t stored = storedSize(twips, "RowHeight");
    // When first is greater than last, no row is written. A single rowsChanged call replaces the
    // per-row rowHeightChanged calls.
    for (int32_t r = first; r <= last; ++r)
        d->store.setRowHeight(r, stored);
    d->rowsChanged();
    d->geometryChanged();
    d->repaint();
}

void CellGrid::setRowBackColor(int32_t row, int32_t firstCol, int32_t lastCol, uint32_t oleColor)
{
    d->checkRow(row);
    d->checkCol(firstCol);
    d->checkCol(lastCol);
    if (!isValidOleColor(oleColor))
        invalidValue("CellBackColor");
    // A reversed span is normalised, so (row, 5, 2) colours columns 2 through 5.
    if (lastCol < firstCol)
        std::swap(firstCol, lastCol);
    reshape([&] { d->store.setBackColor(row, firstCol, lastCol, oleColor); });
    d->repaint();
}

QStringView CellGrid::cellText(int32_t row, int32_t col) const
{
    d->checkRow(row);
    d->checkCol(col);
    // Returns a view into the store instead of copying it the way textMatrix does.
    return d->store.text(row, col);
}

void CellGrid::ColumnTexts::outOfRange()
{
    raiseError(errInvalidPropertyArrayIndex, QStringLiteral("Invalid Row value"));
}

CellGrid::ColumnTexts CellGrid::columnTexts(int32_t col) const
{
    d->checkCol(col);
    // The row count is captured here, so ColumnTexts::at checks its rows against the grid's size
    // at the time of this call.
    return {d->store.column(col), d->store.rows()};
}

CellGrid::PaintStats CellGrid::lastPaintStats() const { return d->stats; }

} // namespace grid
