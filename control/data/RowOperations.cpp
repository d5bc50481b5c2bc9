// The row operations on the data rows as a whole: inserting blank rows, deleting one row,
// clearing the control back to its empty state and searching a column. Each keeps the cached
// geometry, the alternating colours and the row marker in step with the inner grid.
#include "control/HalvernGrid.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

void HalvernGrid::Add(int32_t Row, int32_t Count)
{
    Trap(QStringLiteral("Add"), [&] {
        const GeometryFollowsGrid geometry(*this);
        SetAllDisable();
        if (!(Row >= 0 && Count > 0 && m_DataCols > 0 && m_AllowAddNew))
            return;
        grid::CellGrid& g = *MSFlexGrid1;
        // Row 0 inserts before the first data row; a row at or beyond the last appends.
        const int32_t first = Row < g.rows() ? Row + 1 : m_Rows;

        m_TrackCellEvents = kFalse;
        g.insertRows(first, Count);
        m_Rows += Count;
        CacheGridCursor(); // a current cell at or below the insertion moved down with its row
        g.setRowHeights(first, first + Count - 1, runtime::wholeTwips(m_RowHeight));
        RefreshGridColor(first, 1);

        // The marked row moved down with the insertion when it lay at or below it.
        RefreshPicture(ptNone, m_PictureRow >= first ? m_PictureRow + Count : m_PictureRow);
        if (RefreshPicture(ptArrow, first))
            m_PictureRow = first;
        g.setRedraw(true);
        g.refresh();

        if (m_Cols > 1) {
            g.setLeftCol(m_FirstEditCol);
            g.setCol(m_FirstEditCol);
            if (first == m_Rows - 1 && Count == 1) {
                if (VisibleArea())
                    m_PendingEditorFocus = kTrue;
            } else {
                g.setTopRow(first);
                g.setRow(first);
                g.setCol(m_FirstEditCol);
                g.setColSel(m_FirstEditCol);
                g.setRowSel(first);
                g.setRow(first);
            }
        }

        m_TrackCellEvents = kTrue;
        // The scroll handler keeps the button editor's reshow request while Add enters its row.
        m_Adding = kTrue;
        MSFlexGrid1_EnterCell();
        m_ReshowOnLastRow = kTrue;
        m_Adding = kFalse;
    });
}

void HalvernGrid::Delete(int32_t Row)
{
    Trap(QStringLiteral("Delete"), [&] {
        const GeometryFollowsGrid geometry(*this);
        SetAllDisable();
        grid::CellGrid& g = *MSFlexGrid1;
        if (!(Row <= m_Rows - 1 && Row > g.fixedRows() - 1 && m_Rows > 1))
            return;

        if (m_Rows == Row + 1 && Row <= 1) {
            // The only data row: the header row stays alone.
            g.setRows(1);
            m_Rows = 1;
            // The grid moved its cursor onto the header row without a cell event.
            CacheGridCursor();
        } else {
            g.removeItem(Row);
            // A removed last row took the cursor silently to the row above.
            m_CurrentRow = g.row();
            --m_Rows;
            // Rows between the removed one and the current row moved up a place: they are
            // repainted too, so that the alternation holds over the whole grid. The cursor
            // passes through them, so the current row is held for the repaint from it.
            const int32_t current = m_CurrentRow;
            if (m_Cols > 1)
                PaintRows(Row, current - 1, 1, m_Cols, [this](int32_t r) { return BackColorOf(r); });
            RefreshGridColor(current, 1);
            if (m_PictureRow > Row)
                RefreshPicture(ptNone, m_PictureRow - 1);
            else if (m_PictureRow < Row)
                RefreshPicture(ptNone, m_PictureRow);
            if (RefreshPicture(ptArrow, m_CurrentRow))
                m_PictureRow = m_CurrentRow;
            if (m_CurrentRow == m_Rows - 1)
                VisibleArea();
        }

        m_PendingEditorFocus = kFalse;
        m_PendingEditorHide = kTrue;
        SetAllDisable();
        if (m_Cols > 1)
            g.setLeftCol(m_FirstEditCol);
    });
}

void HalvernGrid::Clear()
{
    Trap(QStringLiteral("Clear"), [&] {
        const GeometryFollowsGrid geometry(*this);
        SetAllDisable();
        // Emptying a combo or list instance runs its change handler, which looks up the current
        // column: that is done while the grid and the column model still have one.
        ResetEditorStates();
        ResizeGrid();

        m_HeaderRowHeight = m_DefaultRowHeight;
        m_RowHeight = m_DefaultRowHeight;
        m_ColWidth = m_DefaultColWidth;
        grid::CellGrid& g = *MSFlexGrid1;
        const int32_t rows = g.rows(), cols = g.cols();
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t c = 0; c < cols; ++c) {
                g.setTextMatrix(r, c, QString());
                g.setColWidth(c, runtime::wholeTwips(m_ColWidth));
            }
            g.setRowHeight(r, runtime::wholeTwips(m_RowHeight));
        }

        m_FirstEditCol = -1;
        m_FirstVisibleCol = -1;
        m_PictureRow = -1;
        m_DataCols = 0;
        m_Recordset.reset();

        InitializeArray();
        GetOriginalGridSize();
    });
}

int32_t HalvernGrid::SearchCol(int32_t Col, const QString& strSearch)
{
    int32_t found = 0;
    Trap(QStringLiteral("SearchCol"), [&] {
        const QString wanted = runtime::trim(strSearch);
        if (wanted.isEmpty())
            return;
        if (!(Col > 0 && Col < m_Cols && m_Rows > 1))
            return;
        grid::CellGrid& g = *MSFlexGrid1;
        const grid::CellGrid::ColumnTexts texts = g.columnTexts(Col);
        for (int32_t r = 1; r <= m_Rows - 1; ++r) {
            if (runtime::trimView(texts.at(r)) != wanted)
                continue;
            if (m_PictureRow != -1 && m_PictureRow != r)
                RefreshPicture(ptNone, m_PictureRow);
            g.setRow(r); // the grid's cell events cache the new current row
            if (m_PictureRow != r && RefreshPicture(ptArrow, r))
                m_PictureRow = r;
            m_PendingEditorFocus = kTrue;
            found = r;
            return;
        }
    });
    return found;
}

} // namespace HalvernGridCtl
