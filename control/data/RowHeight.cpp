// Row heights, the editor font size derived from them, and how many rows fit in view.
#include "control/HalvernGrid.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Screen.h"

#include <limits>

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

namespace {
// Row arithmetic is 32-bit: a result outside that range is an Overflow, not a wrap.
int32_t checkedLong(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        runtime::raiseError(runtime::errOverflow);
    return int32_t(value);
}
} // namespace

void HalvernGrid::RowHeight(float Height, VBool ScaleFont, VBool IncludeHeader)
{
    Trap(QStringLiteral("RowHeightProperty"), [&] {
        if (!(Height > 0))
            return;
        grid::CellGrid& cells = *MSFlexGrid1;
        // A height the grid cannot hold fails before it is kept: otherwise every later load or
        // Add would fail on it too.
        const int32_t twips = runtime::wholeTwips(Height);
        m_RowHeight = Height;
        if (ScaleFont) {
            const int32_t twipsPerPixel = runtime::toLong(runtime::twipsPerPixelY());
            if (twipsPerPixel == 0)
                runtime::raiseError(runtime::errDivisionByZero);
            const int32_t pixels = runtime::toLong(m_RowHeight) / twipsPerPixel;
            const double size = (pixels - 1.3) / 2;
            cells.font()->setSize(size);
            UserControl::Font()->setSize(size); // the control's own font, which TextWidth measures with
            cells.refresh();
        }
        if (IncludeHeader) {
            cells.setRowHeight(0, twips);
            m_HeaderRowHeight = m_RowHeight;
        }
        // Existing data rows keep their heights; rows added or loaded later take m_RowHeight.
        cells.setRowHeightMin(twips);
        if (m_Cols > 1) {
            for (int32_t col = 1; col <= m_Cols - 1; ++col)
                WidenColumnToText(col, faHeader, ColumnRecord(col - 1).cdColName);
        }
        GetVisibleRows();
    });
}

float HalvernGrid::GetRowHeight(int32_t Row)
{
    float value = 0;
    Trap(QStringLiteral("RowHeightProperty"), [&] {
        if (m_Rows > 0 && Row >= 0 && Row < m_Rows)
            value = Row == 0 ? m_HeaderRowHeight : m_RowHeight;
    });
    return value;
}

void HalvernGrid::GetVisibleRows()
{
    Trap(QStringLiteral("GetVisibleRows"), [&] {
        grid::CellGrid& cells = *MSFlexGrid1;
        const float gridHeight = float(cells.height());
        const double available = (double(gridHeight) - m_DefaultRowHeight) - runtime::toLong(cells.rowHeight(0));
        const int32_t lines = 2 * int32_t(cells.gridLineWidth());
        if (lines < std::numeric_limits<int16_t>::min() || lines > std::numeric_limits<int16_t>::max())
            runtime::raiseError(runtime::errOverflow);
        const float rowPitch = float(lines) + m_RowHeight;
        if (rowPitch == 0)
            runtime::raiseError(available == 0 ? runtime::errOverflow : runtime::errDivisionByZero);
        m_VisibleRows = checkedLong(int64_t(runtime::toLong(available / rowPitch)) - 1);
    });
}

VBool HalvernGrid::VisibleArea()
{
    VBool scrolled = kFalse;
    Trap(QStringLiteral("VisibleArea"), [&] {
        grid::CellGrid& cells = *MSFlexGrid1;
        const int32_t top = cells.topRow();
        if (checkedLong(int64_t(m_Rows) - top + 2) < m_VisibleRows)
            return; // every row fits below the current top row
        const int32_t newTop = checkedLong(int64_t(m_Rows) - m_VisibleRows + 1);
        if (!(newTop > 0 && newTop < m_Rows))
            return;
        if (m_SavedTopRow == 0 || m_SavedTopRow > newTop)
            m_SavedTopRow = checkedLong(int64_t(top) - 1);
        cells.setTopRow(newTop);
        cells.refresh();
        scrolled = kTrue;
    });
    return scrolled;
}

} // namespace HalvernGridCtl
