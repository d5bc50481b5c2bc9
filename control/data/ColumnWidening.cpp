// The automatic column width rule: a column only ever widens, to its text's width.
#include "control/HalvernGrid.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

namespace {
// Clears the cell's edges on both sides, in twips.
constexpr double kAutoWidthMargin = 210;
} // namespace

bool HalvernGrid::WidenColumnToText(int32_t Col, int32_t Rule, QStringView Text)
{
    grid::CellGrid& cells = *MSFlexGrid1;
    const ColDataType& record = ColumnRecord(Col - 1);
    if (cells.colWidth(Col) == 0 || record.cdHidden || record.cdAutoAdjust != Rule)
        return false;
    // Measured in the font the inner grid paints the text in, which need not be the control's
    // own: measured in a smaller one, the text would not fit the width it was given.
    const double wanted = UserControl::TextWidth(runtime::UpperCased(Text), cells.font()) + kAutoWidthMargin;
    if (!(wanted > cells.colWidth(Col)))
        return false;
    cells.setColWidth(Col, runtime::wholeTwips(wanted));
    cells.setRedraw(true);
    cells.refresh();
    return true;
}

} // namespace HalvernGridCtl
