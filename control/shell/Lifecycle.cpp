// Construction, resizing, the persisted properties "Font" and "Enabled", focus exit and
// termination of the control, and the public Font and Enabled properties.
#include "control/HalvernGrid.h"
#include "platform/ado/Recordset.h"
#include "control/shell/APIGlobal.h"
#include "control/shell/IgnoreErrors.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/DatePicker.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/forms/PropertyBag.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;
using automation::Variant;

// Resets every cached field and flag, brings the inner grid down to a single cell, caches its
// geometry and default sizes, hides all editors and paints rows, all inside one Trap. Order
// matters: GetOriginalGridSize must follow ResizeGrid to cache the one-by-one grid, and
// RefreshGridColor reads the counts it cached.
void HalvernGrid::UserControl_Initialize()
{
    Trap(QStringLiteral("UserControl_Initialize"), [&] {
        m_ActiveEditor = nullptr;
        m_Recordset.reset();

        m_DateFormat = QStringLiteral("dd/MM/yyyy");
        ApplyDateFormatToPicker();

        m_ComboCount = m_MaskCount = m_ListCount = m_CommandCount = 1;

        m_AllowAddNew = m_ShowPicture = kFalse;
        m_DataCols = 0;
        // -1 means no row carries the marker: MoveRowMarker clears an old marker only when
        // m_PictureRow is not -1.
        m_PictureRow = -1;
        m_CurrentCol = m_CurrentRow = m_Rows = m_Cols = 0;
        m_PendingEditorFocus = m_PendingEditorHide = m_SkipListClick = m_AdvanceActive = m_TrackCellEvents = kFalse;
        m_ComboArrowCount = 0;

        // BackColorOf picks by Row % 2, so even rows take index 0 and odd rows index 1; row 3
        // gives 3 % 2 = 1 and the InfoBackground colour.
        m_BackColors[0] = colorValue(ColorType::Cyan);
        m_BackColors[1] = colorValue(ColorType::InfoBackground);

        // These two g_ values back the RaiseError and ShowErrMessage properties below;
        // initializing an instance sets them back to raise no errors and show messages.
        g_RaiseError = kFalse;
        g_ShowErrMessage = kTrue;

        m_ScaleWidth = m_ScaleHeight = 0;
        m_ClickOutsideCells = m_ExpectHScroll = m_ExpectVScroll = kFalse;
        m_MaskCellHadText = kTrue;
        m_SavedTopRow = 0;
        m_LeaveCol = m_FirstEditCol = m_FirstVisibleCol = -1;
        m_MaskBlank.clear();
        m_ButtonUsed = m_RowSelChanged = m_ReshowOnLastRow = m_MovedDown = kFalse;
        m_PrevMarkerRow = 0;
        m_Loading = kFalse;
        m_HeaderRowHeight = 0;
        m_RowsBeyondView = m_ScrolledWhileEditing = m_GridClicked = m_Adding = kFalse;

        InitializeFields();
        InitializeArray();
        // ResizeGrid leaves m_Cols as it was; GetOriginalGridSize reads the cursor and both counts
        // back from the grid, so m_Rows and m_Cols are 1 from here on.
        ResizeGrid();
        GetOriginalGridSize();
        // A new instance gets no property reading: its default heights come from the inner
        // grid's font now, so that a grid a host creates at run time shows its header row.
        // Reading stored properties takes them again from the stored font.
        GetDefaultDimension();
        SetAllDisable();
        // With m_Cols and m_Rows both 1, RefreshGridColor returns at its first test, so nothing is
        // painted yet.
        RefreshGridColor(1, 1);
    });
}

void HalvernGrid::InitializeFields()
{
    Trap(QStringLiteral("InitializeFields"), [&] {
        Check1->setCaption(QString());
        Text1->setText(QString());
        RichTextBox1->setText(QString());
        MaskEdBox1->each([](int, editors::MaskedEdit& mask) {
            mask.setText(QString());
            mask.setMask(QString());
            mask.setFormat(QString());
        });
        MSFlexGrid1->setFocusRect(grid::focusLight); // setting 52
    });
}

// Moves the cursor to cell (0,0) before shrinking, so it already sits in the one cell left when
// both counts drop to 1. m_Cols is left for CacheGridGeometry to update.
void HalvernGrid::ResizeGrid()
{
    Trap(QStringLiteral("ResizeGrid"), [&] {
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setRow(0);
        MSFlexGrid1->setRows(1);
        MSFlexGrid1->setCols(1);
        m_Rows = 1;
    });
}

void HalvernGrid::GetOriginalGridSize()
{
    Trap(QStringLiteral("GetOriginalGridSize"), [&] { CacheGridGeometry(); });
}

void HalvernGrid::CacheGridCursor()
{
    m_CurrentCol = MSFlexGrid1->col();
    m_CurrentRow = MSFlexGrid1->row();
}

void HalvernGrid::CacheGridGeometry()
{
    CacheGridCursor();
    m_Rows = MSFlexGrid1->rows();
    m_Cols = MSFlexGrid1->cols();
}

