#pragma once
// HalvernGrid: the data-entry grid control. The inner grid MSFlexGrid1 is the display and the
// cell store; over the current cell the control lays the column's in-cell editor. Hosts reach
// the control through its dispatch interface _HalvernGrid and receive its events through the
// connection point of __HalvernGrid.
//
// The class is split by subsystem: control/shell (lifecycle, error trap, row painting, column
// model, editor instances, dispatch), control/data (cell properties, row height, aggregates,
// recordset loading, row operations), control/navigation (grid event handlers, editor lookup and
// placement, keyboard advance) and control/editors (the editors' handlers). Every procedure keeps
// the name hosts and maintainers know it by.
#include "control/shell/ColDataType.h"
#include "control/shell/GridPropertyPages.h"
#include "control/shell/HalvernGridDual.h"
#include "control/shell/HalvernGridIds.h"
#include "platform/automation/ComObject.h"
#include "platform/automation/DispatchTable.h"
#include "platform/automation/Events.h"
#include "platform/automation/Font.h"
#include "platform/automation/Variant.h"
#include "platform/editors/ControlArray.h"
#include "platform/forms/UserControl.h"
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace grid { class CellGrid; }
namespace editors {
class TextBox;
class RichTextBox;
class CheckBox;
class ComboBox;
class ListBox;
class DatePicker;
class MaskedEdit;
class CommandButton;
class Image;
class EditorBase;
}
namespace forms { class ContainedControl; }
namespace ado { class Recordset; class Connection; }

