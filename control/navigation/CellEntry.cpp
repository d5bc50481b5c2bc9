// Cell entry: lays the current column's editor over the cell, sizes its font from the row
// height, loads the cell's text the way the editor kind needs, keeps the text in Tag as the
// undo copy, shows and focuses the editor, and tells the host.
#include "control/HalvernGrid.h"
#include "platform/automation/RuntimeError.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/DatePicker.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Text.h"
#include <optional>

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

namespace {

// The editor's kind as the trimmed, upper-cased run-time type name ("NOTHING" without one).
QString kindName(const forms::ContainedControl* editor)
{
    return editor ? runtime::upperCase(runtime::trim(editor->typeName())) : QStringLiteral("NOTHING");
}

template <typename T>
T& editorAs(forms::ContainedControl* editor)
{
    if (!editor)
        automation::raiseError(automation::errObjectNotSet);
    T* typed = dynamic_cast<T*>(editor);
    if (!typed)
        automation::raiseError(automation::errTypeMismatch);
    return *typed;
}

// The grid's column alignment as the editor's code; nullopt leaves the editor's alignment.
std::optional<int16_t> editorAlignment(int16_t columnAlignment, int16_t centre)
{
    switch (columnAlignment) {
    case grid::alignLeftCenter: return int16_t(0);
    case grid::alignRightCenter: return int16_t(1);
    case grid::alignCenterCenter: return centre;
    default: return std::nullopt;
    }
}

} // namespace

