// Drawing of the cell grid: only the cells in view, so the cost follows the view, not the rows.
#include "platform/grid/CellGridImpl.h"
#include "platform/grid/OleColor.h"
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <vector>

namespace grid {

namespace {

// A row or column in view: its index, pixel start and pixel size.
struct Band {
    int32_t index;
    int start;
    int size;
};

Qt::Alignment alignmentFlags(int16_t code, const QString& text)
{
    if (code == alignGeneral) {
        bool number = false;
        text.trimmed().toDouble(&number);
        // Example: " 12.5 " parses as a number and goes right; "abc" goes left.
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > alignRightBottom)
        return Qt::AlignLeft | Qt::AlignVCenter;
    // Within range, code / 3 picks the horizontal and code % 3 the vertical flag, e.g. 5 gives
    // centre and bottom.
    return kHorizontal[code / 3] | kVertical[code % 3];
}

QRect alignedRect(const QRect& area, const QSize& size, Qt::Alignment flags)
{
    int x = area.left();
    if (flags & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    else if (flags & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    int y = area.top();
    if (flags & Qt::AlignVCenter)
        y = area.top() + (area.height() - size.height()) / 2;
    else if (flags & Qt::AlignBottom)
        y = area.bottom() + 1 - size.height();
    return QRect(QPoint(x, y), size);
}

// The fixed band first, then the scrollable ones from the first shown until the view is full.
template <class SizeOf>
std::vector<Band> bandsInView(int32_t first, int32_t count, int extent, SizeOf sizeOf)
{
    std::vector<Band> bands;
    int pos = 0;
    // The fixed band is always first, even with size 0; paint skips such bands.
    bands.push_back({0, 0, sizeOf(0)});
    pos += bands.back().size;
    // The last band taken may reach past the extent, so a partly shown row or column is still
    // drawn.
    for (int32_t i = first; i < count && pos < extent; ++i) {
        const int size = sizeOf(i);
        // A zero-size band adds nothing and is not listed.
        if (size > 0)
            bands.push_back({i, pos, size});
        pos += size;
    }
    return bands;
}

} // namespace

void CellGridImpl::paint(QPainter& painter, const QRect& dirty)
{
    // Cleared first, so any repaint() request made from here on schedules a new paint.
    updatePending = false;
    const int width = viewportWidth();
    const int height = viewportHeight();
    // Filled first, so the space past the last row or column shows backColorBkg.
    painter.fillRect(QRect(0, 0, width, height), colorFromOle(backColorBkg));
    painter.setFont(qfont);

    const auto rowBands = bandsInView(topRow, store.rows(), height, [this](int32_t r) { return rowPx(r); });
    const auto colBands = bandsInView(leftCol, store.cols(), width, [this](int32_t c) { return colPx(c); });

    const QPalette& palette = QGuiApplication::palette();
    const QColor lineColor(0xC0, 0xC0, 0xC0);
    const QColor fixedLineColor = palette.color(QPalette::Shadow);
    const QColor textColor = colorFromOle(sysWindowText);
    const QColor fixedTextColor = colorFromOle(sysButtonText);
    const CellRange sel = selection();
    // A one-cell selection is never highlighted.
    const bool multiCell = sel.top != sel.bottom || sel.left != sel.right;
    const bool enabled = view && view->isEnabled();

    stats = {};
    for (const Band& rb : rowBands) {
        if (rb.size <= 0)
            continue;
        if (rb.index >= 1) {
            // firstRow and lastRow are set before the dirty test, so they record every scrollable
            // row in view, not just the rows repainted.
            if (stats.firstRow < 0)
                stats.firstRow = rb.index;
            stats.lastRow = rb.index;
        }
        for (const Band& cb : colBands) {
            if (cb.size <= 0)
                continue;
            const QRect cell(cb.start, rb.start, cb.size, rb.size);
            if (!cell.intersects(dirty))
                continue;
            ++stats.cellsPainted;
            const bool fixed = rb.index < 1 || cb.index < 1;
            const bool highlighted = !fixed && multiCell && sel.contains(rb.index, cb.index) &&
                                     !(rb.index == row && cb.index == col);
            QColor background;
            if (fixed)
                background = colorFromOle(backColorFixed);
            else if (highlighted)
                background = colorFromOle(sysHighlight);
            else if (const uint32_t own = store.backColor(rb.index, cb.index))
                background = colorFromOle(own);
            else
                background = colorFromOle(backColor);
            const int line = gridLineWidth;
            const QRect inner = cell.adjusted(0, 0, -line, -line);
            painter.fillRect(cell, fixed ? fixedLineColor : lineColor);
            // The whole cell is filled with the line colour, then the inner rectangle with the
            // background, leaving gridLineWidth pixels of line on the right and bottom.
            painter.fillRect(inner, background);

            if (const CellPicture* picture = store.picture(rb.index, cb.index); picture && !picture->pixmap.isNull()) {
                // The logical size keeps a high-density pixmap from drawing larger than it
                // appears.
                const QSize size = picture->pixmap.deviceIndependentSize().toSize();
                painter.save();
                // Clipped to the inner rectangle so a large picture leaves the grid lines alone.
                painter.setClipRect(inner);
                painter.drawPixmap(alignedRect(inner, size, alignmentFlags(picture->alignment, {})), picture->pixmap);
                painter.restore();
            }
            if (const QStringView stored = store.text(rb.index, cb.index); !stored.isEmpty()) {
                // fromRawData makes no copy; the string only borrows the store's text for this one
                // draw.
                const QString text = QString::fromRawData(reinterpret_cast<const QChar*>(stored.utf16()), stored.size());
                QColor pen = highlighted ? colorFromOle(sysHighlightText) : (fixed ? fixedTextColor : textColor);
                // A disabled grid draws all text in the palette's disabled colour, highlighted
                // cells included.
                if (!enabled)
                    pen = palette.color(QPalette::Disabled, QPalette::Text);
                painter.setPen(pen);
                painter.drawText(inner.adjusted(2, 0, -2, 0),
                                 alignmentFlags(store.colAlignment(cb.index), text) | Qt::TextSingleLine, text);
            }
        }
    }

    if (focusRect != focusNone && row >= 1 && col >= 1) {
        const QRect cell(colX(col), rowY(row), colPx(col), rowPx(row));
        // A current cell scrolled under or beyond the fixed row and column gets no frame.
        if (cell.intersects(QRect(colPx(0), rowPx(0), width, height))) {
            // Inset past the grid line, so the frame lies inside the cell's background.
            const QRect frame = cell.adjusted(0, 0, -gridLineWidth - 1, -gridLineWidth - 1);
            QPen pen(textColor);
            pen.setWidth(focusRect == focusHeavy ? 2 : 1);
            pen.setStyle(focusRect == focusHeavy ? Qt::SolidLine : Qt::DotLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(frame);
        }
    }
}

} // namespace grid
