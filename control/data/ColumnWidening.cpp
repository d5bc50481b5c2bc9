// The automatic column width rule: a column only ever widens, to its text's width.
#include "control/HalvernGrid.h"
#include "control/data/NarrowTexts.h"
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
    const double width = cells.colWidth(Col);
    if (width == 0 || record.cdHidden || record.cdAutoAdjust != Rule)
        return false;
    // Measured in the font the inner grid paints the text in, which need not be the control's
    // own: measured in a smaller one, the text would not fit the width it was given. A text
    // known not to widen the column at this width in this measure is not measured again.
    const automation::ComPtr<automation::Font>& font = cells.font();
    if (!narrowTexts_)
        narrowTexts_ = std::make_unique<NarrowTextCache>();
    std::vector<NarrowTexts>& columns = narrowTexts_->columns;
    if (size_t(Col) >= columns.size())
        columns.resize(size_t(Col) + 1);
    NarrowTexts& narrow = columns[size_t(Col)];
    TextMeasureKey& measure = narrowTexts_->measure;
    const NarrowTexts::Scale scale{width, measure.id(font)};
    if (narrow.contains(Text, scale, [&] { return measure.digitsShareWidth(font); }))
        return false;
    const double wanted = UserControl::TextWidth(runtime::UpperCased(Text), font) + kAutoWidthMargin;
    if (!(wanted > width)) {
        narrow.add(Text, scale);
        return false;
    }
    cells.setColWidth(Col, runtime::wholeTwips(wanted));
    cells.setRedraw(true);
    cells.refresh();
    return true;
}

} // namespace HalvernGridCtl
