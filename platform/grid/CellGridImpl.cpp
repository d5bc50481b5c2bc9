/*
 * Turns the cell store's twip sizes into pixel geometry, keeps the scroll position and the scroll
 * bars in step with it, and moves the current cell and the selection while raising the host's
 * events. Row positions come from a cached RowOffsets that is rebuilt only when its key (row
 * count, default and minimum height, screen scale) changes, while column positions are summed on
 * every call. updateScrollBars does nothing while its ScrollState snapshot still matches, so
 * geometryChanged clears that snapshot first. Cell moves count generations, so a handler that
 * moves the cell again ends the remaining events of the outer move.
 */
#include "platform/grid/CellGridImpl.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Screen.h"
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

namespace grid {

using runtime::errInvalidPropertyArrayIndex;
using runtime::raiseError;

CellGridImpl::CellGridImpl(CellGrid* owner, CellGridView* widget) : q(owner), view(widget)
{
    view->attach(this);
    // A drag of a scroll bar raises Scroll from inside the bar's own mouse handling.
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view,
                     [this](int value) { view->guarded([&] { userScrolled(value + 1, leftCol); }); });
    // Bar value 0 stands for scroll position 1, because row and column 0 stay fixed, hence value +
    // 1; each handler keeps the other axis where it is.
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, view,
                     [this](int value) { view->guarded([&] { userScrolled(topRow, value + 1); }); });
}

CellGridImpl::~CellGridImpl()
{
    // A zero fontListener is treated as no registration, so nothing is removed then.
    if (font && fontListener)
        font->removeListener(fontListener);
}

int32_t CellGridImpl::rowTwips(int32_t r) const
{
    const int32_t stored = store.rowHeight(r);
    // kDefaultSize means the row follows the font's default height; rowHeightMin then raises
    // either value, e.g. a default of 240 with a minimum of 300 gives 300.
    return std::max(stored == CellStore::kDefaultSize ? defaultRowTwips : stored, rowHeightMin);
}

int32_t CellGridImpl::colTwips(int32_t c) const
{
    const int32_t stored = store.colWidth(c);
    // Columns have no minimum width, unlike rows.
    return stored == CellStore::kDefaultSize ? defaultColTwips : stored;
}

int CellGridImpl::rowPx(int32_t r) const { return runtime::pixelsFromTwipsY(rowTwips(r)); }
int CellGridImpl::colPx(int32_t c) const { return runtime::pixelsFromTwipsX(colTwips(c)); }
// Once the widget is destroyed the QPointer reads null, and the viewport counts as 0 by 0.
int CellGridImpl::viewportWidth() const { return view ? view->viewport()->width() : 0; }
int CellGridImpl::viewportHeight() const { return view ? view->viewport()->height() : 0; }

CellGridImpl::OffsetsKey CellGridImpl::currentOffsetsKey() const
{
    // Holds every input of the pixel row heights except a single row's own height, which
    // rowHeightChanged patches in place.
    return {true, store.rows(), defaultRowTwips, rowHeightMin, runtime::twipsPerPixelY()};
}

const RowOffsets& CellGridImpl::rowOffsets() const
{
    const OffsetsKey key = currentOffsetsKey();
    // A key marked invalid never equals the current one, whose valid is true, so a stale cache
    // always rebuilds; the key is stored only after the rebuild.
    if (!(offsetsKey == key)) {
        // Most rows share a height: convert each distinct one once.
        int32_t lastTwips = -1;
        int lastPx = 0;
        // With 1000 rows of 240 twips the twip-to-pixel conversion runs once, not 1000 times.
        offsets.rebuild(store.rows(), [&](int32_t r) {
            const int32_t twips = rowTwips(r);
            if (twips != lastTwips) {
                lastTwips = twips;
                lastPx = runtime::pixelsFromTwipsY(twips);
            }
            return lastPx;
        });
        offsetsKey = key;
    }
    return offsets;
}

void CellGridImpl::rowHeightChanged(int32_t r)
{
    // Patch one row only when the cache still matches every other input; otherwise mark it stale
    // so that the next rowOffsets() rebuilds it, this row's height included.
    if (offsetsKey == currentOffsetsKey())
        offsets.setHeight(r, rowPx(r));
    else
        offsetsKey.valid = false;
}

