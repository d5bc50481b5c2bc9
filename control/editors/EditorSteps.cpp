// The steps that every in-cell editor shares: writing its value into the current cell, the
// hide step, the Esc restore, the moves to a neighbouring cell and the focus-loss step.
#include "control/HalvernGrid.h"
#include "control/shell/IgnoreErrors.h"
#include "platform/forms/ContainedControl.h"
#include "platform/forms/KeyCodes.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

void HalvernGrid::ConnectEditorEvents()
{
    ConnectTextEvents();
    ConnectRichTextEvents();
    ConnectCheckEvents();
    ConnectDatePickerEvents();
}

void HalvernGrid::WriteThrough(int32_t Kind, const QString& Value)
{
    if (m_Rows > 0 && m_Cols > 0 && ColumnRecord(m_CurrentCol - 1).cdControlType == Kind)
        WriteCurrentCell(Value);
}

void HalvernGrid::WriteCurrentCell(const QString& Value)
{
    // Typed text never widens a column: the grid is written directly, not through TextMatrix.
    MSFlexGrid1->setTextMatrix(m_CurrentRow, m_CurrentCol, Value);
}

void HalvernGrid::HideEditor(forms::ContainedControl& Editor)
{
    Editor.setVisible(false);
    Editor.setEnabled(false);
    Editor.zOrder(1);
}

void HalvernGrid::EscRestore(forms::ContainedControl& Editor)
{
    if (m_Rows > 0)
        WriteCurrentCell(runtime::trim(Editor.tag()));
    HideEditor(Editor);
    m_PendingEditorHide = automation::kTrue;
}

void HalvernGrid::RestoreCell(forms::ContainedControl& Editor, const QString& CellText, bool RequestHideAfter)
{
    WriteCurrentCell(CellText);
    HideEditor(Editor);
    if (RequestHideAfter)
        m_PendingEditorHide = automation::kTrue;
}

void HalvernGrid::LeaveEditor(forms::ContainedControl& Editor, int16_t ColStep, int16_t RowStep)
{
    HideEditor(Editor);
    IncrementCell(ColStep, RowStep);
}

bool HalvernGrid::LeaveByKey(forms::ContainedControl& Editor, int16_t KeyCode)
{
    switch (KeyCode) {
    case keys::vkReturn:
    case keys::vkRight:
        LeaveEditor(Editor, 1, 0);
        return true;
    case keys::vkLeft:
        LeaveEditor(Editor, -1, 0);
        return true;
    case keys::vkUp:
        LeaveEditor(Editor, 0, -1);
        return true;
    case keys::vkDown:
        LeaveEditor(Editor, 0, 1);
        return true;
    default:
        return false;
    }
}

bool HalvernGrid::LeaveByCaretKey(forms::ContainedControl& Editor, int16_t KeyCode, int32_t SelStart, const QString& Text)
{
    // Left and Right move the caret until it stands at an edge of the text.
    if (KeyCode == keys::vkLeft && SelStart != 0)
        return false;
    if (KeyCode == keys::vkRight && SelStart != runtime::trim(Text).size())
        return false;
    return LeaveByKey(Editor, KeyCode);
}

void HalvernGrid::EditorFocusLoss(bool SkipFailingSteps)
{
    int32_t kind = fcNil;
    int16_t element = 0;
    const auto step = [SkipFailingSteps](auto&& body) {
        if (SkipFailingSteps)
            IgnoreErrors(body);
        else
            body();
    };
    step([&] { kind = ColumnRecord(m_CurrentCol - 1).cdControlType; });
    step([&] {
        if (IsArrayControl(m_CurrentCol))
            element = ColumnRecord(m_CurrentCol - 1).cdControlIndex;
    });
    step([&] { SetObjVisible(kind, element); });
}

} // namespace HalvernGridCtl
