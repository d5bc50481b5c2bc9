// RichTextBox1, the multi-line box of every fcRichTextBox column: as Text1, but Ctrl+Enter
// adds a line break, the moving keys are taken from the box, and only key press and key-up
// reach the host.
#include "control/HalvernGrid.h"
#include "control/editors/GuardedHandler.h"
#include "platform/editors/RichTextBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

void HalvernGrid::ConnectRichTextEvents()
{
    editors::EditorEvents& e = RichTextBox1->events;
    e.Change = guarded([this] { RichTextBox1_Change(); });
    e.GotFocus = guarded([this] { RichTextBox1_GotFocus(); });
    e.KeyDown = guarded([this](int16_t& keyCode, int16_t& shift) { RichTextBox1_KeyDown(keyCode, shift); });
    e.KeyPress = guarded([this](int16_t& keyAscii) { RichTextBox1_KeyPress(keyAscii); });
    e.KeyUp = guarded([this](int16_t& keyCode, int16_t& shift) { RichTextBox1_KeyUp(keyCode, shift); });
    e.LostFocus = guarded([this] { RichTextBox1_LostFocus(); });
}

void HalvernGrid::RichTextBox1_Change()
{
    Trap(
        QStringLiteral("RichTextBox1_Change"), [&] { WriteThrough(fcRichTextBox, runtime::trim(RichTextBox1->text())); },
        [&] { RaiseEditorChange(); });
}

void HalvernGrid::RichTextBox1_GotFocus()
{
    Trap(QStringLiteral("RichTextBox1_GotFocus"), [&] {
        if (RichTextBox1->selStart() != 0)
            RichTextBox1->setSelStart(0);
    });
}

void HalvernGrid::RichTextBox1_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    Trap(QStringLiteral("RichTextBox1_KeyDown"), [&] {
        m_PendingEditorFocus = automation::kFalse;
        if (KeyCode == keys::vkEscape) {
            EscRestore(*RichTextBox1);
        } else if (KeyCode == keys::vkReturn && Shift == keys::shiftCtrl) {
            // The line break is the user's typing: it goes in only where the length limit has
            // room for both its characters.
            const QString lineBreak = RichTextBox1->fittedAtEnd(QStringLiteral("\r\n"));
            if (!lineBreak.isEmpty()) {
                RichTextBox1->setText(RichTextBox1->text() + lineBreak);
                RichTextBox1->setSelStart(RichTextBox1->text().size());
            }
            KeyCode = 0;
        } else if (LeaveByCaretKey(*RichTextBox1, KeyCode, RichTextBox1->selStart(), RichTextBox1->text())) {
            KeyCode = 0;
        }
    });
}

void HalvernGrid::RichTextBox1_KeyPress(int16_t& KeyAscii) { RaiseKeyPress(KeyAscii); }

void HalvernGrid::RichTextBox1_KeyUp(int16_t& KeyCode, int16_t& Shift) { RaiseKeyUp(KeyCode, Shift); }

void HalvernGrid::RichTextBox1_LostFocus() { EditorFocusLoss(true); }

} // namespace HalvernGridCtl