// The top row at which the last row ends at the bottom of the view (the last scroll
// position); the last row counts even when it alone is higher than the view.
int32_t CellGridImpl::maxTopRow() const
{
    const int32_t rows = store.rows();
    if (rows <= 1)
        return 1;
    const RowOffsets& o = rowOffsets();
    const int available = viewportHeight() - rowPx(0);
    // before(rows) - available is the offset the view's top would have if the last row ended at
    // its bottom edge. When every row fits, that value is negative and the clamp gives 1.
    const int32_t top = o.firstReaching(o.before(rows) - available);
    return std::clamp<int32_t>(top, 1, rows - 1);
}

int32_t CellGridImpl::maxLeftCol() const
{
    const int32_t cols = store.cols();
    if (cols <= 1)
        return 1;
    const int available = viewportWidth() - colPx(0);
    // Walks left from the last column while the widths still fit. With 300 px available and
    // columns 1..3 of 100, 150 and 200 px, column 3 counts anyway (200), 200 + 150 exceeds 300, so
    // the result is 3.
    int used = 0;
    int32_t c = cols - 1;
    for (; c >= 1; --c) {
        const int w = colPx(c);
        if (c != cols - 1 && used + w > available)
            break;
        used += w;
    }
    return c + 1;
}

int CellGridImpl::rowY(int32_t r) const
{
    if (r == 0)
        return 0;
    const RowOffsets& o = rowOffsets();
    // Rows above topRow get a negative y, above the fixed row.
    return rowPx(0) + static_cast<int>(o.before(r) - o.before(topRow));
}

int CellGridImpl::colX(int32_t c) const
{
    if (c == 0)
        return 0;
    int x = colPx(0);
    // Columns are summed from leftCol on each call; a column left of it gets an x below colPx(0).
    if (c >= leftCol) {
        for (int32_t i = leftCol; i < c; ++i)
            x += colPx(i);
    } else {
        for (int32_t i = c; i < leftCol; ++i)
            x -= colPx(i);
    }
    return x;
}

int32_t CellGridImpl::rowAt(int y) const
{
    if (y < 0)
        return -1;
    const int fixed = rowPx(0);
    if (y < fixed)
        return 0;
    const RowOffsets& o = rowOffsets();
    // The row whose band holds y: the last one that starts at or above it.
    const int32_t r = o.lastWithin(o.before(topRow) + (y - fixed));
    // A row number at or past rows() means y lies below the last row.
    return r < store.rows() ? r : -1;
}

int32_t CellGridImpl::colAt(int x) const
{
    if (x < 0)
        return -1;
    int right = colPx(0);
    if (x < right)
        return 0;
    // x has already been tested against colPx(0), so a result of -1 means x lies to the right of
    // the last column.
    const int limit = std::max(viewportWidth(), x + 1);
    for (int32_t c = leftCol; c < store.cols() && right < limit; ++c) {
        right += colPx(c);
        if (x < right)
            return c;
    }
    return -1;
}

int32_t CellGridImpl::rowsInView() const
{
    const int available = viewportHeight() - rowPx(0);
    const RowOffsets& o = rowOffsets();
    // end is the row that holds the view's bottom edge. With 100 px available and rows of 30 px
    // from topRow 1, the edge falls in row 4, so the result is 3 whole rows.
    const int32_t end = o.lastWithin(o.before(topRow) + available);
    return std::max<int32_t>(end - topRow, 1);
}

void CellGridImpl::applyFont()
{
    qfont = font ? font->toQFont() : QFont();
    const QFontMetrics metrics(qfont);
    // A row fits the font's line with a little air; a column about ten average characters.
    defaultRowTwips = runtime::wholeTwips(runtime::twipsFromPixelsY(metrics.height() + 3));
    defaultColTwips = runtime::wholeTwips(runtime::twipsFromPixelsX(metrics.averageCharWidth() * 10 + 4));
}

void CellGridImpl::fontChanged()
{
    applyFont();
    // The new default sizes feed both the row-offset key and the scroll ranges, so the geometry
    // follows before the repaint.
    geometryChanged();
    repaint();
}