namespace HalvernGridCtl {

using automation::VBool;
using automation::HResult;

struct NarrowTextCache; // control/data/NarrowTexts.h

class HalvernGrid final
    : public automation::ComObject<automation::Dispatch, automation::ConnectionPointContainer>,
      public forms::UserControl {
public:
    // What a host may touch: construction, the automation entry points and the members of the
    // dispatch interface _HalvernGrid. Everything below `private:` is the control's own.
    HalvernGrid();
    ~HalvernGrid() override;

    // ---- Dispatch and events (control/shell/DispatchInterface.cpp) ----
    HResult getIdOfName(const QString& name, automation::DispId& id) override;
    HResult invoke(automation::DispId id, automation::InvokeKind kind, automation::Args& args,
                   automation::Variant* result, automation::ExceptionInfo* exception) override;
    HResult findConnectionPoint(const automation::Guid& eventIid, automation::ConnectionPoint** point) override;

    // ---- Public members: control shell and column model ----
    int32_t Cols();
    void setCols(int32_t lngCnt);
    void setColWidth(int32_t Col, float ColWidth);
    void setCreateColumnDataType(int32_t Col, const QString& ColName, int32_t ControlType,
                                 const QString& ControlSettingString, VBool Hide, int32_t Alignment,
                                 int32_t FieldLength, int32_t AutoAdjust, VBool UseMask);
    QString ColumnHeader(int32_t Col);
    void BuildGridColumns();
    VBool RaiseError();
    void setRaiseError(VBool RaiseErr);
    VBool ShowErrMessage();
    void setShowErrMessage(VBool Show);
    automation::ComPtr<automation::Font> Font();
    void setFont(const automation::ComPtr<automation::Font>& New_Font);
    VBool Enabled();
    void setEnabled(VBool New_Enabled);

    // ---- Public members: grid data and operations ----
    int32_t Row();
    void setRow(int32_t Row);
    int32_t Rows();
    int32_t Col();
    void setCol(int32_t Col);
    automation::Variant hWnd();
    QString TextMatrix(int32_t Row, int32_t Col);
    void setTextMatrix(int32_t Row, int32_t Col, const QString& Text);
    VBool AllowAddNew();
    void setAllowAddNew(VBool AddNew);
    void setDateFormat(const QString& strFormat);
    void setBackColor(int16_t Index, int32_t Color);
    void RowHeight(float Height, VBool ScaleFont, VBool IncludeHeader);
    float GetRowHeight(int32_t Row);
    QString Minimum(int32_t Col, int32_t DataType, VBool& Success);
    QString Maximum(int32_t Col, int32_t DataType, VBool& Success);
    double Summation(int32_t Col, VBool& Success);
    void setDataSource(automation::Variant& rsRec, automation::Variant& cnnObj);
    int32_t SearchCol(int32_t Col, const QString& strSearch);
    void Add(int32_t Row, int32_t Count = 1);
    void Delete(int32_t Row);
    void Clear();

protected:
    void* queryOther(const automation::Guid& iid) override;

private:
    // Tests look at the control's internal state through this one view (tests/control/support).
    friend struct GridInternals;

    // ---- Early-bound _HalvernGrid and the property pages (control/shell/DualInterface.cpp,
    // GridPropertyPages.cpp): parts of the control sharing its reference count, handed out
    // by queryOther. The dispatch handlers call every member through dual().
    GridDualInterface& dual() { return dual_; }
    GridDualInterface dual_{*this};
    GridPropertyPages pages_{*this};

    // ---- Dispatch table (control/shell/DispatchInterface.cpp) ----
    static const automation::DispatchTable<HalvernGrid>& dispatchTable();
    // Each subsystem adds the members it implements to the one table.
    static void addShellMembers(automation::DispatchTable<HalvernGrid>& table);
    static void addDataMembers(automation::DispatchTable<HalvernGrid>& table);
    static void addRowOperationMembers(automation::DispatchTable<HalvernGrid>& table);

    // ---- Error trap (control/shell/ErrorTrap.cpp) ----
    // Runs body under the control's trap: a run-time failure ends body, is reported under
    // reportName while ShowErrMessage is on and is always raised as ErrInfo; closing (the
    // procedure's ending, e.g. raising its event) runs after body on both paths. A failure
    // in closing goes back to the caller.
    void Trap(const QString& reportName, const std::function<void()>& body,
              const std::function<void()>& closing = {});
    // The same trap for a procedure that works on a host's data connection: the report lists
    // the connection's ADO errors, and ErrInfo is raised once per ADO error when it has any.
    // connection is asked only after a failure (it may return nullptr).
    void TrapWithConnection(const QString& reportName, const std::function<ado::Connection*()>& connection,
                            const std::function<void()>& body, const std::function<void()>& closing = {});

    // ---- Events of __HalvernGrid (control/shell/RaiseEvents.cpp), raised synchronously ----
    void RaiseCompare(int32_t Row1, int32_t Row2, int16_t& Cmp);
    void RaiseAdvanceToNextCell(VBool& Cancel);
    void RaiseExitFocus(VBool& Cancel);
    void RaiseMouseDown(int16_t& Button, int16_t& Shift, float& x, float& y);
    void RaiseMouseMove(int16_t& Button, int16_t& Shift, float& x, float& y);
    void RaiseMouseUp(int16_t& Button, int16_t& Shift, float& x, float& y);
    void RaiseClick();
    void RaiseDblClick();
    void RaiseKeyUp(int16_t& KeyCode, int16_t& Shift);
    void RaiseKeyDown(int16_t& KeyCode, int16_t& Shift);
    void RaiseKeyPress(int16_t& KeyAscii);
    void RaiseRowColChange();
    void RaiseScroll();
    void RaiseSelChange();
    void RaiseLeaveCell();
    void RaiseEnterCell();
    void RaiseEditorValidate(VBool& Cancel);
    void RaiseEditorChange();
    void RaiseDateBoxCloseUp();
    void RaiseDateBoxDropDown();
    void RaiseFormat(QString& CallbackField, QString& FormattedString);
    void RaiseDatePickerCallbackKeyDown(int16_t KeyCode, int16_t Shift, const QString& CallbackField, double& CallbackDate);
    void RaiseButtonClick(int16_t ButtonIndex);
    void RaiseUseAdvanceToNextCell(VBool& Use);
    void RaiseErrInfo(int32_t ErrNum, const QString& ErrSource, const QString& ErrDesc,
                      const QString& ErrHelpFile, const QString& ErrHelpContext);

    // ---- Contained controls (control/shell/ContainedControls.cpp) ----
    std::unique_ptr<grid::CellGrid> MSFlexGrid1;
    std::unique_ptr<editors::TextBox> Text1;
    std::unique_ptr<editors::RichTextBox> RichTextBox1;
    std::unique_ptr<editors::CheckBox> Check1;
    std::unique_ptr<editors::ControlArray<editors::ComboBox>> Combo1;
    std::unique_ptr<editors::ControlArray<editors::ListBox>> List1;
    std::unique_ptr<editors::DatePicker> DTPicker1;
    std::unique_ptr<editors::ControlArray<editors::MaskedEdit>> MaskEdBox1;
    std::unique_ptr<editors::ControlArray<editors::CommandButton>> Command1;
    std::unique_ptr<editors::ControlArray<editors::Image>> ImgAction; // element 1 only

    // ---- Member variables, in declaration order ----
    forms::ContainedControl* m_ActiveEditor = nullptr;
    int16_t m_ComboCount = 0;
    int16_t m_MaskCount = 0;
    int16_t m_ListCount = 0;
    int16_t m_CommandCount = 0;
    std::vector<ColDataType> m_ColDataTypes;
    QString m_DateFormat;
    automation::ComPtr<ado::Recordset> m_Recordset;
    int32_t m_DataCols = 0;
    VBool m_AllowAddNew = 0;
    float m_RowHeight = 0;
    float m_ColWidth = 0;
    float m_DefaultRowHeight = 0;
    float m_DefaultColWidth = 0;
    VBool m_PendingEditorFocus = 0;
    int32_t m_ComboArrowCount = 0;
    VBool m_PendingEditorHide = 0;
    VBool m_SkipListClick = 0;
    std::array<int32_t, 2> m_BackColors{};
    int32_t m_PictureRow = 0;
    VBool m_AdvanceActive = 0;
    int32_t m_VisibleRows = 0;
    float m_ScaleWidth = 0;
    float m_ScaleHeight = 0;
    VBool m_ClickOutsideCells = 0;
    int32_t m_CurrentCol = 0;
    int32_t m_CurrentRow = 0;
    int32_t m_Rows = 0;
    int32_t m_Cols = 0;
    VBool m_ShowPicture = 0;
    int32_t m_SavedTopRow = 0;
    VBool m_ExpectHScroll = 0;
    VBool m_ExpectVScroll = 0;
    VBool m_TrackCellEvents = 0;
    int32_t m_LeaveCol = 0;
    VBool m_MaskCellHadText = 0;
    int32_t m_FirstEditCol = 0;
    int32_t m_FirstVisibleCol = 0;
    QString m_MaskBlank;
    VBool m_ButtonUsed = 0;
    VBool m_RowSelChanged = 0;
    VBool m_ReshowOnLastRow = 0;
    VBool m_MovedDown = 0;
    int32_t m_PrevMarkerRow = 0;
    VBool m_Loading = 0;
    float m_HeaderRowHeight = 0;
    VBool m_RowsBeyondView = 0;
    VBool m_ScrolledWhileEditing = 0;
    VBool m_GridClicked = 0;
    VBool m_Adding = 0;
    // The date the picker shows in place of a cell that holds no date, until the user picks
    // another: while it stands in, the picker writes nothing into the cell.
    std::optional<double> m_PickerStandIn;
    // The editor cell entry is focusing, while that focus move runs the previous editor's steps.
    forms::ContainedControl* m_EditorTakingFocus = nullptr;

    // ---- Lifecycle (control/shell/Lifecycle.cpp) ----
    void UserControl_Initialize() override;
    void UserControl_Resize() override;
    void UserControl_ReadProperties(const forms::PropertyBag& PropBag) override;
    void UserControl_WriteProperties(forms::PropertyBag& PropBag) override;
    void UserControl_ExitFocus() override;
    void UserControl_Terminate() override;
    void InitializeFields();
    void ResizeGrid();
    void GetOriginalGridSize();
    void GetDefaultDimension();

    // The inner grid moves its cursor silently when rows or columns go or come under it: the
    // procedure that changed the shape takes the current cell into the cache with this, then
    // places the cursor itself through writes of Row and Col, which raise the cell events.
    void CacheGridCursor();
    // The current cell and the row and column counts, copied from the inner grid.
    void CacheGridGeometry();
    // Held by each procedure that changes the grid's shape: however the procedure ends, by its
    // last step or by a failure its trap takes, the cached geometry is then the inner grid's,
    // so Row, Col, Rows and Cols never name cells the grid does not have. It acts before the
    // trap reports, so a host's ErrInfo handler reads the geometry that stays.
    class GeometryFollowsGrid {
    public:
        explicit GeometryFollowsGrid(HalvernGrid& Control) : control_(Control) {}
        ~GeometryFollowsGrid() { control_.CacheGridGeometry(); }
        GeometryFollowsGrid(const GeometryFollowsGrid&) = delete;
        GeometryFollowsGrid& operator=(const GeometryFollowsGrid&) = delete;

    private:
        HalvernGrid& control_;
    };

    // ---- Row painting, row marker, hiding the editors (control/shell/RowPainting.cpp) ----
    void RefreshGridColor(int32_t Row, int32_t Col);
    void RefreshSectionColor(VBool Even);
    VBool RefreshPicture(int32_t PicType, int32_t Row);
    // The marker leaves m_PictureRow and stands on the current row; m_PictureRow follows it
    // when it could be drawn.
    void MoveRowMarker();
    void SetAllDisable();

    // ---- Column model (control/shell/ColumnModel.cpp) ----
    void InitializeArray();
    void ReConstructArray(int32_t OldCount, int32_t NewCount);

    // ---- Per-column editor instances (control/shell/EditorInstances.cpp) ----
    void LoadComboState(int32_t ColIndex, const QString& ControlSettingString);
    void LoadListState(int32_t ColIndex, const QString& ControlSettingString);
    void LoadMaskState(int32_t ColIndex, const QString& ControlSettingString);
    void LoadCommandState(int32_t ColIndex, const QString& ControlSettingString);
    void ResetComboState();
    void ResetListState();
    void ResetMaskState();
    void ResetCommandState();
    void ResetEditorStates();

    // ---- Row height and visible area, recordset loading (control/data/) ----
    void GetVisibleRows();
    VBool VisibleArea();
    void GetRecSize(int32_t& FieldCount, int32_t& RecCount);
    // The automatic width rule of cell writes, loads and row-height changes: when column Col is
    // shown, not 0 wide and its cdAutoAdjust is Rule, widens it to TextWidth(Text upper-cased)
    // + 210 twips if that is strictly wider; never narrows. True when it widened the column.
    // Texts it measured are kept per column (narrowTexts_), so a text known not to widen the
    // column at its width is not measured again.
    bool WidenColumnToText(int32_t Col, int32_t Rule, QStringView Text);
    // Gives DTPicker1 m_DateFormat as its custom format and its data format.
    void ApplyDateFormatToPicker();

    // ---- Navigation: editor lookup and visibility (control/navigation/EditorLookup.cpp) ----
    // The editor of grid column Col (its column-model record decides), or nullptr for fcNil and
    // any other kind outside the eight.
    forms::ContainedControl* GetColControl(int32_t Col);
    // The editor a column record names (element missing: the array's run-time error).
    forms::ContainedControl* EditorOfColumn(const ColDataType& Column);
    // True when Col's editor kind has one instance per column (combo, list, masked edit, button);
    // False while the grid has no data row.
    VBool IsArrayControl(int32_t Col);
    // False for a data column that cannot take an editor (0 wide, fcNil, hidden).
    VBool IsColEditable(int32_t Col);
    // Serves the focus and hide requests for the requested editor while cells are tracked and
    // hides every other editor.
    void SetObjVisible(int32_t ControlType, int16_t Index);
    // The caret of the editors that start at the beginning of their text whenever they are
    // shown for a cell (Text1, MaskEdBox1, RichTextBox1) goes to 0; other editors are left.
    static void ResetCaret(forms::ContainedControl& Editor);
    // True while the current column's editor holds the focus: a focus request is then met.
    bool CurrentEditorHasFocus();

    // ---- Navigation: keyboard advance and scroll prediction (control/navigation/KeyboardAdvance.cpp) ----
    // One step from the current cell (ColStep, RowStep each -1, 0 or 1), asking the host first.
    void IncrementCell(int16_t ColStep, int16_t RowStep);
    VBool IsVerticalScroll(int32_t FromRow, int32_t ToRow);
    VBool IsHorizontalScroll(int32_t FromCol, int32_t ToCol);

    // ---- Navigation: button editor keep-or-hide decision (control/navigation/ButtonKeepOrHide.cpp) ----
    void Command1_LostFocus(int16_t Index);
    VBool IsBothScroll();

    // ---- Navigation: cell entry (control/navigation/CellEntry.cpp; MSFlexGrid1_EnterCell below) ----
    // Strips EditMask's literal characters from CellText and pads it for the masked editor.
    void FormatStr(QString& CellText, const QString& EditMask);

    // ---- Inner grid event handlers (control/navigation/GridEventHandlers.cpp) ----
    void MSFlexGrid1_EnterCell();
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_RowColChange();
    void MSFlexGrid1_SelChange();
    void MSFlexGrid1_Scroll();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_Compare(int32_t Row1, int32_t Row2, int16_t& Cmp);
    void MSFlexGrid1_KeyDown(int16_t& KeyCode, int16_t& Shift);
    void MSFlexGrid1_KeyPress(int16_t& KeyAscii);
    void MSFlexGrid1_KeyUp(int16_t& KeyCode, int16_t& Shift);
    void MSFlexGrid1_MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void MSFlexGrid1_MouseMove(int16_t Button, int16_t Shift, float x, float y);
    void MSFlexGrid1_MouseUp(int16_t Button, int16_t Shift, float x, float y);
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_LostFocus();

    // ---- Editor handlers (control/editors/) ----
    // The steps every in-cell editor shares (EditorSteps.cpp).
    // Connects every editor's events; the per-column arrays connect each element they create.
    void ConnectEditorEvents();
    void DisconnectEditorEvents();
    // Write-through: Value into the current cell when the grid has rows and columns and the
    // current column's kind is Kind. Fails (Subscript out of range) without a column record.
    void WriteThrough(int32_t Kind, const QString& Value);
    // The current cell of the inner grid, with no test at all.
    void WriteCurrentCell(const QString& Value);
    // Hide step: Visible False, Enabled False, to the back.
    void HideEditor(forms::ContainedControl& Editor);
    // Esc restore: the trimmed undo copy (Tag) into the cell while the grid has rows, the hide
    // step, then the hide request.
    void EscRestore(forms::ContainedControl& Editor);
    // The same with the undo text given and written whatever the row count. Without
    // RequestHideAfter the hide request is left as the caller set it before the step.
    void RestoreCell(forms::ContainedControl& Editor, const QString& CellText, bool RequestHideAfter = true);
    // A move: the hide step, then one keyboard advance.
    void LeaveEditor(forms::ContainedControl& Editor, int16_t ColStep, int16_t RowStep);
    // The moving keys: Enter and Right to the next cell, Left, Up and Down to theirs; each
    // with LeaveEditor. True when KeyCode is one of them.
    bool LeaveByKey(forms::ContainedControl& Editor, int16_t KeyCode);
    // The moves of an editor with a caret: Left only with the caret at 0, Right only with the
    // caret at the end of the trimmed Text, the others as LeaveByKey. True when the key moved.
    bool LeaveByCaretKey(forms::ContainedControl& Editor, int16_t KeyCode, int32_t SelStart, const QString& Text);
    // Focus-loss step: SetObjVisible for the current column's editor. SkipFailingSteps: a
    // failing lookup leaves fcNil / element 0 and SetObjVisible still runs; otherwise a
    // failure ends the step.
    void EditorFocusLoss(bool SkipFailingSteps);

    // Text1 (TextBoxHandlers.cpp)
    void ConnectTextEvents();
    void Text1_Change();
    void Text1_DblClick();
    void Text1_GotFocus();
    void Text1_KeyDown(int16_t& KeyCode, int16_t& Shift);
    void Text1_KeyPress(int16_t& KeyAscii);
    void Text1_KeyUp(int16_t& KeyCode, int16_t& Shift);
    void Text1_LostFocus();
    void Text1_Validate(VBool& Cancel);

    // RichTextBox1 (RichTextBoxHandlers.cpp)
    void ConnectRichTextEvents();
    void RichTextBox1_Change();
    void RichTextBox1_GotFocus();
    void RichTextBox1_KeyDown(int16_t& KeyCode, int16_t& Shift);
    void RichTextBox1_KeyPress(int16_t& KeyAscii);
    void RichTextBox1_KeyUp(int16_t& KeyCode, int16_t& Shift);
    void RichTextBox1_LostFocus();

    // MaskEdBox1(Index) (MaskedEditHandlers.cpp)
    void ConnectMaskEvents(editors::MaskedEdit& Element, int16_t Index);
    void MaskEdBox1_GotFocus(int16_t Index);
    void MaskEdBox1_KeyDown(int16_t Index, int16_t& KeyCode, int16_t& Shift);
    void MaskEdBox1_KeyPress(int16_t Index, int16_t& KeyAscii);
    void MaskEdBox1_KeyUp(int16_t Index, int16_t& KeyCode, int16_t& Shift);
    void MaskEdBox1_LostFocus(int16_t Index);
    // True for the keys that do not edit a masked entry's text.
    VBool IsFunctionKey(int16_t KeyCode);
    // The masked element's trimmed formatted text into the current cell, "" when it reads as
    // the blank appearance of a masked column.
    void MaskWriteBack(int16_t Index);

    // Command1(Index) (CommandButtonHandlers.cpp; Command1_LostFocus is the navigation's)
    void ConnectCommandEvents(editors::CommandButton& Element, int16_t Index);
    void Command1_Click(int16_t Index);
    void Command1_KeyDown(int16_t Index, int16_t& KeyCode, int16_t& Shift);
    void Command1_MouseDown(int16_t Index, int16_t& Button, int16_t& Shift, float& x, float& y);
    void Command1_MouseMove(int16_t Index, int16_t& Button, int16_t& Shift, float& x, float& y);
    void Command1_MouseUp(int16_t Index, int16_t& Button, int16_t& Shift, float& x, float& y);

    // Check1 (CheckBoxHandlers.cpp)
    void ConnectCheckEvents();
    void Check1_Click();
    void Check1_KeyDown(int16_t& KeyCode, int16_t& Shift);
    void Check1_LostFocus();
    void Check1_MouseDown(int16_t& Button, int16_t& Shift, float& x, float& y);
    void Check1_MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y);
    void Check1_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y);
    void Check1_Validate(VBool& Cancel);
    QString CheckValueText(); // "True" when Check1 is checked, "False" otherwise

    // Combo1(Index) (ComboBoxHandlers.cpp)
    void ConnectComboEvents(editors::ComboBox& Element, int16_t Index);
    void Combo1_Change(int16_t Index);
    void Combo1_Click(int16_t Index);
    void Combo1_KeyDown(int16_t Index, int16_t& KeyCode, int16_t& Shift);
    void Combo1_LostFocus(int16_t Index);

    // List1(Index) (ListBoxHandlers.cpp)
    void ConnectListEvents(editors::ListBox& Element, int16_t Index);
    void List1_Click(int16_t Index);
    void List1_KeyDown(int16_t Index, int16_t& KeyCode, int16_t& Shift);
    void List1_LostFocus(int16_t Index);
    void List1_MouseDown(int16_t Index, int16_t& Button, int16_t& Shift, float& x, float& y);
    void List1_MouseMove(int16_t Index, int16_t& Button, int16_t& Shift, float& x, float& y);
    void List1_MouseUp(int16_t Index, int16_t& Button, int16_t& Shift, float& x, float& y);
    // List1(Index)'s first selected item, trimmed, into Item; false when none is selected.
    bool FirstSelectedItem(int16_t Index, QString& Item);

    // DTPicker1 (DatePickerHandlers.cpp)
    void ConnectDatePickerEvents();
    void DTPicker1_CallbackKeyDown(int16_t KeyCode, int16_t Shift, const QString& CallbackField, double& CallbackDate);
    void DTPicker1_Change();
    void DTPicker1_Click();
    void DTPicker1_CloseUp();
    void DTPicker1_DblClick();
    void DTPicker1_DropDown();
    void DTPicker1_Format(const QString& CallbackField, QString& FormattedString);
    void DTPicker1_KeyDown(int16_t& KeyCode, int16_t& Shift);
    void DTPicker1_KeyPress(int16_t& KeyAscii);
    void DTPicker1_KeyUp(int16_t& KeyCode, int16_t& Shift);
    void DTPicker1_LostFocus();
    void DTPicker1_MouseDown(int16_t& Button, int16_t& Shift, float& x, float& y);
    void DTPicker1_MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y);
    void DTPicker1_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y);
    QString PickerValueText(); // the picker's value formatted with m_DateFormat
    // A cell's text as a date: read as m_DateFormat writes it first, then by the date test.
    bool ReadCellDate(const QString& CellText, double& Date);
    // Cell entry's loading of the picker: the cell's date, or today standing in for a cell
    // without one; the cell itself is left as it is.
    void LoadPickerFromCell(const QString& CellText);
    // False while the picker's value is the stand-in for a cell without a date.
    bool PickerValueBelongsToCell();

    // Helpers of single subsystem files, defined there.
    struct AggregateSteps;
    struct CellSteps;
    struct AdvanceSteps;
    struct ButtonSteps;
    struct GridHandlerSteps;

    // ---- Construction helpers ----
    void CreateContainedControls();
    void ConnectGridEvents();
    // Paints data row Row (all data columns up to ColCount - 1) with Color, through the cursor.
    void PaintRow(int32_t Row, int32_t Color, int32_t ColCount);
    // The colours alone of PaintRow: the cursor, the selection and FillStyle stay, no cell event.
    void PaintRowColour(int32_t Row, int32_t Color, int32_t ColCount);
    // True while moving the cursor through a painted row can leave a trace beyond what the
    // moves onto the last two painted rows leave: a connected host hears every move, cell
    // tracking lays an editor over each row, and a saved top row is put back on one cell.
    bool PaintingWalksCursor() const;
    // Every loop that paints rows paints them through one of these, row after row in painting
    // order, and calls finish() after the last. Each row goes through the cursor while
    // PaintingWalksCursor() holds, else by its colours alone; finish() then moves the cursor
    // onto the last two rows painted by colour, so that the grid and the control end as the
    // walk through every row leaves them.
    class RowPainter {
    public:
        RowPainter(HalvernGrid& Control, int32_t ColCount) : control_(Control), colCount_(ColCount) {}
        // A loop that fails before finish() leaves the cursor where the walk would have left it.
        ~RowPainter();
        RowPainter(const RowPainter&) = delete;
        RowPainter& operator=(const RowPainter&) = delete;
        void paint(int32_t Row, int32_t Color);
        void finish();

    private:
        struct Painted {
            int32_t row, color;
        };
        HalvernGrid& control_;
        int32_t colCount_;
        Painted quiet_[2]{}; // the last rows painted by colour alone, the older first
        int quietCount_ = 0;
    };
    // Paints rows First, First + Step, ... up to Last with ColourOf(row).
    void PaintRows(int32_t First, int32_t Last, int32_t Step, int32_t ColCount,
                   const std::function<int32_t(int32_t)>& ColourOf);
    int32_t BackColorOf(int32_t Row) const; // m_BackColors(Row Mod 2); Subscript out of range (9) below 0
    // The column-model element Index; Subscript out of range (9) when there is none.
    ColDataType& ColumnRecord(int32_t Index);
    void ResetBuildFlags();
    automation::ComPtr<automation::EventSource> events_;
    std::unique_ptr<NarrowTextCache> narrowTexts_; // the width rule's, made when it first runs
};

} // namespace HalvernGridCtl
