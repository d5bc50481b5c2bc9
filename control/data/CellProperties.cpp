// The host's everyday cell interface: the current cell, cell texts, the window handle,
// row insertion permission, the date format and the two alternating row colours.
#include "control/HalvernGrid.h"
#include "platform/editors/DatePicker.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;
using automation::toVBool;
using automation::Variant;

int32_t HalvernGrid::Row()
{
    int32_t value = 0;
    Trap(QStringLiteral("RowProperty"), [&] { value = m_CurrentRow; });
    return value;
}

void HalvernGrid::setRow(int32_t Row)
{
    Trap(QStringLiteral("RowProperty"), [&] {
        if (!(Row > 0 && Row < m_Rows))
            return;
        // The grid's cell events cache the new current row before this write returns.
        MSFlexGrid1->setRow(Row);
        MoveRowMarker();
    });
}

int32_t HalvernGrid::Rows()
{
    int32_t value = 0;
    Trap(QStringLiteral("RowsProperty"), [&] { value = m_Rows; });
    return value;
}

int32_t HalvernGrid::Col()
{
    int32_t value = 0;
    Trap(QStringLiteral("ColProperty"), [&] { value = m_CurrentCol; });
    return value;
}

void HalvernGrid::setCol(int32_t Col)
{
    Trap(QStringLiteral("ColProperty"), [&] {
        if (Col > 0 && Col < m_Cols)
            MSFlexGrid1->setCol(Col);
    });
}

Variant HalvernGrid::hWnd()
{
    Variant value;
    Trap(QStringLiteral("hWndProperty"), [&] { value = Variant(UserControl::hWnd()); });
    return value;
}

// The steps of this file that read and write the control's state.
struct HalvernGrid::CellSteps {
    static bool isDataCell(const HalvernGrid& g, int32_t row, int32_t col)
    {
        return g.m_Rows > 0 && g.m_Cols > 0 && row > 0 && col > 0 && row < g.m_Rows && col < g.m_Cols;
    }

    static void writeText(HalvernGrid& g, int32_t row, int32_t col, const QString& text)
    {
        if (!isDataCell(g, row, col))
            return;
        g.MSFlexGrid1->setTextMatrix(row, col, text);
        // Read back in place: the widening only measures it.
        const QStringView stored = runtime::trimView(g.MSFlexGrid1->cellText(row, col));
        if (g.WidenColumnToText(col, faContent, stored) && g.m_ActiveEditor) {
            // The editor lay over the old cell rectangle; it no longer fits the wider column.
            g.m_ActiveEditor->setEnabled(false);
            g.m_ActiveEditor->setVisible(false);
            g.m_ActiveEditor->zOrder(1);
        }
    }
};

// The cell accesses pass their arguments to the trapped body as one reference, which the body's
// std::function holds in place: a capture of each would take a heap block per access.
QString HalvernGrid::TextMatrix(int32_t Row, int32_t Col)
{
    struct {
        HalvernGrid* grid;
        int32_t row, col;
        QString value;
    } cell{this, Row, Col, {}};
    Trap(QStringLiteral("TextMatrixProperty"), [&cell] {
        if (CellSteps::isDataCell(*cell.grid, cell.row, cell.col))
            cell.value = cell.grid->MSFlexGrid1->textMatrix(cell.row, cell.col);
    });
    return std::move(cell.value); // a copy would count a reference up and down again
}

void HalvernGrid::setTextMatrix(int32_t Row, int32_t Col, const QString& Text)
{
    const struct {
        HalvernGrid* grid;
        int32_t row, col;
        const QString& text;
    } cell{this, Row, Col, Text};
    Trap(QStringLiteral("TextMatrixProperty"), [&cell] { CellSteps::writeText(*cell.grid, cell.row, cell.col, cell.text); });
}

VBool HalvernGrid::AllowAddNew()
{
    VBool value = kFalse;
    Trap(QStringLiteral("AllowAddNewProperty"), [&] { value = m_AllowAddNew; });
    return value;
}

void HalvernGrid::setAllowAddNew(VBool AddNew)
{
    Trap(QStringLiteral("AllowAddNewProperty"), [&] { m_AllowAddNew = AddNew; });
}

void HalvernGrid::setDateFormat(const QString& strFormat)
{
    Trap(QStringLiteral("DateFormatProperty"), [&] {
        const QString format = runtime::trim(strFormat);
        if (format.isEmpty())
            return;
        m_DateFormat = format;
        ApplyDateFormatToPicker();
    });
}

void HalvernGrid::ApplyDateFormatToPicker()
{
    DTPicker1->setFormatKind(editors::DatePicker::Custom);
    DTPicker1->setCustomFormat(m_DateFormat);
    DTPicker1->dataFormat().setFormat(m_DateFormat);
}

void HalvernGrid::setBackColor(int16_t Index, int32_t Color)
{
    Trap(QStringLiteral("BackColorProperty"), [&] {
        if (Index != 0 && Index != 1)
            return;
        grid::CellGrid& cells = *MSFlexGrid1;
        const int32_t savedRow = m_CurrentRow > 0 ? m_CurrentRow : -1;
        const int32_t savedCol = m_CurrentCol > 0 ? m_CurrentCol : -1;
        const int32_t savedTop = cells.topRow() > 0 ? cells.topRow() : -1;
        const int32_t savedLeft = cells.leftCol() > 0 ? cells.leftCol() : -1;
        m_BackColors[size_t(Index)] = Color;
        // Repainting walks the cursor over the rows; the view and the current cell go back after.
        RefreshSectionColor(toVBool(Index == 0));
        if (cells.topRow() != savedTop && savedTop > 0)
            cells.setTopRow(savedTop);
        if (cells.leftCol() != savedLeft && savedLeft > 0)
            cells.setLeftCol(savedLeft);
        if (savedRow > 0) {
            cells.setRow(savedRow);
            m_CurrentRow = savedRow;
        }
        if (savedCol > 0) {
            cells.setCol(savedCol);
            m_CurrentCol = savedCol;
        }
    });
}

} // namespace HalvernGridCtl
