#pragma once
// The cell grid's state and the steps its view and its public members share.
#include "platform/grid/CellGrid.h"
#include "platform/grid/CellStore.h"
#include "platform/grid/CellGridView.h"
#include "platform/grid/RowOffsets.h"
#include <QFont>
#include <QPointer>

class QPainter;
class QRect;

namespace grid {

struct CellRange {
    int32_t top, left, bottom, right;
    bool contains(int32_t r, int32_t c) const { return r >= top && r <= bottom && c >= left && c <= right; }
};

struct CellGridImpl {
    explicit CellGridImpl(CellGrid* owner, CellGridView* widget);
    ~CellGridImpl();

    CellGrid* q;
    QPointer<CellGridView> view;
    CellStore store{2, 2};

    int32_t row = 1, col = 1, rowSel = 1, colSel = 1;
    int32_t topRow = 1, leftCol = 1;
    int32_t rowHeightMin = 0;
    int16_t fillStyle = fillSingle;
    uint32_t backColor = 0x80000005;      // window background
    uint32_t backColorFixed = 0x8000000F; // button face
    uint32_t backColorBkg = 0x8000000C;   // application workspace, beyond the last cell
    int16_t gridLineWidth = 1;
    int16_t focusRect = focusLight;
    bool redraw = true;

    automation::ComPtr<automation::Font> font;
    int fontListener = 0;
    QFont qfont;
    int32_t defaultRowTwips = 240;
    int32_t defaultColTwips = 960;

    // What the scroll bars were last computed from, and the two results the row-height test reads.
    struct ScrollState {
        bool valid = false;
        int viewportWidth = 0, viewportHeight = 0;
        double twipsPerPixelX = 0, twipsPerPixelY = 0;
        int32_t topRow = 0, leftCol = 0;
        int32_t maxTopRow = 0, rowsInView = 0;
    } scrollState;
    bool scrollStateCurrent() const;
    bool updatePending = false; // the whole view is due to repaint
    bool layingOutScrollBars = false; // the scroll area is showing or hiding its bars for us

    uint64_t moveGeneration = 0; // counts current-cell changes, to notice re-entrant moves
    CellGrid::PaintStats stats;

    // Mouse state of the view.
    bool selecting = false;
    bool clickPending = false;

    // Sizes.
    int32_t rowTwips(int32_t r) const;
    int32_t colTwips(int32_t c) const;
    int rowPx(int32_t r) const;
    int colPx(int32_t c) const;
    int viewportWidth() const;
    int viewportHeight() const;
    int32_t maxTopRow() const;
    int32_t maxLeftCol() const;
    int rowY(int32_t r) const;  // pixel top of a row in the viewport (scrolled rows may be off it)
    int colX(int32_t c) const;
    int32_t rowAt(int y) const; // -1 below the last row
    int32_t colAt(int x) const;
    int32_t rowsInView() const; // scrollable rows that fit wholly below the fixed row, at least 1

    // Row pixel heights summed up, rebuilt when the rows, the default or minimum height or
    // the screen's scale changed; one row's new height is added in place.
    const RowOffsets& rowOffsets() const;
    void rowHeightChanged(int32_t r);
    void rowsChanged() { offsetsKey.valid = false; }
    struct OffsetsKey {
        bool valid = false;
        int32_t rows = 0, defaultRowTwips = 0, rowHeightMin = 0;
        double twipsPerPixelY = 0;
        bool operator==(const OffsetsKey&) const = default;
    };
    OffsetsKey currentOffsetsKey() const;
    mutable RowOffsets offsets;
    mutable OffsetsKey offsetsKey;

    void applyFont();
    void fontChanged();
    // Brings the scroll bars and the view's clamping up to date; does nothing when none of
    // their inputs changed since the last time, so a caller may call it freely.
    void updateScrollBars();
    bool scrollBarsFollowRanges() const; // each bar shown exactly when it has a range
    // A size, count or the font changed: the scroll bars follow at once.
    void geometryChanged();
    // False when the row's height cannot change the scroll bars: it lies between the rows
    // the view shows and the rows the last scroll position shows.
    bool rowHeightAffectsScrolling(int32_t r) const;
    // Asks for one repaint of the view; further requests until it paints add nothing.
    void repaint();

    // Checks that raise Invalid Row/Col value (381).
    void checkRow(int32_t r) const;
    void checkCol(int32_t c) const;
    CellRange selection() const;       // normalised (Row, Col)..(RowSel, ColSel)
    CellRange targetCells() const;     // the current cell, or the selection with FillStyle 1

    // Moves the current cell and collapses the selection; raises LeaveCell, EnterCell and
    // RowColChange when the cell changes, and SelChange too for the user's moves. A handler
    // that moves the cell again takes over: the remaining events of this move are not raised.
    void moveCurrent(int32_t r, int32_t c, bool byUser);
    // Extends the selection to (r, c) for the user; SelChange when it changed.
    void extendSelection(int32_t r, int32_t c);
    // Scrolls the view so the first scrollable row/column shown are top/left; Scroll when it moved.
    void scrollTo(int32_t top, int32_t left);
    void ensureVisible(int32_t r, int32_t c);

    // Brings the current cell and the selection back inside the cells after rows or columns
    // went, without events: the caller that changed the shape places the cursor itself.
    void clampCursor();

    void raise(const std::function<void()>& handler) { if (handler) handler(); }

    // View input.
    void paint(QPainter& painter, const QRect& dirty);
    void mousePress(int16_t button, int16_t shift, int x, int y);
    void mouseMove(int16_t buttons, int16_t shift, int x, int y, bool leftHeld);
    void mouseRelease(int16_t button, int16_t shift, int x, int y);
    void mouseDoubleClick();
    void keyPress(int16_t keyCode, int16_t shift, int16_t character);
    void keyRelease(int16_t keyCode, int16_t shift);
    bool navigate(int16_t keyCode, int16_t shift);
    void userScrolled(int32_t top, int32_t left);
};

} // namespace grid