bool CellGridImpl::scrollStateCurrent() const
{
    const ScrollState& s = scrollState;
    return s.valid && s.topRow == topRow && s.leftCol == leftCol && s.viewportWidth == viewportWidth() &&
           s.viewportHeight == viewportHeight() && s.twipsPerPixelX == runtime::twipsPerPixelX() &&
           s.twipsPerPixelY == runtime::twipsPerPixelY();
}

void CellGridImpl::updateScrollBars()
{
    if (!view || scrollStateCurrent())
        return;
    const int32_t maxTop = maxTopRow();
    const int32_t maxLeft = maxLeftCol();
    // A smaller grid or a larger view can leave the old position past the new maximum; it is
    // clamped here without raising Scroll.
    topRow = std::clamp<int32_t>(topRow, 1, maxTop);
    leftCol = std::clamp<int32_t>(leftCol, 1, maxLeft);
    const int32_t inView = rowsInView();
    QScrollBar* vertical = view->verticalScrollBar();
    QScrollBar* horizontal = view->horizontalScrollBar();
    // Without the blockers, setValue would come back through userScrolled and raise Scroll for a
    // change the code made itself.
    const QSignalBlocker blockV(vertical);
    const QSignalBlocker blockH(horizontal);
    vertical->setRange(0, maxTop - 1);
    // A vertical page is the rows in view; a horizontal page is always one column, whatever the
    // widths.
    vertical->setPageStep(std::max<int32_t>(1, inView));
    vertical->setValue(topRow - 1);
    horizontal->setRange(0, maxLeft - 1);
    horizontal->setPageStep(1);
    horizontal->setValue(leftCol - 1);
    // Stored before the layout pass below, so that a nested call whose viewport kept its size
    // returns at once.
    scrollState = {true, viewportWidth(), viewportHeight(), runtime::twipsPerPixelX(), runtime::twipsPerPixelY(),
                   topRow, leftCol, maxTop, inView};
    // The blocked signals would have told the scroll area to show or hide its bars, later;
    // when a bar is due to appear or go, it lays them out now instead. That resizes the
    // viewport, which brings a nested pass here with the new size and ranges; one bar may
    // then call for the other, so the layout is repeated a few times at most.
    if (layingOutScrollBars)
        return;
    layingOutScrollBars = true;
    for (int pass = 0; pass < 3 && !scrollBarsFollowRanges(); ++pass) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(view, &request);
    }
    layingOutScrollBars = false;
}

bool CellGridImpl::scrollBarsFollowRanges() const
{
    const auto follows = [this](const QScrollBar* bar) {
        // A bar should be visible to the view exactly when its maximum exceeds its minimum.
        return bar->isVisibleTo(view) == (bar->maximum() > bar->minimum());
    };
    return follows(view->verticalScrollBar()) && follows(view->horizontalScrollBar());
}

void CellGridImpl::geometryChanged()
{
    // A size or count change is not part of the snapshot, so the snapshot is invalidated by hand
    // to force a full recompute.
    scrollState.valid = false;
    updateScrollBars();
}

// maxTopRow() reads the rows from one above the last scroll position down to the end,
// rowsInView() those from the top row to the first that no longer fits.
bool CellGridImpl::rowHeightAffectsScrolling(int32_t r) const
{
    // Example: with topRow 1, 20 rows in view and maxTopRow 500, a new height for row 100 changes
    // neither result, while row 15 or row 499 does.
    return !scrollStateCurrent() || r <= topRow + scrollState.rowsInView || r >= scrollState.maxTopRow - 1;
}

void CellGridImpl::repaint()
{
    // paint() clears updatePending; while redraw is off nothing is requested and the flag stays
    // clear.
    if (!redraw || !view || updatePending)
        return;
    updatePending = true;
    view->viewport()->update();
}

void CellGridImpl::checkRow(int32_t r) const
{
    // Row 0, the fixed row, is a valid index here.
    if (r < 0 || r >= store.rows())
        raiseError(errInvalidPropertyArrayIndex, QStringLiteral("Invalid Row value"));
}

void CellGridImpl::checkCol(int32_t c) const
{
    if (c < 0 || c >= store.cols())
        raiseError(errInvalidPropertyArrayIndex, QStringLiteral("Invalid Col value"));
}

