// The inner grid's event handlers: they keep the cached current cell, move the row marker on
// the user's selection changes, keep the request flags, and pass the grid's events on to the
// host. Every handler ends by raising its event, also after a trapped failure.
#include "control/HalvernGrid.h"
#include "platform/grid/CellGrid.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

namespace {
// The key code that KeyPress turns into 0 before the host hears it.
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyF2 = 113;
} // namespace

// The steps of this file that read and write the control's state.
struct HalvernGrid::GridHandlerSteps {
    // The band of the header row, bounded by the default row height also when the header row
    // was given another height.
    static bool inHeaderBand(const HalvernGrid& c, float x, float y)
    {
        // All four bounds are inclusive. The lower edge is m_DefaultRowHeight rather than the
        // header row's own height, so with a default of 240 and a header of 360, a press at y =
        // 300 lies on the header row but outside this band.
        return x >= 0 && x <= c.m_ScaleWidth && y >= 0 && y <= c.m_DefaultRowHeight;
    }

    // The marker column below the header band.
    static bool inRowHeaderStrip(const HalvernGrid& c, float x, float y)
    {
        // y must be strictly below the band's lower edge, so a point on that edge falls in the
        // header band and never in both. MouseDown tests this strip first, then the band.
        return double(x) >= 0 && double(x) <= c.MSFlexGrid1->colWidth(0) && y > c.m_DefaultRowHeight;
    }

    // Entering the last data row scrolls it into view when it is not.
    static void keepLastRowInView(HalvernGrid& c)
    {
        // VisibleArea runs only when the cursor stands on the last row (m_Rows - 1). A grid of one
        // row or one column skips it.
        if (c.m_Rows > 1 && c.m_Cols > 1 && c.m_CurrentRow == c.m_Rows - 1)
            c.VisibleArea();
    }
};

// Each grid event is routed to its handler. This must run before the grid raises events, or they
// go unheard. Key and compare arguments pass by reference, so a handler's change (KeyPress zeroing
// Enter) reaches the grid's caller.
void HalvernGrid::ConnectGridEvents()
{
    grid::CellGridEvents& e = MSFlexGrid1->events;
    e.EnterCell = [this] { MSFlexGrid1_EnterCell(); };
    e.LeaveCell = [this] { MSFlexGrid1_LeaveCell(); };
    e.RowColChange = [this] { MSFlexGrid1_RowColChange(); };
    e.SelChange = [this] { MSFlexGrid1_SelChange(); };
    e.Scroll = [this] { MSFlexGrid1_Scroll(); };
    e.Click = [this] { MSFlexGrid1_Click(); };
    e.DblClick = [this] { MSFlexGrid1_DblClick(); };
    e.Compare = [this](int32_t row1, int32_t row2, int16_t& cmp) { MSFlexGrid1_Compare(row1, row2, cmp); };
    e.KeyDown = [this](int16_t& keyCode, int16_t& shift) { MSFlexGrid1_KeyDown(keyCode, shift); };
    e.KeyPress = [this](int16_t& keyAscii) { MSFlexGrid1_KeyPress(keyAscii); };
    e.KeyUp = [this](int16_t& keyCode, int16_t& shift) { MSFlexGrid1_KeyUp(keyCode, shift); };
    e.MouseDown = [this](int16_t button, int16_t shift, float x, float y) { MSFlexGrid1_MouseDown(button, shift, x, y); };
    e.MouseMove = [this](int16_t button, int16_t shift, float x, float y) { MSFlexGrid1_MouseMove(button, shift, x, y); };
    e.MouseUp = [this](int16_t button, int16_t shift, float x, float y) { MSFlexGrid1_MouseUp(button, shift, x, y); };
    e.GotFocus = [this] { MSFlexGrid1_GotFocus(); };
    e.LostFocus = [this] { MSFlexGrid1_LostFocus(); };
}

void HalvernGrid::MSFlexGrid1_LeaveCell()
{
    Trap(
        QStringLiteral("MSFlexGrid1_LeaveCell"),
        [&] {
            // Column 0 is the fixed column, so leaving it keeps the last data column as
            // m_LeaveCol.
            if (m_CurrentCol > 0)
                m_LeaveCol = m_CurrentCol;
        },
        [&] { RaiseLeaveCell(); });
}

