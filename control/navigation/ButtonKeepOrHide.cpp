// When the button editor loses the focus, the flags that the grid's click, scroll, selection
// and the keyboard advance left decide whether the button comes back over its cell or hides.
#include "control/HalvernGrid.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

// The steps of this file that read and write the control's state.
struct HalvernGrid::ButtonSteps {

    // The first decision row that holds sets the requests; a row that keeps a request leaves it.
    static void decide(HalvernGrid& c, bool isButton, bool last, bool bothScroll)
    {
        const auto requests = [&](VBool focus, VBool hide) {
            c.m_PendingEditorFocus = focus;
            c.m_PendingEditorHide = hide;
        };
        const auto showAgain = [&] { requests(kTrue, kTrue); };
        if (!isButton) {
            requests(kFalse, kTrue);
        } else if (c.m_ButtonUsed) {
            // the click or key already left its requests
        } else if (!last) {
            if (c.m_RowsBeyondView) {
                showAgain();
                c.m_RowsBeyondView = kFalse;
            } else if (c.m_ScrolledWhileEditing && c.m_GridClicked && c.m_RowSelChanged) {
                showAgain();
                c.m_RowSelChanged = kFalse;
            } else if (c.m_ScrolledWhileEditing && c.m_GridClicked) {
                showAgain();
                c.m_GridClicked = kFalse;
                c.m_ScrolledWhileEditing = kFalse;
            } else if (c.m_MovedDown) {
                showAgain();
                c.m_MovedDown = kFalse;
            } else {
                requests(kFalse, kTrue);
            }
        } else if (!bothScroll) {
            if (c.m_MovedDown) {
                showAgain();
                c.m_MovedDown = kFalse;
            } else {
                requests(kFalse, kTrue);
            }
        } else if (c.m_RowSelChanged) {
            showAgain();
        } else if (c.m_ReshowOnLastRow) {
            showAgain();
            c.m_ReshowOnLastRow = kFalse;
        } else if (c.m_LeaveCol != c.m_CurrentCol) {
            if (c.m_MovedDown) {
                showAgain();
                c.m_MovedDown = kFalse;
            } else {
                requests(kFalse, kTrue);
            }
        } else if (c.m_PrevMarkerRow < c.m_CurrentRow) {
            if (c.m_MovedDown)
                showAgain();
            else
                c.m_PendingEditorHide = kFalse;
            c.m_PrevMarkerRow = c.m_CurrentRow;
        } else {
            c.m_PendingEditorHide = kTrue;
        }
    }
};

void HalvernGrid::Command1_LostFocus(int16_t /*Index*/)
{
    Trap(QStringLiteral("Command1_LostFocus"), [&] {
        // The column record is read where it is used: serving the requests moves the focus and
        // raises host events, whose handlers may replace the records.
        const int32_t kind = ColumnRecord(m_CurrentCol - 1).cdControlType;
        const bool isButton = kind == fcCommandButton;
        const bool last = m_CurrentRow == m_Rows - 1;
        const bool bothScroll = isButton && !m_ButtonUsed && last && IsBothScroll();
        ButtonSteps::decide(*this, isButton, last, bothScroll);
        const int16_t element = IsArrayControl(m_CurrentCol) ? ColumnRecord(m_CurrentCol - 1).cdControlIndex : int16_t(0);
        SetObjVisible(kind, element);
        if (isButton && !m_ButtonUsed && m_RowSelChanged) {
            if (last && bothScroll) {
                MSFlexGrid1_EnterCell();
                m_PendingEditorFocus = kTrue;
                if (m_PrevMarkerRow < m_CurrentRow)
                    m_ReshowOnLastRow = kTrue;
            }
            m_RowSelChanged = kFalse;
        }
    });
}

VBool HalvernGrid::IsBothScroll()
{
    VBool both = kFalse;
    Trap(QStringLiteral("IsBothScroll"), [&] {
        grid::CellGrid& g = *MSFlexGrid1;
        const auto line = [&] { return g.gridLineWidth(); };
        const float height = float((double(line()) + double(m_RowHeight)) * double(m_Rows) +
                                   (double(runtime::wholeTwips(g.rowHeight(0))) + int16_t(2 * line())));
        float width = float(int16_t(2 * line()));
        for (int32_t i = 0; i < m_Cols; ++i)
            width = float(double(width) + runtime::wholeTwips(g.colWidth(i)) + line());
        both = automation::toVBool(height >= m_ScaleHeight && width >= m_ScaleWidth);
    });
    return both;
}

} // namespace HalvernGridCtl
