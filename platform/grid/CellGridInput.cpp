// The user's mouse and keyboard on the cell grid.
#include "platform/grid/CellGridImpl.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Screen.h"
#include <algorithm>

namespace grid {

namespace {
// Mouse events report their coordinates in twips, as the event declarations state.
float twipsX(int x) { return static_cast<float>(runtime::twipsFromPixelsX(x)); }
float twipsY(int y) { return static_cast<float>(runtime::twipsFromPixelsY(y)); }
} // namespace

void CellGridImpl::mousePress(int16_t button, int16_t shift, int x, int y)
{
    // Focus comes first, so that a MouseDown handler already sees the grid focused.
    if (view && !view->hasFocus())
        view->setFocus(Qt::MouseFocusReason);
    if (q->events.MouseDown)
        q->events.MouseDown(button, shift, twipsX(x), twipsY(y));
    // Only button 1 selects or leads to Click.
    if (button != 1)
        return;
    // Set before the hit test, so a left press on a fixed cell or empty space still raises Click
    // on release.
    clickPending = true;
    const int32_t r = rowAt(y);
    const int32_t c = colAt(x);
    // Fixed cells and the space beyond the last cell take no part in the selection.
    if (r < 1 || c < 1 || r >= store.rows() || c >= store.cols())
        return;
    selecting = true;
    if (shift & keys::shiftShift)
        extendSelection(r, c);
    else
        moveCurrent(r, c, true);
}

void CellGridImpl::mouseMove(int16_t buttons, int16_t shift, int x, int y, bool leftHeld)
{
    if (q->events.MouseMove)
        q->events.MouseMove(buttons, shift, twipsX(x), twipsY(y));
    if (!selecting || !leftHeld)
        return;
    // A drag beyond the viewport is clamped to its edge. -1 from rowAt or colAt means past the
    // last row or column, which turns into that last row or column, and the fixed row or column 0
    // turns into 1.
    int32_t r = rowAt(std::clamp(y, 0, std::max(0, viewportHeight() - 1)));
    int32_t c = colAt(std::clamp(x, 0, std::max(0, viewportWidth() - 1)));
    if (r < 0)
        r = store.rows() - 1;
    if (c < 0)
        c = store.cols() - 1;
    r = std::max<int32_t>(r, 1);
    c = std::max<int32_t>(c, 1);
    if (r < store.rows() && c < store.cols())
        extendSelection(r, c);
}

void CellGridImpl::mouseRelease(int16_t button, int16_t shift, int x, int y)
{
    // Cleared before the MouseUp handler runs, so a later move ends no selection.
    if (button == 1)
        selecting = false;
    if (q->events.MouseUp)
        q->events.MouseUp(button, shift, twipsX(x), twipsY(y));
    if (button == 1 && clickPending) {
        clickPending = false;
        raise(q->events.Click);
    }
}

void CellGridImpl::mouseDoubleClick()
{
    // The second press of a double click raises DblClick in place of MouseDown and Click.
    clickPending = false;
    raise(q->events.DblClick);
}

void CellGridImpl::keyPress(int16_t keyCode, int16_t shift, int16_t character)
{
    if (keyCode != 0) {
        if (q->events.KeyDown)
            q->events.KeyDown(keyCode, shift);
        // The handler took keyCode by reference; a key it dropped also skips KeyPress.
        if (keyCode == 0)
            return; // the handler dropped the key
        navigate(keyCode, shift);
    }
    // A character arrives even when no key code came with it.
    if (character != 0 && q->events.KeyPress)
        q->events.KeyPress(character);
}

void CellGridImpl::keyRelease(int16_t keyCode, int16_t shift)
{
    if (keyCode != 0 && q->events.KeyUp)
        q->events.KeyUp(keyCode, shift);
}

bool CellGridImpl::navigate(int16_t keyCode, int16_t shift)
{
    const int32_t lastRow = store.rows() - 1;
    const int32_t lastCol = store.cols() - 1;
    if (lastRow < 1 || lastCol < 1)
        return false;
    const bool extend = shift & keys::shiftShift;
    const bool ctrl = shift & keys::shiftCtrl;
    // With Shift the keys move the selection's far end; the current cell stays where it is.
    int32_t r = extend ? rowSel : row;
    int32_t c = extend ? colSel : col;
    switch (keyCode) {
    case keys::vkUp: --r; break;
    case keys::vkDown: ++r; break;
    case keys::vkLeft: --c; break;
    case keys::vkRight: ++c; break;
    // A page moves by the whole rows in view, at least 1.
    case keys::vkPrior: r -= rowsInView(); break;
    case keys::vkNext: r += rowsInView(); break;
    case keys::vkHome: c = 1; if (ctrl) r = 1; break;
    case keys::vkEnd: c = lastCol; if (ctrl) r = lastRow; break;
    default: return false;
    }
    r = std::clamp<int32_t>(r, 1, lastRow);
    c = std::clamp<int32_t>(c, 1, lastCol);
    // Scroll first, so that the cell events find the new cell already in view.
    if (keyCode == keys::vkNext || keyCode == keys::vkPrior) {
        // Scrolling by the same amount as the cursor keeps the cell at its place on screen;
        // ensureVisible corrects the view at the ends.
        const int32_t delta = r - (extend ? rowSel : row);
        scrollTo(topRow + delta, leftCol);
    }
    ensureVisible(r, c);
    if (extend)
        extendSelection(r, c);
    else
        moveCurrent(r, c, true);
    return true;
}

} // namespace grid
