/*
 * Builds a shown CellGrid for each test and hooks every one of its events to append a line to log,
 * so tests compare event order with expected string lists. resetGrid replaces the grid and then
 * calls record, which binds the handlers to the new grid. The cell events log the cursor's row and
 * column at the moment each is raised, through at(). Other events log their own values.
 */
#pragma once
// A shown cell grid whose events are recorded with the current cell at the moment each is raised.
#include "platform/runtime/RuntimeError.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Screen.h"
#include <QAbstractScrollArea>
#include <QStringList>
#include <gtest/gtest.h>

namespace gridtest {

class GridFixture : public ::testing::Test {
protected:
    GridFixture() { resetGrid(); }

    // A grid of the given size in a 400 x 300 pixel view, cursor at (1, 1), log empty.
    void resetGrid(int32_t rows = 10, int32_t cols = 5)
    {
        // A fresh grid has no handlers, so record must follow every replacement.
        grid = std::make_unique<grid::CellGrid>();
        grid->view()->resize(400, 300);
        grid->view()->show();
        grid->setRows(rows);
        grid->setCols(cols);
        record();
    }

    void record()
    {
        auto& e = grid->events;
        // Each handler captures this, so it reads the grid and the log live when it fires.
        e.LeaveCell = [this] { log << at("LeaveCell"); };
        e.EnterCell = [this] { log << at("EnterCell"); };
        e.RowColChange = [this] { log << at("RowColChange"); };
        e.SelChange = [this] { log << at("SelChange"); };
        e.Scroll = [this] { log << QStringLiteral("Scroll top %1").arg(grid->topRow()); };
        e.Click = [this] { log << QStringLiteral("Click"); };
        e.DblClick = [this] { log << QStringLiteral("DblClick"); };
        // The mouse handlers log the button and shift values and drop the coordinates.
        e.MouseDown = [this](int16_t b, int16_t s, float, float) { log << QStringLiteral("MouseDown %1 %2").arg(b).arg(s); };
        e.MouseUp = [this](int16_t b, int16_t s, float, float) { log << QStringLiteral("MouseUp %1 %2").arg(b).arg(s); };
        // The key handlers get their values by reference but only log them.
        e.KeyDown = [this](int16_t& k, int16_t& s) { log << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); };
        e.KeyPress = [this](int16_t& k) { log << QStringLiteral("KeyPress %1").arg(k); };
        e.KeyUp = [this](int16_t& k, int16_t& s) { log << QStringLiteral("KeyUp %1 %2").arg(k).arg(s); };
    }

    QString at(const char* event) const
    {
        // For example, at("EnterCell") on row 1, column 1 gives "EnterCell(1,1)".
        return QStringLiteral("%1(%2,%3)").arg(QLatin1String(event)).arg(grid->row()).arg(grid->col());
    }

    std::unique_ptr<grid::CellGrid> grid;
    QStringList log;
};

} // namespace gridtest