CellRange CellGridImpl::selection() const
{
    // Example: Row 5 and RowSel 2 give top 2 and bottom 5, whichever end the user dragged from.
    return {std::min(row, rowSel), std::min(col, colSel), std::max(row, rowSel), std::max(col, colSel)};
}

CellRange CellGridImpl::targetCells() const
{
    return fillStyle == fillRepeat ? selection() : CellRange{row, col, row, col};
}

void CellGridImpl::moveCurrent(int32_t r, int32_t c, bool byUser)
{
    // The same cell again only collapses the selection: no LeaveCell, EnterCell or RowColChange.
    if (r == row && c == col) {
        const bool selectionChanged = rowSel != r || colSel != c;
        rowSel = r;
        colSel = c;
        repaint();
        if (byUser && selectionChanged)
            raise(q->events.SelChange);
        return;
    }
    const uint64_t generation = ++moveGeneration;
    raise(q->events.LeaveCell);
    // A newer generation means a handler moved the cell itself and that move has already raised
    // its own events.
    if (generation != moveGeneration)
        return;
    // A LeaveCell handler may have shrunk the grid under the target.
    checkRow(r);
    checkCol(c);
    // The cell is set before EnterCell, so its handler reads the new position.
    row = rowSel = r;
    col = colSel = c;
    repaint();
    raise(q->events.EnterCell);
    if (generation != moveGeneration)
        return;
    raise(q->events.RowColChange);
    if (generation != moveGeneration)
        return;
    if (byUser)
        raise(q->events.SelChange);
}

void CellGridImpl::extendSelection(int32_t r, int32_t c)
{
    // An unchanged end point raises nothing; otherwise SelChange is raised, since only the user's
    // input calls this.
    if (r == rowSel && c == colSel)
        return;
    rowSel = r;
    colSel = c;
    repaint();
    raise(q->events.SelChange);
}

void CellGridImpl::scrollTo(int32_t top, int32_t left)
{
    top = std::clamp<int32_t>(top, 1, maxTopRow());
    left = std::clamp<int32_t>(left, 1, maxLeftCol());
    if (top == topRow && left == leftCol)
        return;
    topRow = top;
    leftCol = left;
    // The bars are synced before Scroll is raised, so a handler that reads or moves the position
    // finds them current.
    updateScrollBars();
    repaint();
    raise(q->events.Scroll);
}

void CellGridImpl::userScrolled(int32_t top, int32_t left)
{
    scrollTo(top, left);
}

void CellGridImpl::ensureVisible(int32_t r, int32_t c)
{
    int32_t top = topRow;
    if (r >= 1) {
        if (r < topRow) {
            top = r;
        } else {
            // Smallest top row from which row r still ends inside the view.
            const int available = viewportHeight() - rowPx(0);
            const RowOffsets& o = rowOffsets();
            // t is the smallest top row from which row r still ends inside the view, but it is
            // used only when row r now reaches past the bottom edge.
            const int32_t t = std::clamp<int32_t>(o.firstReaching(o.before(r + 1) - available), topRow, r);
            if (rowY(r) + rowPx(r) > viewportHeight())
                top = t;
        }
    }
    int32_t left = leftCol;
    if (c >= 1) {
        if (c < leftCol) {
            left = c;
        } else {
            const int available = viewportWidth() - colPx(0);
            int used = colPx(c);
            int32_t l = c;
            // Same for columns: walk left from c while the previous column still fits, never going
            // past leftCol.
            while (l > leftCol && used + colPx(l - 1) <= available)
                used += colPx(--l);
            if (colX(c) + colPx(c) > viewportWidth())
                left = l;
        }
    }
    scrollTo(top, left);
}

void CellGridImpl::clampCursor()
{
    const int32_t lastRow = store.rows() - 1;
    const int32_t lastCol = store.cols() - 1;
    // Only upper bounds: with 3 rows left, Row 5 becomes 2.
    row = std::min(row, lastRow);
    rowSel = std::min(rowSel, lastRow);
    col = std::min(col, lastCol);
    colSel = std::min(colSel, lastCol);
    // The offsets are invalidated before geometryChanged, so maxTopRow reads the new row count.
    rowsChanged();
    geometryChanged();
    repaint();
}

} // namespace grid
