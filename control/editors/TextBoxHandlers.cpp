// Text1, the single-line text box of every fcTextBox column: typed text goes into the cell on
// every change, Esc puts the undo copy back, Enter and the arrow keys move on, and its key,
// double-click and validation events reach the host.
#include "control/HalvernGrid.h"
#include "control/editors/GuardedHandler.h"
#include "platform/editors/TextBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

void HalvernGrid::ConnectTextEvents()
{
    editors::EditorEvents& e = Text1->events;
    e.Change = guarded([this] { Text1_Change(); });
    e.DblClick = guarded([this] { Text1_DblClick(); });
    e.GotFocus = guarded([this] { Text1_GotFocus(); });
    e.KeyDown = guarded([this](int16_t& keyCode, int16_t& shift) { Text1_KeyDown(keyCode, shift); });
    e.KeyPress = guarded([this](int16_t& keyAscii) { Text1_KeyPress(keyAscii); });
    e.KeyUp = guarded([this](int16_t& keyCode, int16_t& shift) { Text1_KeyUp(keyCode, shift); });
    e.LostFocus = guarded([this] { Text1_LostFocus(); });
    e.Validate = guarded([this](bool& cancel) {
        VBool Cancel = automation::toVBool(cancel);
        Text1_Validate(Cancel);
        cancel = Cancel != 0;
    });
}

void HalvernGrid::Text1_Change()
{
    Trap(
        QStringLiteral("Text1_Change"), [&] { WriteThrough(fcTextBox, runtime::trim(Text1->text())); },
        [&] { RaiseEditorChange(); });
}

void HalvernGrid::Text1_DblClick() { RaiseDblClick(); }

void HalvernGrid::Text1_GotFocus()
{
    Trap(QStringLiteral("Text1_GotFocus"), [&] {
        if (Text1->selStart() != 0)
            Text1->setSelStart(0);
        m_PendingEditorFocus = automation::kFalse;
    });
}

void HalvernGrid::Text1_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    Trap(
        QStringLiteral("Text1_KeyDown"),
        [&] {
            m_PendingEditorFocus = automation::kFalse;
            if (KeyCode == keys::vkEscape)
                EscRestore(*Text1);
            else
                LeaveByCaretKey(*Text1, KeyCode, Text1->selStart(), Text1->text());
        },
        [&] { RaiseKeyDown(KeyCode, Shift); });
}

void HalvernGrid::Text1_KeyPress(int16_t& KeyAscii)
{
    // Esc and Enter have done their work at key-down; the host and the box see no character.
    if (KeyAscii == keys::vkEscape || KeyAscii == keys::vkReturn)
        KeyAscii = 0;
    RaiseKeyPress(KeyAscii);
}

void HalvernGrid::Text1_KeyUp(int16_t& KeyCode, int16_t& Shift) { RaiseKeyUp(KeyCode, Shift); }

void HalvernGrid::Text1_LostFocus() { EditorFocusLoss(true); }

void HalvernGrid::Text1_Validate(VBool& Cancel) { RaiseEditorValidate(Cancel); }

} // namespace HalvernGridCtl
