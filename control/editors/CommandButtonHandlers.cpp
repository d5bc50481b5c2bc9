// Command1(Index), the button of every fcCommandButton column: a click, Enter or Space tells
// the host which button was pressed and asks whether to advance; Esc puts the cell's entry
// text back. Whether the button stays shown when it loses the focus is decided by
// Command1_LostFocus.
#include "control/HalvernGrid.h"
#include "control/editors/GuardedHandler.h"
#include "platform/editors/CommandButton.h"
#include "platform/forms/KeyCodes.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

void HalvernGrid::ConnectCommandEvents(editors::CommandButton& Element, int16_t Index)
{
    editors::EditorEvents& e = Element.events;
    e.Click = guarded([this, Index] { Command1_Click(Index); });
    e.KeyDown = guarded([this, Index](int16_t& keyCode, int16_t& shift) { Command1_KeyDown(Index, keyCode, shift); });
    e.LostFocus = guarded([this, Index] { Command1_LostFocus(Index); });
    e.MouseDown = guarded([this, Index](int16_t& button, int16_t& shift, float& x, float& y) {
        Command1_MouseDown(Index, button, shift, x, y);
    });
    e.MouseMove = guarded([this, Index](int16_t& button, int16_t& shift, float& x, float& y) {
        Command1_MouseMove(Index, button, shift, x, y);
    });
    e.MouseUp = guarded([this, Index](int16_t& button, int16_t& shift, float& x, float& y) {
        Command1_MouseUp(Index, button, shift, x, y);
    });
}

void HalvernGrid::Command1_Click(int16_t Index)
{
    Trap(QStringLiteral("Command1_Click"), [&] {
        m_ButtonUsed = kTrue;
        m_PendingEditorHide = kTrue;
        m_PendingEditorFocus = kFalse;
        RaiseButtonClick(Index);
        VBool use = kFalse;
        RaiseUseAdvanceToNextCell(use);
        // The button goes as every editor's Enter leaves: hidden first, so that its focus loss
        // serves the hide request above, not the advance's request for the next cell.
        if (use)
            LeaveEditor(Command1->at(Index), 1, 0);
    });
}

void HalvernGrid::Command1_KeyDown(int16_t Index, int16_t& KeyCode, int16_t& Shift)
{
    Q_UNUSED(Shift);
    Trap(QStringLiteral("Command1_KeyDown"), [&] {
        m_ButtonUsed = kTrue;
        m_PendingEditorHide = kTrue;
        m_PendingEditorFocus = kFalse;
        switch (KeyCode) {
        case keys::vkEscape:
            EscRestore(Command1->at(Index));
            break;
        case keys::vkSpace:
            if (Command1->at(Index).isCommandKey())
                break; // Alt+Space is the window's command, no press
            [[fallthrough]];
        case keys::vkReturn:
            Command1_Click(Index);
            KeyCode = 0; // pressed once here; the button must not press itself again
            break;
        default:
            break;
        }
    });
}

void HalvernGrid::Command1_MouseDown(int16_t, int16_t& Button, int16_t& Shift, float& x, float& y)
{
    RaiseMouseDown(Button, Shift, x, y);
}

void HalvernGrid::Command1_MouseMove(int16_t, int16_t& Button, int16_t& Shift, float& x, float& y)
{
    RaiseMouseMove(Button, Shift, x, y);
}

void HalvernGrid::Command1_MouseUp(int16_t, int16_t& Button, int16_t& Shift, float& x, float& y)
{
    RaiseMouseUp(Button, Shift, x, y);
}

} // namespace HalvernGridCtl
