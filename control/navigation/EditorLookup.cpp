// Which editor a column has, whether a column can take one, and serving the focus and hide
// requests for the current column's editor.
#include "control/HalvernGrid.h"
#include "control/shell/IgnoreErrors.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/DatePicker.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include <type_traits>

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

forms::ContainedControl* HalvernGrid::EditorOfColumn(const ColDataType& Column)
{
    switch (Column.cdControlType) {
    case fcTextBox: return Text1.get();
    case fcCheckBox: return Check1.get();
    case fcComboBox: return &Combo1->at(Column.cdControlIndex);
    case fcListBox: return &List1->at(Column.cdControlIndex);
    case fcDatePicker: return DTPicker1.get();
    case fcMaskedEditBox: return &MaskEdBox1->at(Column.cdControlIndex);
    case fcRichTextBox: return RichTextBox1.get();
    case fcCommandButton: return &Command1->at(Column.cdControlIndex);
    default: return nullptr;
    }
}

forms::ContainedControl* HalvernGrid::GetColControl(int32_t Col)
{
    forms::ContainedControl* editor = nullptr;
    Trap(QStringLiteral("GetColControl"), [&] { editor = EditorOfColumn(ColumnRecord(Col - 1)); });
    return editor;
}

VBool HalvernGrid::IsArrayControl(int32_t Col)
{
    VBool perColumn = kFalse;
    Trap(QStringLiteral("IsArrayControl"), [&] {
        if (!(m_Rows > 1 && m_Cols > 1 && Col > 0 && Col < m_Cols && m_DataCols > 0))
            return;
        const int32_t kind = ColumnRecord(Col - 1).cdControlType;
        perColumn = automation::toVBool(kind == fcComboBox || kind == fcCommandButton || kind == fcListBox ||
                                        kind == fcMaskedEditBox);
    });
    return perColumn;
}

VBool HalvernGrid::IsColEditable(int32_t Col)
{
    VBool editable = kTrue;
    Trap(QStringLiteral("IsColEditable"), [&] {
        if (!(m_Rows > 1 && m_Cols > 1 && Col > 0 && Col < m_Cols && m_DataCols > 0))
            return;
        const bool zeroWidth = runtime::wholeTwips(MSFlexGrid1->colWidth(Col)) == 0;
        const ColDataType& column = ColumnRecord(Col - 1);
        editable = automation::toVBool(!(zeroWidth || column.cdControlType == fcNil || column.cdHidden));
    });
    return editable;
}

void HalvernGrid::SetObjVisible(int32_t ControlType, int16_t Index)
{
    Trap(QStringLiteral("SetObjVisible"), [&] {
        const auto hideSteps = [](forms::ContainedControl& editor) {
            editor.zOrder(1);
            editor.setVisible(false);
            editor.setEnabled(false);
        };
        // A focus loss towards another control of the form serves the request but leaves the
        // focus where the user sent it.
        const bool focusOutside = FocusIsOutside();
        const auto showSteps = [focusOutside](auto& editor) {
            using Editor = std::remove_reference_t<decltype(editor)>;
            if constexpr (std::is_same_v<Editor, editors::CommandButton>) {
                editor.setEnabled(true);
                editor.setVisible(true);
            } else {
                editor.setVisible(true);
                editor.setEnabled(true);
            }
            ResetCaret(editor);
            editor.zOrder(0);
            if (editor.enabled() && editor.visible() && !focusOutside)
                editor.setFocus();
        };
        // The requested instance serves the pending request (the focus request first); every
        // other instance, and every instance while cells are not tracked, is hidden.
        // The editor that cell entry is giving the focus to is not hidden: the hide request then
        // comes from the previous editor's validation or keep-or-hide decision, which that focus
        // move runs, and is for the cell the cursor left. It is spent all the same.
        const auto treat = [&](auto& editor, bool requested) {
            if (!requested || !m_TrackCellEvents) {
                hideSteps(editor);
            } else if (m_PendingEditorFocus) {
                showSteps(editor);
                m_PendingEditorFocus = kFalse;
            } else if (m_PendingEditorHide) {
                if (&editor != m_EditorTakingFocus)
                    hideSteps(editor);
                m_PendingEditorHide = kFalse;
            }
        };
        const auto treatArray = [&](const auto& array, int32_t kind) {
            const int count = array.count();
            for (int i = 0; i < count; ++i)
                treat(array.at(i), ControlType == kind && i == Index);
        };
        treat(*Text1, ControlType == fcTextBox);
        treat(*Check1, ControlType == fcCheckBox);
        treatArray(*Combo1, fcComboBox);
        treatArray(*List1, fcListBox);
        treat(*DTPicker1, ControlType == fcDatePicker);
        treatArray(*MaskEdBox1, fcMaskedEditBox);
        treat(*RichTextBox1, ControlType == fcRichTextBox);
        treatArray(*Command1, fcCommandButton);
    });
}

void HalvernGrid::ResetCaret(forms::ContainedControl& Editor)
{
    if (auto* text = dynamic_cast<editors::TextBox*>(&Editor))
        text->setSelStart(0);
    else if (auto* masked = dynamic_cast<editors::MaskedEdit*>(&Editor))
        masked->setSelStart(0);
    else if (auto* rich = dynamic_cast<editors::RichTextBox*>(&Editor))
        rich->setSelStart(0);
}

bool HalvernGrid::CurrentEditorHasFocus()
{
    bool focused = false;
    IgnoreErrors([&] {
        if (m_CurrentCol < 1 || m_CurrentCol > int32_t(m_ColDataTypes.size()))
            return;
        const forms::ContainedControl* editor = EditorOfColumn(ColumnRecord(m_CurrentCol - 1));
        focused = editor && editor->hasFocus();
    });
    return focused;
}

} // namespace HalvernGridCtl
