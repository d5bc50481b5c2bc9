// Cell entry: lays the current column's editor over the cell, sizes its font from the row
// height, loads the cell's text the way the editor kind needs, keeps the text in Tag as the
// undo copy, shows and focuses the editor, and tells the host.
#include "control/HalvernGrid.h"
#include "platform/runtime/RuntimeError.h"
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
#include <QScopedValueRollback>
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

template <typename T = forms::ContainedControl>
T& editorAs(forms::ContainedControl* editor)
{
    if (!editor)
        runtime::raiseError(runtime::errObjectNotSet);
    T* typed = dynamic_cast<T*>(editor);
    if (!typed)
        runtime::raiseError(runtime::errTypeMismatch);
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

// Reading the cell rectangle may scroll the grid, and loading an editor raises its change
// events; a host handler of those may set Cols (replacing the column records), rebuild the
// columns (unloading editors) or move the cursor (entering another cell inside this entry).
// So the column record and the editor are looked up again at each use, and once another cell
// or editor has taken over, this entry ends quietly: the nested one has done the work.
void HalvernGrid::MSFlexGrid1_EnterCell()
{
    struct Superseded {};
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
            const int32_t row = m_CurrentRow;
            const int32_t col = m_CurrentCol;
            if (ColumnRecord(col - 1).cdHidden || g.colWidth(col) == 0 || ColumnRecord(col - 1).cdControlType == fcNil)
                return;
            // The cell comes into view now, so that the scroll's handler (which hides the
            // editors and asks for them to stay hidden) runs before this cell's requests are
            // set; during the placement below, whose reads of the cell's place would scroll it,
            // it would leave its hide request behind the shown editor, for the cell events to
            // serve.
            g.bringCurrentCellIntoView();
            if (m_CurrentRow != row || m_CurrentCol != col)
                return; // a Scroll handler of the host moved on: that entry did the work

            m_PendingEditorFocus = kTrue;
            m_PendingEditorHide = kFalse;
            m_ButtonUsed = kFalse;
            m_ActiveEditor = GetColControl(col);
            const forms::ContainedControl* const loaded = m_ActiveEditor;
            const QString kind = kindName(m_ActiveEditor);
            using editors::EditorBase;

            const auto check = [&] {
                if (m_CurrentRow != row || m_CurrentCol != col || m_ActiveEditor != loaded)
                    throw Superseded{};
            };
            const auto column = [&]() -> const ColDataType& {
                check();
                return ColumnRecord(col - 1);
            };
            const auto active = [&] {
                check();
                return m_ActiveEditor;
            };
            const auto TM = [&] {
                check();
                return g.textMatrix(row, col);
            };
            const auto twips = [&](double value) {
                check();
                return double(runtime::wholeTwips(value));
            };
            const auto cellLeft = [&] { return twips(g.cellLeft()); };
            const auto cellTop = [&] { return twips(g.cellTop()); };
            const auto cellWidth = [&] { return twips(g.cellWidth()); };
            const auto cellHeight = [&] { return twips(g.cellHeight()); };

            const int32_t px = runtime::wholeTwips(m_RowHeight) / runtime::toLong(runtime::twipsPerPixelY());
            const double fontSize = kind == QLatin1String("COMBOBOX") ? (px - 2) / 2.0
                                    : kind == QLatin1String("LISTBOX") ? (px + 1.5) / 2.0
                                                                       : (px - 1.5) / 2.0;
            const QString fontName = g.font()->name();
            const uint32_t backColor = g.backColor();
            const auto font = [&](EditorBase& e) {
                e.setFontName(fontName);
                e.setFontSize(fontSize);
            };

            try {
                // Placement: the drop-down kinds keep their own height.
                if (kind == QLatin1String("COMBOBOX") || kind == QLatin1String("LISTBOX")) {
                    font(editorAs<EditorBase>(active()));
                    const double top = cellTop();
                    editorAs(active()).setTop(top);
                    const double left = cellLeft();
                    editorAs(active()).setLeft(left);
                    const double width = cellWidth();
                    editorAs(active()).setWidth(width);
                    editorAs<EditorBase>(active()).setBackColor(backColor);
                } else if (kind == QLatin1String("DTPICKER")) {
                    editors::DatePicker& e = *DTPicker1; // the one picker, never unloaded
                    e.setFontName(fontName);
                    e.setTop(cellTop());
                    e.setLeft(cellLeft());
                    e.setWidth(cellWidth());
                    e.setFontSize(fontSize);
                    e.setCalendarBackColor(backColor);
                    e.setFormatKind(editors::DatePicker::Custom);
                    ApplyDateFormatToPicker();
                } else {
                    const double left = cellLeft();
                    const double top = cellTop();
                    const double width = cellWidth();
                    const double height = cellHeight() - int16_t(2 * g.gridLineWidth());
                    editorAs(active()).move(left, top, width, height);
                }

                // Loading.
                if (kind == QLatin1String("CHECKBOX")) {
                    editors::CheckBox& e = *Check1;
                    const QString t = runtime::trim(TM());
                    e.setValue(runtime::upperCase(runtime::trim(TM())) == QLatin1String("TRUE")
                                   ? editors::CheckBox::Checked
                                   : editors::CheckBox::Unchecked);
                    font(e);
                    e.setBackColor(backColor);
                    if (const auto a = editorAlignment(g.colAlignment(col), 0))
                        e.setAlignment(*a);
                    check();
                    g.setTextMatrix(row, col, t);
                } else if (kind == QLatin1String("MASKEDBOX")) {
                    const auto e = [&]() -> editors::MaskedEdit& { return editorAs<editors::MaskedEdit>(active()); };
                    e().setPromptInclude(false);
                    QString kept;
                    if (column().cdUseMask) {
                        const QString saved = e().mask();
                        e().setMask(QString());
                        e().setFormat(QString());
                        e().setText(QString());
                        QString t = runtime::trim(TM());
                        kept = t;
                        FormatStr(t, saved);
                        m_MaskCellHadText = automation::toVBool(!t.isEmpty());
                        e().setText(t);
                        e().setMask(saved);
                    } else {
                        const QString saved = e().format();
                        e().setMask(QString());
                        e().setFormat(QString());
                        e().setText(QString());
                        const QString t = runtime::trim(TM());
                        kept = t;
                        m_MaskCellHadText = automation::toVBool(!t.isEmpty());
                        e().setFormat(saved);
                        e().setText(t);
                    }
                    e().setPromptInclude(true);
                    font(e());
                    const int16_t maxLength = runtime::toInteger(column().cdMaxLength);
                    e().setMaxLength(maxLength);
                    e().setBackColor(backColor);
                    e().setSelStart(0);
                    check();
                    g.setTextMatrix(row, col, kept);
                } else if (kind == QLatin1String("TEXTBOX")) {
                    editors::TextBox& e = *Text1;
                    e.setMaxLength(column().cdMaxLength);
                    e.setText(TM());
                    font(e);
                    if (const auto a = editorAlignment(g.colAlignment(col), 2))
                        e.setAlignment(*a);
                    e.setBackColor(backColor);
                } else if (kind == QLatin1String("DTPICKER")) {
                    LoadPickerFromCell(TM());
                } else if (kind == QLatin1String("RICHTEXTBOX")) {
                    editors::RichTextBox& e = *RichTextBox1;
                    e.setText(TM());
                    font(e);
                    e.setMaxLength(column().cdMaxLength);
                    e.setSelStart(0);
                    e.setBackColor(backColor);
                } else if (kind == QLatin1String("LISTBOX")) {
                    const auto e = [&]() -> editors::ListBox& { return editorAs<editors::ListBox>(active()); };
                    const int32_t count = e().listCount();
                    if (count > 0) {
                        for (int32_t i = 0; i < count; ++i)
                            e().setSelected(i, runtime::upperCase(runtime::trim(e().list(i))) ==
                                                   runtime::upperCase(runtime::trim(TM())));
                    } else {
                        e().setText(QString());
                    }
                } else if (kind == QLatin1String("COMBOBOX")) {
                    editorAs<editors::ComboBox>(active()).setText(TM());
                } else if (kind == QLatin1String("COMMANDBUTTON")) {
                    font(editorAs<editors::CommandButton>(active()));
                }

                // Show, with the cell's text as it stands after loading as the undo copy.
                const QString undo = TM();
                editorAs(active()).setTag(undo);
                editorAs(active()).setEnabled(true);
                editorAs(active()).setVisible(true);
                ResetCaret(editorAs(active())); // also when the editor kept the focus and so hears of no focus gain
                editorAs(active()).zOrder(0);
                if (editorAs(active()).visible() && editorAs(active()).enabled()) {
                    // Taking the focus runs the previous editor's validation and focus-loss step;
                    // what they leave for the cell they lost must not hide this one's editor.
                    const QScopedValueRollback taking(m_EditorTakingFocus, m_ActiveEditor);
                    editorAs(active()).setFocus();
                }
                if (editorAs(active()).hasFocus())
                    m_PendingEditorFocus = kFalse; // met: no focus loss may serve it again
            } catch (const Superseded&) {
            }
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
