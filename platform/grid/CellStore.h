#pragma once
// The cell grid's storage: texts column by column (TextColumns), back colours row-major in
// one vector once any cell has one (so colouring a whole row is one fill, with no allocation
// per row), pictures only on rows that have any, per-row heights and per-column widths and
// alignments. Indices are checked by the caller.
#include "platform/grid/TextColumns.h"
#include <QPixmap>
#include <cstdint>
#include <memory>
#include <vector>

namespace grid {

struct CellPicture {
    int32_t col = 0;
    QPixmap pixmap;
    int16_t alignment = 4;
};

// The pictures of the cells of one row (sparse, by column); created when a first one is set.
using RowPictures = std::vector<CellPicture>;

class CellStore {
public:
    static constexpr int32_t kDefaultSize = -1; // height or width that follows the font

    CellStore(int32_t rows, int32_t cols);

    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }
    void resize(int32_t rows, int32_t cols); // keeps the cells that remain, adds empty ones

    QStringView text(int32_t row, int32_t col) const { return texts_.text(row, col); }
    void setText(int32_t row, int32_t col, QStringView text) { texts_.setText(row, col, text); }
    TextColumns::ColumnView column(int32_t col) const { return texts_.column(col); }

    // Inserts empty rows before `row` (== rows() appends); removes one row.
    void insertRow(int32_t row) { insertRows(row, 1); }
    void insertRows(int32_t row, int32_t count);
    void removeRow(int32_t row);
    // Rows the texts, colours, pictures and heights all hold without growing.
    size_t rowCapacity() const;

    uint32_t backColor(int32_t row, int32_t col) const; // 0 = the grid's colour
    // Columns first..last of one row take the colour.
    void setBackColor(int32_t row, int32_t first, int32_t last, uint32_t ole);
    const CellPicture* picture(int32_t row, int32_t col) const;
    void setPicture(int32_t row, int32_t col, const QPixmap& pixmap, int16_t alignment);
    int16_t pictureAlignment(int32_t row, int32_t col) const; // 4 when no picture is set
    void setPictureAlignment(int32_t row, int32_t col, int16_t alignment);

    int32_t rowHeight(int32_t row) const { return rowHeights_[static_cast<size_t>(row)]; }
    void setRowHeight(int32_t row, int32_t twips) { rowHeights_[static_cast<size_t>(row)] = twips; }
    int32_t colWidth(int32_t col) const { return colWidths_[static_cast<size_t>(col)]; }
    void setColWidth(int32_t col, int32_t twips) { colWidths_[static_cast<size_t>(col)] = twips; }
    int16_t colAlignment(int32_t col) const { return colAlignments_[static_cast<size_t>(col)]; }
    void setColAlignment(int32_t col, int16_t code) { colAlignments_[static_cast<size_t>(col)] = code; }

private:
    size_t index(int32_t row, int32_t col) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
    }
    // Colours re-laid for a new column count, keeping the cells that remain.
    std::vector<uint32_t> restrided(std::vector<uint32_t>& cells, int32_t cols) const;

    int32_t rows_;
    int32_t cols_;
    TextColumns texts_;
    std::vector<uint32_t> backColors_; // empty while no cell has a colour
    std::vector<std::unique_ptr<RowPictures>> pictures_;
    std::vector<int32_t> rowHeights_;
    std::vector<int32_t> colWidths_;
    std::vector<int16_t> colAlignments_;
};

} // namespace grid
