#pragma once
// The events of the cell grid: one callback per event, skipped when unset. Every event is
// raised synchronously; a by-reference argument a handler changes goes back to the grid
// (a key code or character code of 0 drops the key).
#include <cstdint>
#include <functional>

namespace grid {

struct CellGridEvents {
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int16_t& keyCode, int16_t& shift)> KeyDown;
    std::function<void(int16_t& keyAscii)> KeyPress;
    std::function<void(int16_t& keyCode, int16_t& shift)> KeyUp;
    // button 1 left, 2 right, 4 middle; shift mask 1/2/4; x, y in twips from the grid's corner.
    std::function<void(int16_t button, int16_t shift, float x, float y)> MouseDown;
    std::function<void(int16_t button, int16_t shift, float x, float y)> MouseMove;
    std::function<void(int16_t button, int16_t shift, float x, float y)> MouseUp;
    std::function<void()> SelChange;    // only from the user's selection changes
    std::function<void()> RowColChange; // the current cell changed (new cell current)
    std::function<void()> EnterCell;    // a cell became current (new cell current)
    std::function<void()> LeaveCell;    // the current cell is about to change (old cell current)
    std::function<void()> Scroll;       // TopRow or LeftCol changed
    // A host sort's comparison of two rows: cmp < 0, 0 or > 0.
    std::function<void(int32_t row1, int32_t row2, int16_t& cmp)> Compare;
};

} // namespace grid
