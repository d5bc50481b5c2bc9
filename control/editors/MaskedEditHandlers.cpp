// MaskEdBox1(Index), the masked edit of every fcMaskedEditBox column: the entry goes into the
// cell at the key-up of every key that edits it (and on Enter for a cell that held text), as
// "" while it shows only its blank appearance. It raises none of the control's events.
#include "control/HalvernGrid.h"
#include "control/editors/GuardedHandler.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

void HalvernGrid::ConnectMaskEvents(editors::MaskedEdit& Element, int16_t Index)
{
    editors::EditorEvents& e = Element.events;
    e.GotFocus = guarded([this, Index] { MaskEdBox1_GotFocus(Index); });
    e.KeyDown = guarded([this, Index](int16_t& keyCode, int16_t& shift) { MaskEdBox1_KeyDown(Index, keyCode, shift); });
    e.KeyPress = guarded([this, Index](int16_t& keyAscii) { MaskEdBox1_KeyPress(Index, keyAscii); });
    e.KeyUp = guarded([this, Index](int16_t& keyCode, int16_t& shift) { MaskEdBox1_KeyUp(Index, keyCode, shift); });
    e.LostFocus = guarded([this, Index] { MaskEdBox1_LostFocus(Index); });
}

// Each focus resets m_MaskBlank, the trimmed look of the empty entry, and places the caret at the
// start.
void HalvernGrid::MaskEdBox1_GotFocus(int16_t Index)
{
    Trap(QStringLiteral("MaskEdBox1_GotFocus"), [&] {
        m_MaskBlank.clear();
        editors::MaskedEdit& element = MaskEdBox1->at(Index);
        if (element.selStart() != 0)
            element.setSelStart(0);
        if (ColumnRecord(m_CurrentCol - 1).cdUseMask) {
            const QString mask = runtime::trim(element.mask());
            // With a mask, a string of spaces as long as the mask is formatted through it; without
            // one, the format text stands in for the blank look.
            m_MaskBlank = runtime::trim(runtime::formatText(QString(mask.size(), QLatin1Char(' ')), mask));
        } else {
            m_MaskBlank = runtime::trim(element.format());
        }
    });
}

// The trimmed formatted text is written, or "" when the column uses a mask and the text equals the
// blank look; an empty m_MaskBlank never counts as blank.
void HalvernGrid::MaskWriteBack(int16_t Index)
{
    const QString value = runtime::trim(MaskEdBox1->at(Index).formattedText());
    const bool blank = !m_MaskBlank.isEmpty() && ColumnRecord(m_CurrentCol - 1).cdUseMask && value == m_MaskBlank;
    WriteCurrentCell(blank ? QString() : value);
}

void HalvernGrid::MaskEdBox1_KeyDown(int16_t Index, int16_t& KeyCode, int16_t& Shift)
{
    Q_UNUSED(Shift);
    Trap(QStringLiteral("MaskEdBox1_KeyDown"), [&] {
        editors::MaskedEdit& element = MaskEdBox1->at(Index);
        m_PendingEditorFocus = kFalse;
        if (KeyCode == keys::vkEscape) {
            EscRestore(element);
        } else if (KeyCode == keys::vkReturn) {
            // The hide step with the write-back between disabling and sending to the back.
            element.setVisible(false);
            element.setEnabled(false);
            // Only a cell that held text is written, only past row and column 0, and only while
            // this element is the current column's masked edit; the move right and the cleared key
            // code follow in either case.
            if (m_MaskCellHadText && m_CurrentRow > 0 && m_CurrentCol > 0) {
                const ColDataType& column = ColumnRecord(m_CurrentCol - 1);
                if (column.cdControlIndex == Index && column.cdControlType == fcMaskedEditBox)
                    MaskWriteBack(Index);
            }
            element.zOrder(1);
            IncrementCell(1, 0);
            KeyCode = 0;
        } else {
            // Left and Right leave only with the caret at an edge of the text; Up and Down always
            // leave.
            LeaveByCaretKey(element, KeyCode, element.selStart(), element.text());
        }
    });
}

void HalvernGrid::MaskEdBox1_KeyPress(int16_t Index, int16_t& KeyAscii)
{
    Q_UNUSED(Index);
    // Enter's character is dropped, because key-down has already moved on.
    if (KeyAscii == keys::vkReturn)
        KeyAscii = 0;
}

void HalvernGrid::MaskEdBox1_KeyUp(int16_t Index, int16_t& KeyCode, int16_t& Shift)
{
    Q_UNUSED(Shift);
    Trap(QStringLiteral("MaskEdBox1_KeyUp"), [&] {
        // Row or column 0 and function keys write nothing, so only editing keys write back: the
        // key-up of Tab (9) or F1 (112) is skipped, while a digit's is written.
        if (m_CurrentRow <= 0 || m_CurrentCol <= 0 || IsFunctionKey(KeyCode))
            return;
        const ColDataType& column = ColumnRecord(m_CurrentCol - 1);
        if (column.cdControlIndex == Index && column.cdControlType == fcMaskedEditBox)
            MaskWriteBack(Index);
    });
}

void HalvernGrid::MaskEdBox1_LostFocus(int16_t Index)
{
    Q_UNUSED(Index);
    // Unlike the date picker, the steps of the focus loss are not skipped one by one on failure.
    Trap(QStringLiteral("MaskEdBox1_LostFocus"), [&] { EditorFocusLoss(false); });
}

VBool HalvernGrid::IsFunctionKey(int16_t KeyCode)
{
    // If the test fails, the result stays kFalse and the key is treated as an editing key.
    VBool result = kFalse;
    Trap(QStringLiteral("IsFunctionKey"), [&] {
        // Tab, Clear, Enter, Shift to Caps Lock, Esc, Page Up to Insert, Help, F1 to F16, Num Lock.
        const bool function = KeyCode == 9 || KeyCode == 12 || KeyCode == 13 || (KeyCode >= 16 && KeyCode <= 20) ||
                              KeyCode == 27 || (KeyCode >= 33 && KeyCode <= 45) || KeyCode == 47 ||
                              (KeyCode >= 112 && KeyCode <= 127) || KeyCode == 144;
        result = automation::toVBool(function);
    });
    return result;
}

} // namespace HalvernGridCtl
