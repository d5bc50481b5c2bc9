// The keyboard advance: one step to a neighbouring cell, asking the host first, wrapping at
// the ends of a row, passing columns that cannot take an editor, and predicting whether the
// inner grid will scroll to show the new cell (its scroll handler then shows the editor again).
#include "control/HalvernGrid.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include <vector>

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

namespace {

// What one level of an advance leaves for its closing steps.
struct AdvanceLevel {
    int32_t startRow = 0;
    int32_t targetRow = 0;
    bool moved = false;
    bool endOfGrid = false;
};

enum class Step { Cancelled, Done, Skip };

} // namespace

// The steps of this file that read and write the control's state.
struct HalvernGrid::AdvanceSteps {
    // The advance up to and including the cursor writes. Skip asks for a further advance from the
    // cell now current (the column just entered cannot take an editor).
    static Step advanceFront(HalvernGrid& c, int16_t ColStep, int16_t RowStep, AdvanceLevel& level)
    {
        c.m_PendingEditorFocus = kFalse;
        c.m_PendingEditorHide = kTrue;
        VBool Cancel = kFalse;
        c.RaiseAdvanceToNextCell(Cancel);
        if (Cancel) {
            c.m_PendingEditorFocus = kFalse;
            c.m_AdvanceActive = kFalse;
            c.m_PendingEditorHide = kTrue;
            c.m_MovedDown = kFalse;
            return Step::Cancelled;
        }
        c.m_AdvanceActive = kTrue;
        c.m_ClickOutsideCells = kFalse;
        c.m_ExpectHScroll = kFalse;
        c.m_ExpectVScroll = kFalse;
        c.m_PendingEditorFocus = kTrue;
        c.m_PendingEditorHide = kFalse;
        if (c.IsArrayControl(c.m_CurrentCol))
            c.SetAllDisable();

        const int32_t r = c.m_CurrentRow, col = c.m_CurrentCol, R = c.m_Rows, C = c.m_Cols;
        const int32_t t = r + RowStep, u = col + ColStep;
        level.startRow = r;
        level.targetRow = (u == C && t < R) ? t + 1 : (u == 0 ? r - 1 : t);

        int32_t newRow = 0, newCol = 0;
        bool markerMoves = false, colFirst = false;
        if (t > 0 && u > 0 && t < R && u < C) {
            newRow = t;
            newCol = u;
            markerMoves = RowStep != 0;
        } else if (t > 0 && u > 0 && t < R && u == C && t + 1 < R) {
            newRow = t + 1;
            newCol = 1;
            markerMoves = true;
        } else if ((t > 0 && u > 0 && t < R && u == C && t + 1 == R) || (t > 0 && u > 0 && t >= R)) {
            level.endOfGrid = true;
            c.m_PendingEditorHide = kTrue;
            c.m_PendingEditorFocus = kFalse;
            return Step::Done;
        } else if (u == 0 && 0 < r - 1) {
            newRow = r - 1;
            newCol = C - 1;
            markerMoves = true;
            colFirst = true;
        } else {
            return Step::Done; // stay
        }

        level.moved = true;
        if (markerMoves) {
            c.RefreshPicture(ptNone, r);
            if (c.RefreshPicture(ptArrow, newRow))
                c.m_PictureRow = newRow;
        }
        c.m_TrackCellEvents = kFalse;
        grid::CellGrid& g = *c.MSFlexGrid1;
        if (colFirst) {
            g.setCol(newCol);
            g.setRow(newRow);
        } else {
            g.setRow(newRow);
            g.setCol(newCol);
        }
        g.setRowSel(newRow);
        g.setColSel(newCol);
        if (ColStep != 0 && !c.IsColEditable(c.m_CurrentCol))
            return Step::Skip;
        return Step::Done;
    }

