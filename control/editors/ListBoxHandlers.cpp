// List1(Index), the single-selection list of every fcListBox column: its first selected item
// goes into the cell on every selection change and before Up and Down; Left and Right move on
// and swallow the click that the list's own answer to the key causes. Only its mouse events
// reach the host.
#include "control/HalvernGrid.h"
#include "control/editors/GuardedHandler.h"
#include "platform/editors/ListBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

void HalvernGrid::ConnectListEvents(editors::ListBox& Element, int16_t Index)
{
    editors::EditorEvents& e = Element.events;
    e.Click = guarded([this, Index] { List1_Click(Index); });
    e.KeyDown = guarded([this, Index](int16_t& keyCode, int16_t& shift) { List1_KeyDown(Index, keyCode, shift); });
    e.LostFocus = guarded([this, Index] { List1_LostFocus(Index); });
    e.MouseDown = guarded([this, Index](int16_t& button, int16_t& shift, float& x, float& y) {
        List1_MouseDown(Index, button, shift, x, y);
    });
    e.MouseMove = guarded([this, Index](int16_t& button, int16_t& shift, float& x, float& y) {
        List1_MouseMove(Index, button, shift, x, y);
    });
    e.MouseUp = guarded([this, Index](int16_t& button, int16_t& shift, float& x, float& y) {
        List1_MouseUp(Index, button, shift, x, y);
    });
}

bool HalvernGrid::FirstSelectedItem(int16_t Index, QString& Item)
{
    const editors::ListBox& element = List1->at(Index);
    const int32_t count = element.listCount();
    for (int32_t i = 0; i < count; ++i) {
        if (element.selected(i)) {
            Item = runtime::trim(element.list(i));
            return true;
        }
    }
    return false;
}

void HalvernGrid::List1_Click(int16_t Index)
{
    Trap(QStringLiteral("List1_Click"), [&] {
        if (m_SkipListClick) {
            m_SkipListClick = kFalse;
            return;
        }
        QString item;
        if (ColumnRecord(m_CurrentCol - 1).cdControlIndex == Index && FirstSelectedItem(Index, item))
            WriteThrough(fcListBox, item);
    });
}

void HalvernGrid::List1_KeyDown(int16_t Index, int16_t& KeyCode, int16_t& Shift)
{
    Q_UNUSED(Shift);
    Trap(QStringLiteral("List1_KeyDown"), [&] {
        editors::ListBox& element = List1->at(Index);
        QString item;
        m_PendingEditorFocus = kFalse;
        m_SkipListClick = kFalse;
        switch (KeyCode) {
        case keys::vkEscape:
            EscRestore(element);
            break;
        case keys::vkReturn:
            // Elsewhere the selection is in the cell already; the last cell is written here.
            if (m_CurrentCol == m_Cols - 1 && m_CurrentRow == m_Rows - 1 && m_Rows > 0 && FirstSelectedItem(Index, item))
                WriteCurrentCell(item);
            LeaveEditor(element, 1, 0);
            break;
        case keys::vkLeft:
        case keys::vkRight:
            LeaveByKey(element, KeyCode);
            // Set after the move, so that the next cell's own loading clicks are written.
            m_SkipListClick = kTrue;
            break;
        case keys::vkUp:
        case keys::vkDown:
            if (m_Rows > 0 && FirstSelectedItem(Index, item))
                WriteCurrentCell(item);
            break;
        default:
            break;
        }
    });
}

void HalvernGrid::List1_LostFocus(int16_t Index)
{
    Q_UNUSED(Index);
    Trap(QStringLiteral("List1_LostFocus"), [&] { EditorFocusLoss(false); });
}

void HalvernGrid::List1_MouseDown(int16_t, int16_t& Button, int16_t& Shift, float& x, float& y)
{
    RaiseMouseDown(Button, Shift, x, y);
}

void HalvernGrid::List1_MouseMove(int16_t, int16_t& Button, int16_t& Shift, float& x, float& y)
{
    RaiseMouseMove(Button, Shift, x, y);
}

void HalvernGrid::List1_MouseUp(int16_t, int16_t& Button, int16_t& Shift, float& x, float& y)
{
    RaiseMouseUp(Button, Shift, x, y);
}

} // namespace HalvernGridCtl
