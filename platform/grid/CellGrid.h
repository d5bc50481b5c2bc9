#pragma once
// The cell grid: a scrolling grid of text cells with one fixed (header) row and one fixed
// column, a current cell and a rectangular selection, per-cell back colour and picture,
// per-row heights and per-column widths and alignments. It stores the texts itself and
// paints only the cells in view, so a million rows cost no more to draw than a hundred.
//
// Units: sizes and positions in twips, converted through the screen's twips per pixel;
// rows and columns counted from 0, the fixed ones included. Colours are OLE colours.
//
// Errors (runtime::RuntimeError):
//   381 "Invalid Row value" / "Invalid Col value" for a row or column index out of range
//       (Row, Col, RowSel, ColSel, TopRow, LeftCol, TextMatrix, ColWidth, RowHeight,
//       ColAlignment, AddItem, RemoveItem);
//   380 "Invalid property value" for a value outside its domain (negative counts or sizes,
//       alignment or fill style codes, a grid-line width outside 0..10, FocusRect codes).
//
// Cell events: a write of Row or Col that changes the current cell raises LeaveCell (old cell
// current), then EnterCell and RowColChange (new cell current) before it returns, and makes
// the selection that one cell (also when the cell stays). A handler that moves the current
// cell again from inside those events takes over: the outer write raises no further events.
// Structural changes (Rows, Cols, AddItem, RemoveItem, InsertRows) raise no events: they move
// the current cell, the selection and the view silently to cells that still exist (a current
// cell whose row or column went goes to the nearest one left), and the caller that changed the
// shape places the cursor itself with writes of Row and Col. SelChange and Click come only
// from the user. The grid is consistent whenever it raises an event.
//
// The user: a click on a data cell raises MouseDown, the cell events, SelChange, then MouseUp
// and Click on release; a click on a fixed cell only the mouse events and Click. Dragging or
// Shift extends the selection (SelChange). Arrows, Page Up/Down, Home/End (with Ctrl: the
// first/last row too) move the current cell, scrolling it into view before the cell events.
// A key reaches KeyDown first; a KeyDown handler that sets the key code to 0 drops the key
// (no move, no KeyPress). A failure thrown by a handler during user input is logged and
// stops that input step; it never unwinds through the event loop.
//
// The grid owns its view widget: destroy the grid before the view's parent (a member of the
// container does this), so the extender never refers to a deleted widget.
#include "platform/automation/Font.h"
#include "platform/forms/ContainedControl.h"
#include "platform/grid/CellGridEvents.h"
#include "platform/grid/TextColumns.h"
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace grid {

struct CellGridImpl;

// Column alignment codes.
enum Alignment : int16_t {
    alignLeftTop = 0, alignLeftCenter = 1, alignLeftBottom = 2,
    alignCenterTop = 3, alignCenterCenter = 4, alignCenterBottom = 5,
    alignRightTop = 6, alignRightCenter = 7, alignRightBottom = 8,
    alignGeneral = 9, // numbers right-centre, other texts left-centre
};

enum FillStyle : int16_t { fillSingle = 0, fillRepeat = 1 };

// The focus rectangle drawn around the current cell.
enum FocusRect : int16_t { focusNone = 0, focusLight = 1, focusHeavy = 2 };

class CellGrid : public forms::ContainedControl {
public:
    // The dispatch number of the FocusRect setting (the one construction of the control sets to 1).
    static constexpr int32_t kFocusRectDispId = 52;

    explicit CellGrid(QWidget* parent = nullptr);
    ~CellGrid() override;

    QString typeName() const override { return QStringLiteral("Grid"); }

    CellGridEvents events;

    // Counts, the fixed row and column included. Initially 2 x 2.
    int32_t rows() const;
    void setRows(int32_t rows);   // >= 1
    int32_t cols() const;
    void setCols(int32_t cols);   // >= 1
    int32_t fixedRows() const { return 1; }
    int32_t fixedCols() const { return 1; }

    // Current cell (fixed cells allowed) and the far corner of the selection.
    int32_t row() const;
    void setRow(int32_t row);
    int32_t col() const;
    void setCol(int32_t col);
    int32_t rowSel() const;
    void setRowSel(int32_t row);  // no event
    int32_t colSel() const;
    void setColSel(int32_t col);  // no event

    // First scrollable row and column in view. A write beyond the last scroll position stops
    // there; a write that moves the view raises Scroll.
    int32_t topRow() const;
    void setTopRow(int32_t row);
    int32_t leftCol() const;
    void setLeftCol(int32_t col);

    // Any cell's text; the current cell's text.
    QString textMatrix(int32_t row, int32_t col) const;
    void setTextMatrix(int32_t row, int32_t col, const QString& text);
    QString text() const;
    void setText(const QString& text); // the current cell, or the selection with FillStyle 1

    // Sizes in twips. A width of -1 puts the column back to the default width; a height of -1
    // the row back to the default height. Every row is at least RowHeightMin high.
    double colWidth(int32_t col) const;
    void setColWidth(int32_t col, double twips);
    double rowHeight(int32_t row) const;
    void setRowHeight(int32_t row, double twips);
    double rowHeightMin() const;
    void setRowHeightMin(double twips);

    int16_t colAlignment(int32_t col) const;
    void setColAlignment(int32_t col, int16_t alignment);

    // Scrolls the view as little as it takes to show the current cell (whole where it fits),
    // raising Scroll when the view moves; a fixed row or column needs no scroll for its part.
    void bringCurrentCellIntoView();
    // The current cell's rectangle in twips, relative to the grid's corner. Reading one first
    // brings the current cell into view, so that an editor laid over the rectangle lies over
    // the cell.
    double cellLeft();
    double cellTop();
    double cellWidth();
    double cellHeight();

    // Cell properties of the current cell; written with FillStyle 1 they reach the selection.
    uint32_t cellBackColor() const;              // 0 = the grid's colour (none set)
    void setCellBackColor(uint32_t oleColor);    // 0 clears to the grid's colour
    QPixmap cellPicture() const;
    void setCellPicture(const QPixmap& picture); // a null pixmap clears
    int16_t cellPictureAlignment() const;
    void setCellPictureAlignment(int16_t alignment); // codes 0..8 as ColAlignment

    int16_t fillStyle() const;
    void setFillStyle(int16_t style);

    uint32_t backColor() const;                  // cells' colour, default window background
    void setBackColor(uint32_t oleColor);
    uint32_t backColorFixed() const;             // fixed cells' colour, default button face
    void setBackColorFixed(uint32_t oleColor);

    // The shared font object; the grid follows its changes (size, name, ...).
    const automation::ComPtr<automation::Font>& font() const;
    void setFont(automation::ComPtr<automation::Font> font); // empty: Object not set (91)

    int16_t gridLineWidth() const;               // pixels, 1 by default
    void setGridLineWidth(int16_t pixels);       // 0..10

    // FocusRect, the grid's setting number 52: the frame around the current cell.
    int16_t focusRect() const;
    void setFocusRect(int16_t style);

    // While off, changes are not drawn; switching it on draws once.
    bool redraw() const;
    void setRedraw(bool on);
    void refresh();

    // Inserts a row at index (append when absent) with the tab-separated texts from column 0;
    // an empty item gives an empty row. Rows at or below index shift down; the current cell
    // and selection keep their cells.
    void addItem(const QString& item, std::optional<int32_t> index = std::nullopt);
    // Removes a scrollable row (fixed rows cannot be removed).
    void removeItem(int32_t index);
    // Inserts count empty rows at index in one move of the storage, leaving the grid as count
    // calls of addItem with an empty item at that index would.
    void insertRows(int32_t index, int32_t count);
    // Rows first..last take the height, as setRowHeight on each of them would leave them.
    void setRowHeights(int32_t first, int32_t last, double twips);
    // Colours columns firstCol..lastCol of one row, leaving the current cell, the selection and
    // FillStyle as they are (so no cell events); 0 clears to the grid's colour.
    void setRowBackColor(int32_t row, int32_t firstCol, int32_t lastCol, uint32_t oleColor);

    // A cell's text without a copy, for reading many cells; valid until the grid changes.
    QStringView cellText(int32_t row, int32_t col) const;

    // The texts of one column read in place, row by row, for walks over many rows; valid
    // until the grid changes. A row outside the grid raises Invalid Row value (381).
    class ColumnTexts {
    public:
        ColumnTexts(TextColumns::ColumnView column, int32_t rows) : column_(column), rows_(rows) {}
        QStringView at(int32_t row) const
        {
            if (row < 0 || row >= rows_)
                outOfRange();
            return column_.at(row);
        }

    private:
        [[noreturn]] static void outOfRange();
        TextColumns::ColumnView column_;
        int32_t rows_;
    };
    ColumnTexts columnTexts(int32_t col) const;

    // The widget the grid draws on (also widget()).
    QWidget* view() const;

    // Diagnostics for painting: the rows and the cells the last paint drew.
    struct PaintStats {
        int32_t firstRow = -1, lastRow = -1; // scrollable rows drawn, -1 when none
        int64_t cellsPainted = 0;
    };
    PaintStats lastPaintStats() const;

private:
    std::unique_ptr<CellGridImpl> d;
};

} // namespace grid