// Measures header row 0 and column 0 in whole twips, so the row height, default row height and
// header height start equal. ReadProperties calls it after applying the stored font.
void HalvernGrid::GetDefaultDimension()
{
    Trap(QStringLiteral("GetDefaultDimension"), [&] {
        m_RowHeight = float(runtime::wholeTwips(MSFlexGrid1->rowHeight(0)));
        m_ColWidth = float(runtime::wholeTwips(MSFlexGrid1->colWidth(0)));
        m_DefaultRowHeight = m_RowHeight;
        m_DefaultColWidth = m_ColWidth;
        m_HeaderRowHeight = m_DefaultRowHeight;
    });
}

void HalvernGrid::UserControl_Resize()
{
    Trap(QStringLiteral("UserControl_Resize"), [&] {
        MSFlexGrid1->move(0, 0, ScaleWidth(), ScaleHeight());
        m_ScaleWidth = float(ScaleWidth());
        m_ScaleHeight = float(ScaleHeight());
    });
}

namespace {
// The inner grid's own Enabled setting, whatever the containers around it are set to.
bool ownEnabledSetting(const grid::CellGrid& cells) { return !cells.widget()->testAttribute(Qt::WA_ForceDisabled); }
} // namespace

// Runs outside any Trap, so a failure reaches the caller. A missing Font falls back to the ambient
// font and a missing Enabled to true.
void HalvernGrid::UserControl_ReadProperties(const forms::PropertyBag& PropBag)
{
    MSFlexGrid1->setFont(PropBag.readFont(QStringLiteral("Font"), AmbientFont()));
    GetDefaultDimension();
    MSFlexGrid1->setEnabled(PropBag.ReadProperty(QStringLiteral("Enabled"), Variant::fromBool(true)).toBool());
}

// Each value is written beside the same default ReadProperties falls back to. Enabled comes from
// the grid's own setting, so a grid disabled only through its container is saved as enabled.
void HalvernGrid::UserControl_WriteProperties(forms::PropertyBag& PropBag)
{
    const automation::ComPtr<automation::Font> ambient = AmbientFont();
    PropBag.WriteProperty(QStringLiteral("Font"), Variant(MSFlexGrid1->font().get()), Variant(ambient.get()));
    PropBag.WriteProperty(QStringLiteral("Enabled"), Variant::fromBool(ownEnabledSetting(*MSFlexGrid1)),
                          Variant::fromBool(true));
}

// ExitFocus is raised with Cancel false; only a handler that sets it keeps the focus here, leaving
// the editors as they are. Otherwise a pending editor focus is dropped, a hide is marked pending
// and every editor is hidden.
void HalvernGrid::UserControl_ExitFocus()
{
    VBool cancel = kFalse;
    IgnoreErrors([&] { RaiseExitFocus(cancel); });
    if (cancel) {
        // The host keeps the focus inside the control.
        IgnoreErrors([&] { SetFocus(); });
        return;
    }
    IgnoreErrors([&] {
        m_PendingEditorFocus = kFalse;
        m_PendingEditorHide = kTrue;
    });
    IgnoreErrors([&] { SetAllDisable(); });
}

void HalvernGrid::UserControl_Terminate() { SetAllDisable(); }

automation::ComPtr<automation::Font> HalvernGrid::Font() { return MSFlexGrid1->font(); }

void HalvernGrid::setFont(const automation::ComPtr<automation::Font>& New_Font)
{
    MSFlexGrid1->setFont(New_Font);
    PropertyChanged(QStringLiteral("Font"));
}

// Reports the grid's own setting, not whether it is effectively enabled: WA_ForceDisabled is set
// only by disabling the widget itself.
VBool HalvernGrid::Enabled() { return automation::toVBool(ownEnabledSetting(*MSFlexGrid1)); }

void HalvernGrid::setEnabled(VBool New_Enabled)
{
    // Any nonzero VBool enables the grid; PropertyChanged then marks Enabled as changed for the
    // container.
    MSFlexGrid1->setEnabled(New_Enabled != 0);
    PropertyChanged(QStringLiteral("Enabled"));
}

// value starts kFalse, so that is what comes back if the trapped read fails. Getter and setter
// trap under the same name.
VBool HalvernGrid::RaiseError()
{
    VBool value = kFalse;
    Trap(QStringLiteral("RaiseErrorProperty"), [&] { value = g_RaiseError; });
    return value;
}

void HalvernGrid::setRaiseError(VBool RaiseErr)
{
    Trap(QStringLiteral("RaiseErrorProperty"), [&] { g_RaiseError = RaiseErr; });
}

VBool HalvernGrid::ShowErrMessage()
{
    VBool value = kFalse;
    Trap(QStringLiteral("ShowErrMessageProperty"), [&] { value = g_ShowErrMessage; });
    return value;
}

void HalvernGrid::setShowErrMessage(VBool Show)
{
    Trap(QStringLiteral("ShowErrMessageProperty"), [&] { g_ShowErrMessage = Show; });
}

} // namespace HalvernGridCtl