void HalvernGrid::MSFlexGrid1_RowColChange()
{
    Trap(
        QStringLiteral("MSFlexGrid1_RowColChange"),
        [&] {
            m_CurrentRow = MSFlexGrid1->row();
            m_CurrentCol = MSFlexGrid1->col();
            MSFlexGrid1->refresh();
            if (m_TrackCellEvents) {
                if (m_Rows > 0 && m_Cols > 0 && m_CurrentRow > 0 && m_CurrentCol > 0) {
                    // This serves the requests left by the previous step (Click, EnterCell,
                    // Scroll) before new ones are set below. Skipping it while m_Loading or
                    // without an active editor leaves those flags as they were. Editors that are
                    // not per-column use instance 0.
                    if (m_ActiveEditor && !m_Loading) {
                        const ColDataType& column = ColumnRecord(m_CurrentCol - 1);
                        SetObjVisible(column.cdControlType,
                                      IsArrayControl(m_CurrentCol) ? column.cdControlIndex : int16_t(0));
                    }
                    // A zero-width or hidden column cannot show an editor, so the cursor on it
                    // asks for a hide instead of a focus.
                    if (MSFlexGrid1->colWidth(m_CurrentCol) == 0 || ColumnRecord(m_CurrentCol - 1).cdHidden) {
                        m_PendingEditorFocus = kFalse;
                        m_PendingEditorHide = kTrue;
                    } else {
                        // A request the editor has met already (cell entry focused it) is not
                        // left for its focus loss to serve again, which would pull the focus back.
                        m_PendingEditorFocus = automation::toVBool(!CurrentEditorHasFocus());
                        m_PendingEditorHide = kFalse;
                    }
                }
                // The outside-click mark is cleared only while cells are tracked. During an
                // advance it survives until the advance clears it itself.
                m_ClickOutsideCells = kFalse;
            }
            // This runs whether or not cells are tracked or the cell is valid.
            GridHandlerSteps::keepLastRowInView(*this);
        },
        [&] { RaiseRowColChange(); });
}

void HalvernGrid::MSFlexGrid1_SelChange()
{
    Trap(
        QStringLiteral("MSFlexGrid1_SelChange"),
        [&] {
            m_CurrentRow = MSFlexGrid1->row();
            m_CurrentCol = MSFlexGrid1->col();
            // The marker moves only when the row changed; a column-only change keeps it. The old
            // marker row is saved first.
            if (m_PictureRow != m_CurrentRow) {
                m_PrevMarkerRow = m_PictureRow;
                MoveRowMarker();
                m_RowSelChanged = kTrue;
                m_ReshowOnLastRow = kTrue;
            }
            // Each selection change drops a pending hide request.
            m_PendingEditorHide = kFalse;
        },
        [&] { RaiseSelChange(); });
}

void HalvernGrid::MSFlexGrid1_Scroll()
{
    Trap(
        QStringLiteral("MSFlexGrid1_Scroll"),
        [&] {
            // The editor is hidden directly here, not through SetObjVisible. The hide request
            // stays set for the cell events to serve.
            m_PendingEditorFocus = kFalse;
            m_PendingEditorHide = kTrue;
            if (m_ActiveEditor) {
                m_ActiveEditor->setEnabled(false);
                m_ActiveEditor->setVisible(false);
                m_ActiveEditor->zOrder(1);
            }
            SetAllDisable();
            if (m_TrackCellEvents)
                m_ScrolledWhileEditing = kTrue;
            m_GridClicked = kFalse;
            if (!m_AdvanceActive)
                m_MovedDown = kFalse;
            // A downward move, or any scroll outside adding, cancels the reshow on the last row.
            if (m_MovedDown || !m_Adding)
                m_ReshowOnLastRow = kFalse;
            if (m_AdvanceActive && m_TrackCellEvents) {
                // A predicted scroll is spent by the first scroll that meets it. If both were
                // predicted, the first scroll uses the horizontal one and a second scroll the
                // vertical one. An unpredicted scroll during an advance leaves a hide request.
                if (m_ExpectHScroll) {
                    m_PendingEditorFocus = kTrue;
                    m_PendingEditorHide = kFalse;
                    m_ExpectHScroll = kFalse;
                } else if (m_ExpectVScroll) {
                    m_PendingEditorFocus = kTrue;
                    m_PendingEditorHide = kFalse;
                    m_ExpectVScroll = kFalse;
                } else {
                    m_PendingEditorFocus = kFalse;
                    m_PendingEditorHide = kTrue;
                }
            }
        },
        [&] { RaiseScroll(); });
}

