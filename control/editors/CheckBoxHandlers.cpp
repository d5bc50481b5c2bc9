// Check1, the check box of every fcCheckBox column: its value goes into the cell as "True" or
// "False" on every change, every key and every validation leave a hide request, all four
// arrow keys move on, and only its mouse events reach the host.
#include "control/HalvernGrid.h"
#include "control/editors/GuardedHandler.h"
#include "platform/editors/CheckBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

void HalvernGrid::ConnectCheckEvents()
{
    editors::EditorEvents& e = Check1->events;
    e.Click = guarded([this] { Check1_Click(); });
    e.KeyDown = guarded([this](int16_t& keyCode, int16_t& shift) { Check1_KeyDown(keyCode, shift); });
    e.LostFocus = guarded([this] { Check1_LostFocus(); });
    e.MouseDown = guarded([this](int16_t& button, int16_t& shift, float& x, float& y) { Check1_MouseDown(button, shift, x, y); });
    e.MouseMove = guarded([this](int16_t& button, int16_t& shift, float& x, float& y) { Check1_MouseMove(button, shift, x, y); });
    e.MouseUp = guarded([this](int16_t& button, int16_t& shift, float& x, float& y) { Check1_MouseUp(button, shift, x, y); });
    e.Validate = guarded([this](bool& cancel) {
        VBool Cancel = automation::toVBool(cancel);
        Check1_Validate(Cancel);
        cancel = Cancel != 0;
    });
}

QString HalvernGrid::CheckValueText()
{
    return Check1->value() == editors::CheckBox::Checked ? QStringLiteral("True") : QStringLiteral("False");
}

void HalvernGrid::Check1_Click()
{
    Trap(QStringLiteral("Check1_Click"), [&] { WriteThrough(fcCheckBox, CheckValueText()); });
}

void HalvernGrid::Check1_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    Q_UNUSED(Shift);
    Trap(QStringLiteral("Check1_KeyDown"), [&] {
        m_PendingEditorHide = kTrue;
        m_PendingEditorFocus = kFalse;
        if (KeyCode == keys::vkEscape) {
            // The box keeps its own value; the next cell entry loads it again. The hide request
            // left above stays for the focus loss of the hide step to serve.
            RestoreCell(*Check1, runtime::trim(Check1->tag()), false);
            return;
        }
        if (KeyCode == keys::vkReturn)
            WriteCurrentCell(CheckValueText());
        LeaveByKey(*Check1, KeyCode); // Enter and all four arrow keys move on
    });
}

void HalvernGrid::Check1_LostFocus()
{
    Trap(QStringLiteral("Check1_LostFocus"), [&] { EditorFocusLoss(false); });
}

void HalvernGrid::Check1_MouseDown(int16_t& Button, int16_t& Shift, float& x, float& y) { RaiseMouseDown(Button, Shift, x, y); }
void HalvernGrid::Check1_MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y) { RaiseMouseMove(Button, Shift, x, y); }
void HalvernGrid::Check1_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y) { RaiseMouseUp(Button, Shift, x, y); }

void HalvernGrid::Check1_Validate(VBool& Cancel)
{
    Q_UNUSED(Cancel);
    m_PendingEditorHide = kTrue;
    m_PendingEditorFocus = kFalse;
}

} // namespace HalvernGridCtl
