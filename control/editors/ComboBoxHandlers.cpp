// Combo1(Index), the editable combo of every fcComboBox column: its trimmed text goes into the
// cell after every keystroke and choice; Left and Right move on only at every second press, so
// that the first one moves the caret. No event reaches the host.
#include "control/HalvernGrid.h"
#include "control/editors/GuardedHandler.h"
#include "platform/editors/ComboBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

void HalvernGrid::ConnectComboEvents(editors::ComboBox& Element, int16_t Index)
{
    editors::EditorEvents& e = Element.events;
    e.Change = guarded([this, Index] { Combo1_Change(Index); });
    e.Click = guarded([this, Index] { Combo1_Click(Index); });
    e.KeyDown = guarded([this, Index](int16_t& keyCode, int16_t& shift) { Combo1_KeyDown(Index, keyCode, shift); });
    e.LostFocus = guarded([this, Index] { Combo1_LostFocus(Index); });
}

void HalvernGrid::Combo1_Change(int16_t Index) { Combo1_Click(Index); }

void HalvernGrid::Combo1_Click(int16_t Index)
{
    Trap(QStringLiteral("Combo1_Click"), [&] {
        // Only the current column's own instance writes: the others change while columns are built.
        if (ColumnRecord(m_CurrentCol - 1).cdControlIndex == Index)
            WriteThrough(fcComboBox, runtime::trim(Combo1->at(Index).text()));
    });
}

void HalvernGrid::Combo1_KeyDown(int16_t Index, int16_t& KeyCode, int16_t& Shift)
{
    Q_UNUSED(Shift);
    Trap(QStringLiteral("Combo1_KeyDown"), [&] {
        editors::ComboBox& element = Combo1->at(Index);
        m_PendingEditorFocus = automation::kFalse;
        switch (KeyCode) {
        case keys::vkEscape:
            RestoreCell(element, runtime::trim(element.tag()));
            break;
        case keys::vkReturn:
            LeaveEditor(element, 1, 0);
            break;
        case keys::vkLeft:
        case keys::vkRight:
            if (m_ComboArrowCount % 2 != 0)
                LeaveByKey(element, KeyCode);
            // Counted after the move: a focus loss during it has already reset the count.
            m_ComboArrowCount = runtime::toLong(double(m_ComboArrowCount) + 1);
            break;
        default:
            // The text as it stands before the combo handles the key; a new choice writes again.
            WriteCurrentCell(runtime::trim(element.text()));
            break;
        }
    });
}

void HalvernGrid::Combo1_LostFocus(int16_t Index)
{
    Q_UNUSED(Index);
    Trap(QStringLiteral("Combo1_LostFocus"), [&] {
        m_ComboArrowCount = 0;
        EditorFocusLoss(false);
    });
}

} // namespace HalvernGridCtl