// Click raises no event of its own. The hide request set first stays when EnterCell returns early,
// for example after a press in the header band set m_ClickOutsideCells; otherwise entry replaces
// it with a focus request.
void HalvernGrid::MSFlexGrid1_Click()
{
    Trap(QStringLiteral("MSFlexGrid1_Click"), [&] {
        m_PendingEditorHide = kTrue;
        m_PendingEditorFocus = kFalse;
        if (m_CurrentRow > 0 && m_CurrentCol > 0 && m_Rows > 1 && m_Cols > 1)
            MoveRowMarker();
        GridHandlerSteps::keepLastRowInView(*this);
        MSFlexGrid1_EnterCell();
        m_GridClicked = kTrue;
        m_RowSelChanged = kTrue;
        m_ReshowOnLastRow = kTrue;
    });
}

void HalvernGrid::MSFlexGrid1_DblClick() { RaiseDblClick(); }

void HalvernGrid::MSFlexGrid1_Compare(int32_t Row1, int32_t Row2, int16_t& Cmp) { RaiseCompare(Row1, Row2, Cmp); }

void HalvernGrid::MSFlexGrid1_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    Trap(
        QStringLiteral("MSFlexGrid1_KeyDown"),
        [&] {
            // F2 enters the current cell again. The hide request is cleared afterwards even when
            // entry returned early, so F2 never leaves one pending.
            if (KeyCode == kKeyF2) {
                MSFlexGrid1_EnterCell();
                m_PendingEditorHide = kFalse;
            }
        },
        [&] { RaiseKeyDown(KeyCode, Shift); });
}

void HalvernGrid::MSFlexGrid1_KeyPress(int16_t& KeyAscii)
{
    // Enter reaches the host as 0.
    if (KeyAscii == kKeyEnter)
        KeyAscii = 0;
    RaiseKeyPress(KeyAscii);
}

void HalvernGrid::MSFlexGrid1_KeyUp(int16_t& KeyCode, int16_t& Shift) { RaiseKeyUp(KeyCode, Shift); }

void HalvernGrid::MSFlexGrid1_MouseDown(int16_t Button, int16_t Shift, float x, float y)
{
    Trap(
        QStringLiteral("MSFlexGrid1_MouseDown"),
        [&] {
            // Every press drops the scroll predictions and the click marks before the position is
            // examined.
            m_ClickOutsideCells = kFalse;
            m_ExpectHScroll = kFalse;
            m_ExpectVScroll = kFalse;
            m_GridClicked = kFalse;
            if (m_ActiveEditor) {
                // Without a visible data column (after Clear, say) there is no column to go to.
                if (m_FirstVisibleCol > 0 && GridHandlerSteps::inRowHeaderStrip(*this, x, y)) {
                    MSFlexGrid1->setCol(m_FirstVisibleCol);
                    MSFlexGrid1->setColSel(m_FirstVisibleCol);
                }
                if (GridHandlerSteps::inHeaderBand(*this, x, y)) {
                    m_PendingEditorFocus = kFalse;
                    m_PendingEditorHide = kTrue;
                    m_ClickOutsideCells = kTrue;
                    SetAllDisable();
                }
            }
        },
        [&] { RaiseMouseDown(Button, Shift, x, y); });
}

void HalvernGrid::MSFlexGrid1_MouseMove(int16_t Button, int16_t Shift, float x, float y)
{
    Trap(
        QStringLiteral("MSFlexGrid1_MouseMove"),
        [&] {
            m_ExpectHScroll = kFalse;
            m_ExpectVScroll = kFalse;
            // Merely hovering over the header band with an editor active hides every editor, as a
            // header click does.
            if (m_ActiveEditor && GridHandlerSteps::inHeaderBand(*this, x, y)) {
                m_PendingEditorFocus = kFalse;
                m_PendingEditorHide = kTrue;
                SetAllDisable();
            }
        },
        [&] { RaiseMouseMove(Button, Shift, x, y); });
}

void HalvernGrid::MSFlexGrid1_MouseUp(int16_t Button, int16_t Shift, float x, float y) { RaiseMouseUp(Button, Shift, x, y); }

void HalvernGrid::MSFlexGrid1_GotFocus()
{
    // The grid gaining the focus clears the scroll predictions and m_RowsBeyondView; no event is
    // raised.
    Trap(QStringLiteral("MSFlexGrid1_GotFocus"), [&] {
        m_ExpectHScroll = kFalse;
        m_ExpectVScroll = kFalse;
        m_RowsBeyondView = kFalse;
    });
}

// Only the downward mark is cleared here. There is no trap and no event.
void HalvernGrid::MSFlexGrid1_LostFocus() { m_MovedDown = kFalse; }

} // namespace HalvernGridCtl
