/*
 * Implements CellStore's resizing, row insertion and removal, back colours and per-cell pictures
 * over the vectors declared with it. Each step that can grow memory reserves or checks everything
 * first and commits afterwards, so a failed allocation leaves rows_, cols_ and the vectors as they
 * were. In resize the column change runs before the row change, and index() uses whatever cols_
 * holds at the time, so the order of assignments matters.
 */
#include "platform/grid/CellStore.h"
#include "platform/grid/GrowingRoom.h"
#include <algorithm>
#include <iterator>

namespace grid {

namespace {
// The alignment each new column takes.
constexpr int16_t kGeneralAlignment = 9;
// The picture alignment that counts as unset: an entry with it and no pixmap is dropped.
constexpr int16_t kCentreCentre = 4;
} // namespace

// Sizes start at kDefaultSize, backColors_ starts empty and every picture slot null, so a fresh
// grid holds no colour or picture storage.
CellStore::CellStore(int32_t rows, int32_t cols)
    : rows_(rows), cols_(cols), texts_(rows, cols),
      pictures_(static_cast<size_t>(rows)), rowHeights_(static_cast<size_t>(rows), kDefaultSize),
      colWidths_(static_cast<size_t>(cols), kDefaultSize), colAlignments_(static_cast<size_t>(cols), kGeneralAlignment)
{
}

// Copies each row's first min(cols, cols_) colours into stride cols; new columns get 0. E.g. 2
// rows going from 3 columns to 2: old cells 0,1 and 3,4 become 0,1 and 2,3. Reads with the old
// cols_, so it must run before cols_ changes.
std::vector<uint32_t> CellStore::restrided(std::vector<uint32_t>& cells, int32_t cols) const
{
    std::vector<uint32_t> moved(static_cast<size_t>(rows_) * static_cast<size_t>(cols));
    const int32_t keep = std::min(cols, cols_);
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < keep; ++c)
            moved[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
                cells[index(r, c)];
    return moved;
}

void CellStore::resize(int32_t rows, int32_t cols)
{
    if (cols != cols_) {
        // The colours first: that copy leaves the store untouched if the texts' change fails.
        std::vector<uint32_t> colours = backColors_.empty() ? std::vector<uint32_t>() : restrided(backColors_, cols);
        // The texts change columns at the old row count; rows are handled in the second step.
        texts_.resize(rows_, cols);
        // Committed only after the texts succeeded.
        backColors_ = std::move(colours);
        for (auto& row : pictures_) {
            if (!row)
                continue;
            // Pictures in dropped columns go; a row left with none frees its slot.
            std::erase_if(*row, [cols](const CellPicture& p) { return p.col >= cols; });
            if (row->empty())
                row.reset();
        }
        colWidths_.resize(static_cast<size_t>(cols), kDefaultSize);
        colAlignments_.resize(static_cast<size_t>(cols), kGeneralAlignment);
        cols_ = cols;
    }
    if (rows != rows_) {
        // Uses the new row count and the cols_ the first step already set.
        const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(cols_);
        // Allocate everything before changing anything, so a failed growth leaves the store as it was.
        if (rows > rows_) {
            // Throws std::bad_alloc before any vector changes when the grown texts cannot fit.
            TextColumns::ensureFits(size_t(rows), size_t(cols_));
            // E.g. growing to 1000 rows asks for room for 1250, falling back to exactly 1000 when
            // the larger room cannot be had.
            const size_t roomy = roomyRows(size_t(rows));
            reserveRoomy(pictures_, size_t(rows), roomy);
            reserveRoomy(rowHeights_, size_t(rows), roomy);
            if (!backColors_.empty())
                reserveRoomy(backColors_, cells, roomy * size_t(cols_));
        }
        // Once this succeeds, the growing resizes below stay within the capacity reserved above.
        texts_.resize(rows, cols_);
        if (rows < rows_) {
            if (!backColors_.empty()) {
                // Shrinking returns the colours' spare memory; pictures and heights keep their
                // capacity.
                backColors_.resize(cells);
                backColors_.shrink_to_fit();
            }
        } else {
            if (!backColors_.empty())
                backColors_.resize(cells, 0);
        }
        pictures_.resize(static_cast<size_t>(rows));
        rowHeights_.resize(static_cast<size_t>(rows), kDefaultSize);
        rows_ = rows;
    }
}

void CellStore::insertRows(int32_t row, int32_t count)
{
    // The colours are row-major, so the new rows start at row * cols_.
    const auto at = static_cast<std::ptrdiff_t>(index(row, 0));
    const size_t cells = static_cast<size_t>(count) * static_cast<size_t>(cols_);
    // Room for everything first, so that a failed growth leaves the store as it was.
    TextColumns::ensureFits(size_t(rows_) + size_t(count), size_t(cols_));
    if (!backColors_.empty())
        makeRoom(backColors_, cells);
    makeRoom(pictures_, static_cast<size_t>(count));
    makeRoom(rowHeights_, static_cast<size_t>(count));
    // The null slots are made before the texts change, so this allocation too can fail with
    // nothing changed.
    std::vector<std::unique_ptr<RowPictures>> none(static_cast<size_t>(count));
    texts_.insertRows(row, count); // the last step that can fail
    if (!backColors_.empty())
        backColors_.insert(backColors_.begin() + at, cells, 0u);
    // New rows get null slots: no pictures.
    pictures_.insert(pictures_.begin() + row, std::make_move_iterator(none.begin()), std::make_move_iterator(none.end()));
    rowHeights_.insert(rowHeights_.begin() + row, static_cast<size_t>(count), kDefaultSize);
    rows_ += count;
}

void CellStore::removeRow(int32_t row)
{
    // Taken while rows_ is unchanged; that row's cols_ colours are erased.
    const auto at = static_cast<std::ptrdiff_t>(index(row, 0));
    texts_.removeRow(row);
    if (!backColors_.empty())
        backColors_.erase(backColors_.begin() + at, backColors_.begin() + at + cols_);
    pictures_.erase(pictures_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    --rows_;
}

size_t CellStore::rowCapacity() const
{
    // The smallest per-row capacity, e.g. texts 1250, pictures 1000 and heights 1250 give 1000;
    // colour capacity counts in whole rows, 12500 over 10 columns being 1250.
    size_t rows = std::min({texts_.rowCapacity(), pictures_.capacity(), rowHeights_.capacity()});
    if (!backColors_.empty() && cols_ > 0)
        rows = std::min(rows, backColors_.capacity() / size_t(cols_));
    return rows;
}

uint32_t CellStore::backColor(int32_t row, int32_t col) const
{
    // Without a colour vector every cell reads 0.
    return backColors_.empty() ? 0 : backColors_[index(row, col)];
}

void CellStore::setBackColor(int32_t row, int32_t first, int32_t last, uint32_t ole)
{
    if (backColors_.empty()) {
        // Setting 0 while no cell is coloured creates nothing.
        if (ole == 0)
            return;
        // As roomy as the rows' texts, so that inserting rows moves the colours in place too.
        const size_t cells = static_cast<size_t>(rows_) * static_cast<size_t>(cols_);
        reserveRoomy(backColors_, cells, std::max(size_t(rows_), texts_.rowCapacity()) * size_t(cols_));
        // Every cell starts at 0 before the requested range is filled.
        backColors_.assign(cells, 0);
    }
    const auto begin = backColors_.begin() + static_cast<std::ptrdiff_t>(index(row, first));
    // Fills last - first + 1 cells of the row, e.g. first 2 and last 5 colour four cells.
    std::fill(begin, begin + (last - first + 1), ole);
}

const CellPicture* CellStore::picture(int32_t row, int32_t col) const
{
    // A null slot means the row has no pictures.
    const auto& slot = pictures_[static_cast<size_t>(row)];
    if (!slot)
        return nullptr;
    for (const CellPicture& p : *slot)
        if (p.col == col)
            return &p;
    return nullptr;
}

void CellStore::setPicture(int32_t row, int32_t col, const QPixmap& pixmap, int16_t alignment)
{
    // Clearing a cell with no entry creates no slot.
    if (pixmap.isNull() && alignment == kCentreCentre && !picture(row, col))
        return;
    auto& slot = pictures_[static_cast<size_t>(row)];
    if (!slot)
        slot = std::make_unique<RowPictures>();
    RowPictures& pictures = *slot;
    // One entry per column: an existing one is overwritten in place.
    auto it = std::find_if(pictures.begin(), pictures.end(), [col](const CellPicture& p) { return p.col == col; });
    if (it == pictures.end())
        pictures.push_back({col, pixmap, alignment});
    else
        *it = {col, pixmap, alignment};
    // An entry without picture is kept only for an alignment other than the default.
    std::erase_if(pictures, [](const CellPicture& p) { return p.pixmap.isNull() && p.alignment == kCentreCentre; });
    // A row whose last entry went frees its slot, so picture() stops at the null check.
    if (pictures.empty())
        slot.reset();
}

int16_t CellStore::pictureAlignment(int32_t row, int32_t col) const
{
    const CellPicture* p = picture(row, col);
    return p ? p->alignment : kCentreCentre;
}

void CellStore::setPictureAlignment(int32_t row, int32_t col, int16_t alignment)
{
    const CellPicture* p = picture(row, col);
    // Keeps the current pixmap, or a null one when there is none; setting kCentreCentre on a cell
    // without a pixmap removes its entry.
    setPicture(row, col, p ? p->pixmap : QPixmap(), alignment);
}

} // namespace grid