void HalvernGrid::MSFlexGrid1_EnterCell()
{
    Trap(
        QStringLiteral("MSFlexGrid1_EnterCell"),
        [&] {
            grid::CellGrid& g = *MSFlexGrid1;
            m_CurrentRow = g.row();
            m_CurrentCol = g.col();
            if (m_SavedTopRow > 0 && m_CurrentRow == m_Rows - 2 && m_CurrentCol == m_Cols - 1) {
                g.setTopRow(m_SavedTopRow);
                m_SavedTopRow = 0;
            }
            if (m_ClickOutsideCells || !m_TrackCellEvents)
                return;
            g.refresh();
            if (m_Rows <= 0 || m_Cols <= 0 || m_CurrentRow <= 0 || m_CurrentCol <= 0 || m_DataCols <= 0)
                return;
            const ColDataType& column = ColumnRecord(m_CurrentCol - 1);
            if (column.cdHidden || g.colWidth(m_CurrentCol) == 0 || column.cdControlType == fcNil)
                return;

            m_PendingEditorFocus = kTrue;
            m_PendingEditorHide = kFalse;
            m_ButtonUsed = kFalse;
            m_ActiveEditor = GetColControl(m_CurrentCol);
            forms::ContainedControl* const editor = m_ActiveEditor;
            const QString kind = kindName(editor);

            const int32_t px = runtime::wholeTwips(m_RowHeight) / runtime::toLong(runtime::twipsPerPixelY());
            const double fontSize = kind == QLatin1String("COMBOBOX") ? (px - 2) / 2.0
                                    : kind == QLatin1String("LISTBOX") ? (px + 1.5) / 2.0
                                                                       : (px - 1.5) / 2.0;
            const QString fontName = g.font()->name();
            const uint32_t backColor = g.backColor();
            const auto cellLeft = [&] { return double(runtime::wholeTwips(g.cellLeft())); };
            const auto cellTop = [&] { return double(runtime::wholeTwips(g.cellTop())); };
            const auto cellWidth = [&] { return double(runtime::wholeTwips(g.cellWidth())); };
            const auto cellHeight = [&] { return double(runtime::wholeTwips(g.cellHeight())); };
            const auto TM = [&] { return g.textMatrix(m_CurrentRow, m_CurrentCol); };
            const auto font = [&](editors::EditorBase& e) {
                e.setFontName(fontName);
                e.setFontSize(fontSize);
            };

            // Placement: the drop-down kinds keep their own height.
            if (kind == QLatin1String("COMBOBOX") || kind == QLatin1String("LISTBOX")) {
                auto& e = editorAs<editors::EditorBase>(editor);
                font(e);
                e.setTop(cellTop());
                e.setLeft(cellLeft());
                e.setWidth(cellWidth());
                e.setBackColor(backColor);
            } else if (kind == QLatin1String("DTPICKER")) {
                auto& e = editorAs<editors::DatePicker>(editor);
                e.setFontName(fontName);
                e.setTop(cellTop());
                e.setLeft(cellLeft());
                e.setWidth(cellWidth());
                e.setFontSize(fontSize);
                e.setCalendarBackColor(backColor);
                e.setFormatKind(editors::DatePicker::Custom);
                ApplyDateFormatToPicker();
            } else {
                auto& e = editorAs<forms::ContainedControl>(editor);
                e.move(cellLeft(), cellTop(), cellWidth(), cellHeight() - int16_t(2 * g.gridLineWidth()));
            }

            // Loading.
            if (kind == QLatin1String("CHECKBOX")) {
                auto& e = editorAs<editors::CheckBox>(editor);
                const QString t = runtime::trim(TM());
                e.setValue(runtime::upperCase(runtime::trim(TM())) == QLatin1String("TRUE") ? editors::CheckBox::Checked
                                                                                             : editors::CheckBox::Unchecked);
                font(e);
                e.setBackColor(backColor);
                if (const auto a = editorAlignment(g.colAlignment(m_CurrentCol), 0))
                    e.setAlignment(*a);
                g.setTextMatrix(m_CurrentRow, m_CurrentCol, t);
            } else if (kind == QLatin1String("MASKEDBOX")) {
                auto& e = editorAs<editors::MaskedEdit>(editor);
                e.setPromptInclude(false);
                QString kept;
                if (column.cdUseMask) {
                    const QString saved = e.mask();
                    e.setMask(QString());
                    e.setFormat(QString());
                    e.setText(QString());
                    QString t = runtime::trim(TM());
                    kept = t;
                    FormatStr(t, saved);
                    m_MaskCellHadText = automation::toVBool(!t.isEmpty());
                    e.setText(t);
                    e.setMask(saved);
                } else {
                    const QString saved = e.format();
                    e.setMask(QString());
                    e.setFormat(QString());
                    e.setText(QString());
                    const QString t = runtime::trim(TM());
                    kept = t;
                    m_MaskCellHadText = automation::toVBool(!t.isEmpty());
                    e.setFormat(saved);
                    e.setText(t);
                }
                e.setPromptInclude(true);
                font(e);
                e.setMaxLength(runtime::toInteger(column.cdMaxLength));
                e.setBackColor(backColor);
                e.setSelStart(0);
                g.setTextMatrix(m_CurrentRow, m_CurrentCol, kept);
            } else if (kind == QLatin1String("TEXTBOX")) {
                auto& e = editorAs<editors::TextBox>(editor);
                e.setMaxLength(column.cdMaxLength);
                e.setText(TM());
                font(e);
                if (const auto a = editorAlignment(g.colAlignment(m_CurrentCol), 2))
                    e.setAlignment(*a);
                e.setBackColor(backColor);
            } else if (kind == QLatin1String("DTPICKER")) {
                auto& e = editorAs<editors::DatePicker>(editor);
                if (!runtime::trim(TM()).isEmpty() && runtime::isDate(TM()))
                    e.setValue(TM());
                else
                    e.setValue(runtime::today());
            } else if (kind == QLatin1String("RICHTEXTBOX")) {
                auto& e = editorAs<editors::RichTextBox>(editor);
                e.setText(TM());
                font(e);
                e.setMaxLength(column.cdMaxLength);
                e.setSelStart(0);
                e.setBackColor(backColor);
            } else if (kind == QLatin1String("LISTBOX")) {
                auto& e = editorAs<editors::ListBox>(editor);
                const int32_t count = e.listCount();
                if (count > 0) {
                    for (int32_t i = 0; i < count; ++i)
                        e.setSelected(i, runtime::upperCase(runtime::trim(e.list(i))) ==
                                             runtime::upperCase(runtime::trim(TM())));
                } else {
                    e.setText(QString());
                }
            } else if (kind == QLatin1String("COMBOBOX")) {
                editorAs<editors::ComboBox>(editor).setText(TM());
            } else if (kind == QLatin1String("COMMANDBUTTON")) {
                font(editorAs<editors::CommandButton>(editor));
            }

            // Show, with the cell's text as it stands after loading as the undo copy.
            forms::ContainedControl& e = editorAs<forms::ContainedControl>(editor);
            e.setTag(TM());
            e.setEnabled(true);
            e.setVisible(true);
            ResetCaret(e); // also when the editor kept the focus and so hears of no focus gain
            e.zOrder(0);
            if (e.visible() && e.enabled())
                e.setFocus();
            if (e.hasFocus())
                m_PendingEditorFocus = kFalse; // met: no focus loss may serve it again
        },
        [&] { RaiseEnterCell(); });
}

void HalvernGrid::FormatStr(QString& CellText, const QString& EditMask)
{
    QString work = CellText;
    Trap(
        QStringLiteral("FormatStr"),
        [&] {
            const QString mask = runtime::trim(EditMask);
            if (CellText.isEmpty() || mask.isEmpty())
                return;
            const int lenText = int(CellText.size());
            const int lenMask = int(mask.size());
            QString literals = runtime::formatText(QString(lenMask, QLatin1Char(' ')), mask);
            literals.remove(QLatin1Char(' '));
            if (literals.isEmpty())
                return;
            for (const QChar literal : literals)
                work.remove(literal);
            const int removed = lenText - int(work.size());
            if (runtime::trim(work).isEmpty())
                return;
            if (lenText > lenMask) {
                work = CellText.left(lenText - lenMask) + work;
            } else if (lenText < lenMask && removed > 0) {
                work = QString(lenMask - lenText, QLatin1Char(' ')) + work;
            } else if (lenText < lenMask) {
                const int n = lenMask - int(runtime::formatText(CellText, mask).size());
                if (n > 0)
                    work = QString(n, QLatin1Char(' ')) + work;
            }
        },
        [&] { CellText = work; });
}

} // namespace HalvernGridCtl
