// The automatic column width rule: a column only ever widens, to its text's width.
#include "control/HalvernGrid.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Text.h"

#include <QVarLengthArray>
#include <algorithm>

namespace HalvernGridCtl {

namespace {
// Clears the cell's edges on both sides, in twips.
constexpr double kAutoWidthMargin = 210;

// A text upper-cased as runtime::upperCase does it; an ASCII text (as most loaded cells are)
// on the stack, so that widening a column over every loaded cell makes no string per cell.
class UpperCased {
public:
    explicit UpperCased(QStringView text)
    {
        if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            other_ = runtime::upperCase(text);
            view_ = other_;
            return;
        }
        ascii_.resize(text.size());
        std::transform(text.begin(), text.end(), ascii_.begin(), [](QChar c) {
            const char16_t u = c.unicode();
            return u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u;
        });
        view_ = QStringView(ascii_.data(), ascii_.size());
    }
    UpperCased(const UpperCased&) = delete;
    UpperCased& operator=(const UpperCased&) = delete;
    operator QStringView() const { return view_; }

private:
    QVarLengthArray<char16_t, 256> ascii_;
    QString other_;
    QStringView view_;
};
} // namespace

bool HalvernGrid::WidenColumnToText(int32_t Col, int32_t Rule, QStringView Text)
{
    grid::CellGrid& cells = *MSFlexGrid1;
    const ColDataType& record = ColumnRecord(Col - 1);
    if (cells.colWidth(Col) == 0 || record.cdHidden || record.cdAutoAdjust != Rule)
        return false;
    // Measured in the font the inner grid paints the text in, which need not be the control's
    // own: measured in a smaller one, the text would not fit the width it was given.
    const double wanted = UserControl::TextWidth(UpperCased(Text), cells.font()) + kAutoWidthMargin;
    if (!(wanted > cells.colWidth(Col)))
        return false;
    cells.setColWidth(Col, runtime::wholeTwips(wanted));
    cells.setRedraw(true);
    cells.refresh();
    return true;
}

} // namespace HalvernGridCtl