    // The closing steps of one level: tracking back on, the scroll prediction for the cell now
    // current, the downward mark, and entering the cell (or, past the last cell, the grid's focus).
    static void advanceClose(HalvernGrid& c, const AdvanceLevel& level)
    {
        if (level.moved)
            c.m_TrackCellEvents = kTrue;
        grid::CellGrid& g = *c.MSFlexGrid1;
        const int32_t leftCol = g.leftCol(), topRow = g.topRow();
        if (c.m_CurrentRow == c.m_Rows - 1) {
            c.m_ExpectVScroll = c.VisibleArea();
            c.m_ExpectHScroll = leftCol >= c.m_CurrentCol ? kTrue : c.IsHorizontalScroll(leftCol, c.m_CurrentCol);
        } else {
            c.m_ExpectHScroll = leftCol <= c.m_CurrentCol ? c.IsHorizontalScroll(leftCol, c.m_CurrentCol) : kTrue;
            c.m_ExpectVScroll = topRow <= c.m_CurrentRow ? c.IsVerticalScroll(topRow, c.m_CurrentRow) : kTrue;
        }
        c.m_MovedDown = automation::toVBool(level.targetRow > level.startRow);
        if (level.endOfGrid)
            g.setFocus();
        else
            c.MSFlexGrid1_EnterCell();
    }
};

// A skipped column continues the advance as a nested one. The levels are walked in a loop, a
// record per level, so passing many columns costs no stack: the nested levels run their opening
// steps in turn, then every level runs its closing steps, the innermost first.
void HalvernGrid::IncrementCell(int16_t ColStep, int16_t RowStep)
{
    std::vector<AdvanceLevel> levels;
    int16_t colStep = ColStep, rowStep = RowStep;
    for (;;) {
        AdvanceLevel level;
        Step step = Step::Cancelled; // also when the opening steps failed: that level ends there
        Trap(QStringLiteral("IncrementCell"), [&] { step = AdvanceSteps::advanceFront(*this, colStep, rowStep, level); });
        if (step == Step::Cancelled)
            break;
        levels.push_back(level);
        if (step == Step::Done)
            break;
        colStep = colStep > 0 ? 1 : -1;
        rowStep = 0;
    }
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        Trap(QStringLiteral("IncrementCell"), [&] { AdvanceSteps::advanceClose(*this, *it); });
}

VBool HalvernGrid::IsVerticalScroll(int32_t FromRow, int32_t ToRow)
{
    VBool scrolls = kFalse;
    Trap(QStringLiteral("IsVerticalScroll"), [&] {
        if (!(m_Rows > 1 && m_Cols > 1 && FromRow > 0 && FromRow < m_Rows && ToRow > 0 && ToRow < m_Rows &&
              FromRow <= ToRow))
            return;
        grid::CellGrid& g = *MSFlexGrid1;
        const auto line = [&] { return g.gridLineWidth(); };
        float h = float(2.0 * double(m_RowHeight) +
                        (double(runtime::wholeTwips(g.rowHeight(0))) + int16_t(4 * line())));
        // Heights and lines are never negative: once the sum reaches the height it stays there,
        // so the rows after that cannot change the answer.
        if (ToRow >= g.rows())
            g.rowHeight(ToRow); // a row the grid lacks fails as the walk would reach it
        for (int32_t i = FromRow; i <= ToRow && !(h >= m_ScaleHeight); ++i)
            h = float(double(h) + runtime::wholeTwips(g.rowHeight(i)) + line());
        scrolls = automation::toVBool(h >= m_ScaleHeight);
    });
    return scrolls;
}

VBool HalvernGrid::IsHorizontalScroll(int32_t FromCol, int32_t ToCol)
{
    VBool scrolls = kFalse;
    Trap(QStringLiteral("IsHorizontalScroll"), [&] {
        if (!(m_Rows > 1 && m_Cols > 1 && FromCol > 0 && FromCol < m_Cols && ToCol > 0 && ToCol < m_Cols &&
              FromCol <= ToCol))
            return;
        grid::CellGrid& g = *MSFlexGrid1;
        const auto line = [&] { return g.gridLineWidth(); };
        const auto width = [&](int32_t col) { return double(runtime::wholeTwips(g.colWidth(col))); };
        float w = float(width(0) + int16_t(2 * line()));
        for (int32_t i = FromCol; i <= ToCol; ++i)
            w = float(double(w) + width(i) + line());
        w = float(double(w) + width(ToCol) / 8.4 + line());
        scrolls = automation::toVBool(w >= m_ScaleWidth);
    });
    return scrolls;
}

} // namespace HalvernGridCtl
