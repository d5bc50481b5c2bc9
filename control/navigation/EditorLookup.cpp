// Which editor a column has, whether a column can take one, and serving the focus and hide
// requests for the current column's editor.
#include "control/HalvernGrid.h"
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

forms::ContainedControl* HalvernGrid::GetColControl(int32_t Col)
{
    forms::ContainedControl* editor = nullptr;
    Trap(QStringLiteral("GetColControl"), [&] {
        const ColDataType& column = ColumnRecord(Col - 1);
        switch (column.cdControlType) {
        case fcTextBox: editor = Text1.get(); break;
        case fcCheckBox: editor = Check1.get(); break;
        case fcComboBox: editor = &Combo1->at(column.cdControlIndex); break;
        case fcListBox: editor = &List1->at(column.cdControlIndex); break;
        case fcDatePicker: editor = DTPicker1.get(); break;
        case fcMaskedEditBox: editor = &MaskEdBox1->at(column.cdControlIndex); break;
        case fcRichTextBox: editor = RichTextBox1.get(); break;
        case fcCommandButton: editor = &Command1->at(column.cdControlIndex); break;
        default: break;
        }
    });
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
        const auto showSteps = [](auto& editor) {
            using Editor = std::remove_reference_t<decltype(editor)>;
            if constexpr (std::is_same_v<Editor, editors::CommandButton>) {
                editor.setEnabled(true);
                editor.setVisible(true);
            } else {
                editor.setVisible(true);
                editor.setEnabled(true);
            }
            if constexpr (requires { editor.setSelStart(0); })
                editor.setSelStart(0);
            editor.zOrder(0);
            if (editor.enabled() && editor.visible())
                editor.setFocus();
        };
        // The requested instance serves the pending request (the focus request first); every
        // other instance, and every instance while cells are not tracked, is hidden.
        const auto treat = [&](auto& editor, bool requested) {
            if (!requested || !m_TrackCellEvents) {
                hideSteps(editor);
            } else if (m_PendingEditorFocus) {
                showSteps(editor);
                m_PendingEditorFocus = kFalse;
            } else if (m_PendingEditorHide) {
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

} // namespace HalvernGridCtl
