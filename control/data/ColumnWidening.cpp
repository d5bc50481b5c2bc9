// The automatic column width rule: a column only ever widens, to its text's width.
#include "control/HalvernGrid.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

namespace {
// Clears the cell's edges on both sides, in twips.
constexpr double kAutoWidthMargin = 210;

// Text upper-cased as runtime::upperCase does it. A load measures every cell of its
// content-widened columns, so an ASCII text (most are) is upper-cased into a buffer kept
// across calls instead of a new string each time.
const QString& upperCased(QStringView text)
{
    thread_local QString buffer;
    buffer.resize(text.size());
    QChar* out = buffer.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            buffer = runtime::upperCase(text.toString());
            return buffer;
        }
        out[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c);
    }
    return buffer;
}
} // namespace

bool HalvernGrid::WidenColumnToText(int32_t Col, int32_t Rule, QStringView Text)
{
    grid::CellGrid& cells = *MSFlexGrid1;
    const ColDataType& record = ColumnRecord(Col - 1);
    if (cells.colWidth(Col) == 0 || record.cdHidden || record.cdAutoAdjust != Rule)
        return false;
    const double wanted = UserControl::TextWidth(upperCased(Text)) + kAutoWidthMargin;
    if (!(wanted > cells.colWidth(Col)))
        return false;
    cells.setColWidth(Col, runtime::wholeTwips(wanted));
    cells.setRedraw(true);
    cells.refresh();
    return true;
}

} // namespace HalvernGridCtl
