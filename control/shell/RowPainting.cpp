// The alternating data-row colours, the row marker in column 0 and hiding every editor.
#include "control/HalvernGrid.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/DatePicker.h"
#include "platform/editors/Image.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/grid/CellGrid.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

int32_t HalvernGrid::BackColorOf(int32_t Row) const
{
    const int32_t index = Row % 2;
    if (index < 0)
        runtime::raiseError(runtime::errSubscriptOutOfRange);
    return m_BackColors[size_t(index)];
}

void HalvernGrid::PaintRow(int32_t Row, int32_t Color, int32_t ColCount)
{
    grid::CellGrid& g = *MSFlexGrid1;
    g.setFillStyle(grid::fillRepeat);
    g.setRow(Row);
    g.setCol(g.fixedCols());
    g.setColSel(ColCount - g.fixedCols());
    g.setCellBackColor(uint32_t(Color));
    g.setFillStyle(grid::fillSingle);
}

void HalvernGrid::PaintRowColour(int32_t Row, int32_t Color, int32_t ColCount)
{
    grid::CellGrid& g = *MSFlexGrid1;
    g.setRowBackColor(Row, g.fixedCols(), ColCount - g.fixedCols(), uint32_t(Color));
}

bool HalvernGrid::PaintingWalksCursor() const
{
    return events_->sinkCount() > 0 || m_TrackCellEvents || m_SavedTopRow > 0;
}

// Without a listener, with tracking off and no saved top row, a move onto a painted row only
// caches the current cell and the column left: the moves onto the last two rows set both
// again, and the rows before them can take their colours alone. Each row is asked about on
// its own, since a host's handler may connect, disconnect or switch tracking on in mid-walk.
void HalvernGrid::RowPainter::paint(int32_t Row, int32_t Color)
{
    if (control_.PaintingWalksCursor()) {
        quietCount_ = 0; // the moves onto this row set what the skipped ones would have set
        control_.PaintRow(Row, Color, colCount_);
        return;
    }
    try {
        control_.PaintRowColour(Row, Color, colCount_);
    } catch (...) {
        // A row that cannot be painted (a colour the grid refuses) fails where the walk fails:
        // on that row, with the cursor moved there and FillStyle still 1.
        finish();
        control_.PaintRow(Row, Color, colCount_);
        throw;
    }
    if (quietCount_ == 2)
        quiet_[0] = quiet_[1];
    else
        ++quietCount_;
    quiet_[quietCount_ - 1] = {Row, Color};
}

void HalvernGrid::RowPainter::finish()
{
    const int count = quietCount_;
    quietCount_ = 0;
    for (int i = 0; i < count; ++i)
        control_.PaintRow(quiet_[i].row, quiet_[i].color, colCount_);
}

HalvernGrid::RowPainter::~RowPainter()
{
    if (quietCount_ == 0)
        return;
    try {
        finish();
    } catch (...) {
        // The loop's own failure is already on its way to the trap.
    }
}

void HalvernGrid::PaintRows(int32_t First, int32_t Last, int32_t Step, int32_t ColCount,
                            const std::function<int32_t(int32_t)>& ColourOf)
{
    RowPainter painter(*this, ColCount);
    for (int32_t r = First; r <= Last; r += Step)
        painter.paint(r, ColourOf(r));
    painter.finish();
}

void HalvernGrid::RefreshGridColor(int32_t Row, int32_t Col)
{
    Trap(QStringLiteral("RefreshGridColor"), [&] {
        if (m_Cols <= 1 || m_Rows <= 1)
            return;
        PaintRows(Row, m_Rows - 1, 1, m_Cols, [this](int32_t r) { return BackColorOf(r); });
        MSFlexGrid1->setRow(Row);
        MSFlexGrid1->setCol(Col);
        m_RowsBeyondView = automation::toVBool(m_Rows - Row - 1 >= m_VisibleRows);
        SetAllDisable();
    });
}

void HalvernGrid::RefreshSectionColor(VBool Even)
{
    Trap(QStringLiteral("RefreshSectionColor"), [&] {
        const int32_t parity = Even ? 0 : 1;
        if (m_DataCols <= 0 || m_Rows <= 1)
            return;
        const int32_t first = parity == 0 ? 2 : 1;
        const int32_t colour = m_BackColors[size_t(parity)];
        PaintRows(first, m_Rows - 1, 2, m_DataCols + 1, [colour](int32_t) { return colour; });
        MSFlexGrid1->setColSel(1);
    });
}

VBool HalvernGrid::RefreshPicture(int32_t PicType, int32_t Row)
{
    VBool done = kFalse;
    Trap(QStringLiteral("RefreshPicture"), [&] {
        if (!m_ShowPicture || Row < 1 || Row >= m_Rows)
            return;
        grid::CellGrid& g = *MSFlexGrid1;
        g.setRedraw(false);
        m_TrackCellEvents = kFalse;
        const VBool savedFocus = m_PendingEditorFocus;
        m_PendingEditorFocus = kFalse;
        const int32_t row = g.row(), col = g.col(), rowSel = g.rowSel(), colSel = g.colSel();

        g.setRow(Row);
        g.setCol(0);
        g.setRowSel(Row);
        g.setColSel(0);
        g.setCellPictureAlignment(grid::alignCenterCenter);
        g.setCellPicture(QPixmap());
        if (PicType != ptNone)
            g.setCellPicture(ImgAction->at(1).picture());

        m_TrackCellEvents = kTrue;
        m_PendingEditorFocus = savedFocus;
        g.setRow(row);
        g.setCol(col);
        g.setRowSel(rowSel);
        g.setColSel(colSel);
        g.setRedraw(true);
        done = kTrue;
    });
    return done;
}

void HalvernGrid::MoveRowMarker()
{
    // m_CurrentRow is read at each step: clearing the old marker moves the grid's cursor and
    // back, and the cell events it raises cache the current row again.
    if (m_PictureRow != -1 && m_PictureRow != m_CurrentRow)
        RefreshPicture(ptNone, m_PictureRow);
    if (m_PictureRow != m_CurrentRow && RefreshPicture(ptArrow, m_CurrentRow))
        m_PictureRow = m_CurrentRow;
}

void HalvernGrid::SetAllDisable()
{
    Trap(QStringLiteral("SetAllDisable"), [&] {
        const auto hideAll = [this](const auto& array) {
            const int count = array.count();
            for (int i = 0; i < count; ++i)
                HideEditor(array.at(i));
        };
        HideEditor(*Text1);
        HideEditor(*Check1);
        hideAll(*Combo1);
        hideAll(*List1);
        HideEditor(*DTPicker1);
        hideAll(*MaskEdBox1);
        HideEditor(*RichTextBox1);
        hideAll(*Command1);
    });
}

} // namespace HalvernGridCtl
