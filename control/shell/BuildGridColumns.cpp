// Applies the column model to the inner grid: headers, widths, alignments, hidden columns,
// header widening, the per-column editor instances, the row marker and the first cursor.
#include "control/HalvernGrid.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include <optional>
#include <vector>

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

namespace {

// The grid's alignment code for a column alignment; nullopt leaves the column as it is.
std::optional<int16_t> gridAlignment(int32_t align)
{
    switch (align) {
    case fcLeft: return grid::alignLeftCenter;
    case fcCenter: return grid::alignCenterCenter;
    case fcRight: return grid::alignRightCenter;
    default: return std::nullopt;
    }
}

} // namespace

void HalvernGrid::ResetBuildFlags()
{
    m_ScrolledWhileEditing = kFalse;
    m_GridClicked = kFalse;
    m_PendingEditorFocus = kFalse;
    m_PendingEditorHide = kTrue;
    m_RowSelChanged = kFalse;
    m_ReshowOnLastRow = kFalse;
    m_MovedDown = kFalse;
    m_RowsBeyondView = kFalse;
}

void HalvernGrid::BuildGridColumns()
{
    Trap(QStringLiteral("BuildGridColumns"), [&] {
        grid::CellGrid& g = *MSFlexGrid1;
        const GeometryFollowsGrid geometry(*this);
        m_TrackCellEvents = kFalse;

        std::vector<float> savedWidths;
        for (int32_t k = 0; k <= m_DataCols; ++k)
            savedWidths.push_back(float(runtime::wholeTwips(g.colWidth(k))));

        ResetEditorStates();

        // Emptying every cell while keeping the row count.
        g.setCols(1);
        const int32_t rows = g.rows();
        g.setRows(1);
        g.setRows(rows);
        m_Rows = rows;

        g.setCols(m_DataCols + 1);
        m_Cols = m_DataCols + 1;
        // The emptying took the cursor silently to the corner cell; the steps below place it.
        CacheGridCursor();

        if (m_DataCols < 1) {
            ColumnRecord(0).cdObjectIndex = 1;
        } else {
            g.setColWidth(0, savedWidths[0]);
            for (int32_t j = 0; j < m_DataCols; ++j) {
                const int32_t n = j + 1;
                ColDataType& column = ColumnRecord(j);
                g.setTextMatrix(0, n, column.cdColName);
                g.setCol(n);
                g.setColWidth(n, savedWidths[size_t(n)]);
                if (const auto alignment = gridAlignment(column.cdAlign))
                    g.setColAlignment(n, *alignment);
                column.cdObjectIndex = n;
                if (m_FirstEditCol == -1 && column.cdControlType != fcNil && !column.cdHidden)
                    m_FirstEditCol = n;
                if (m_FirstVisibleCol == -1 && !column.cdHidden)
                    m_FirstVisibleCol = n;

                switch (column.cdControlType) {
                case fcComboBox: LoadComboState(j, column.cdControlSettingString); break;
                case fcListBox: LoadListState(j, column.cdControlSettingString); break;
                case fcMaskedEditBox: LoadMaskState(j, column.cdControlSettingString); break;
                case fcCommandButton: LoadCommandState(j, column.cdControlSettingString); break;
                default: break;
                }

                if (column.cdHidden) {
                    g.setColWidth(n, 0);
                } else {
                    WidenColumnToText(n, faHeader, column.cdColName);
                }
            }
            m_ShowPicture = kTrue;
        }

        g.setRowHeight(0, runtime::wholeTwips(m_HeaderRowHeight));
        RefreshGridColor(1, 1);
        if (m_PictureRow == -1) {
            if (RefreshPicture(ptArrow, m_CurrentRow))
                m_PictureRow = m_CurrentRow;
        } else if (m_PictureRow > 0 && m_PictureRow < m_Rows) {
            // Emptying the cells took the marker's picture too: draw it again where it stood.
            RefreshPicture(ptArrow, m_PictureRow);
        }
        ResetBuildFlags();
        SetAllDisable();

        if (m_Cols > 1 && m_FirstVisibleCol > 0 && m_Rows > 1) {
            g.setRow(1);
            g.setCol(m_FirstVisibleCol);
            g.setRowSel(1);
            g.setColSel(m_FirstVisibleCol);
            g.setTopRow(1);
            g.setLeftCol(m_FirstVisibleCol);
            g.refresh();
        } else if (m_Rows > 1) {
            g.setTopRow(1);
            g.setRow(1);
            g.setRowSel(1);
            g.refresh();
        }
        ResetBuildFlags();
        m_TrackCellEvents = kTrue;
    });
}

} // namespace HalvernGridCtl
