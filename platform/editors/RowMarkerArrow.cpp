#include "platform/editors/Image.h"
#include <QPainter>
#include <QPolygon>

namespace editors {

QPixmap rowMarkerArrow()
{
    QPixmap arrow(13, 13);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    // A solid triangle: flat side at column 4, point at column 9, centred on row 6.
    painter.drawPolygon(QPolygon({QPoint(4, 2), QPoint(9, 6), QPoint(4, 10)}));
    return arrow;
}

} // namespace editors
