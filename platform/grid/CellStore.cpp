#include "platform/grid/CellStore.h"
#include <algorithm>
#include <iterator>
#include <system_error>
#include <thread>

namespace grid {

namespace {
constexpr int16_t kGeneralAlignment = 9;
constexpr int16_t kCentreCentre = 4;

// Freeing a text costs about as much as making it: a million-row grid dropping its cells
// would stall for a fifth of a second. Past this many cells they are freed on a thread of
// their own; nothing else refers to those string objects once they left the store.
constexpr size_t kReleaseAsideCells = size_t(1) << 20;

void release(std::vector<QString>&& texts)
{
    if (texts.size() < kReleaseAsideCells) {
        std::vector<QString>().swap(texts);
        return;
    }
    try {
        std::thread([dropped = std::move(texts)]() mutable { std::vector<QString>().swap(dropped); }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the strings were freed here, with the thread function that held them.
    }
}
} // namespace

CellStore::CellStore(int32_t rows, int32_t cols)
    : rows_(rows), cols_(cols), texts_(static_cast<size_t>(rows) * static_cast<size_t>(cols)),
      pictures_(static_cast<size_t>(rows)), rowHeights_(static_cast<size_t>(rows), kDefaultSize),
      colWidths_(static_cast<size_t>(cols), kDefaultSize), colAlignments_(static_cast<size_t>(cols), kGeneralAlignment)
{
}

template <class T>
std::vector<T> CellStore::restrided(std::vector<T>& cells, int32_t cols) const
{
    std::vector<T> moved(static_cast<size_t>(rows_) * static_cast<size_t>(cols));
    const int32_t keep = std::min(cols, cols_);
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < keep; ++c)
            moved[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
                std::move(cells[index(r, c)]);
    return moved;
}

void CellStore::resize(int32_t rows, int32_t cols)
{
    if (cols != cols_) {
        // The colours first: that copy leaves the store untouched if the texts' one fails.
        std::vector<uint32_t> colours = backColors_.empty() ? std::vector<uint32_t>() : restrided(backColors_, cols);
        texts_ = restrided(texts_, cols);
        backColors_ = std::move(colours);
        for (auto& row : pictures_) {
            if (!row)
                continue;
            std::erase_if(*row, [cols](const CellPicture& p) { return p.col >= cols; });
            if (row->empty())
                row.reset();
        }
        colWidths_.resize(static_cast<size_t>(cols), kDefaultSize);
        colAlignments_.resize(static_cast<size_t>(cols), kGeneralAlignment);
        cols_ = cols;
    }
    if (rows != rows_) {
        const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(cols_);
        // Allocate everything before changing anything, so a failed growth leaves the store as it was.
        if (rows > rows_) {
            pictures_.reserve(static_cast<size_t>(rows));
            rowHeights_.reserve(static_cast<size_t>(rows));
            if (!backColors_.empty())
                backColors_.reserve(cells);
        }
        if (rows < rows_) {
            std::vector<QString> kept(std::make_move_iterator(texts_.begin()),
                                      std::make_move_iterator(texts_.begin() + static_cast<std::ptrdiff_t>(cells)));
            texts_.swap(kept);
            release(std::move(kept));
            if (!backColors_.empty()) {
                backColors_.resize(cells);
                backColors_.shrink_to_fit();
            }
        } else {
            texts_.resize(cells);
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
    const auto at = static_cast<std::ptrdiff_t>(index(row, 0));
    const size_t cells = static_cast<size_t>(count) * static_cast<size_t>(cols_);
    // Room for everything first, so that a failed growth leaves the store as it was; growing
    // by at least half keeps repeated insertions from moving every cell each time.
    const auto makeRoom = [](auto& v, size_t extra) {
        if (v.capacity() - v.size() < extra)
            v.reserve(std::max(v.size() + extra, v.size() + v.size() / 2));
    };
    makeRoom(texts_, cells);
    if (!backColors_.empty())
        makeRoom(backColors_, cells);
    makeRoom(pictures_, static_cast<size_t>(count));
    makeRoom(rowHeights_, static_cast<size_t>(count));
    texts_.insert(texts_.begin() + at, cells, QString());
    if (!backColors_.empty())
        backColors_.insert(backColors_.begin() + at, cells, 0u);
    std::vector<std::unique_ptr<RowPictures>> none(static_cast<size_t>(count));
    pictures_.insert(pictures_.begin() + row, std::make_move_iterator(none.begin()), std::make_move_iterator(none.end()));
    rowHeights_.insert(rowHeights_.begin() + row, static_cast<size_t>(count), kDefaultSize);
    rows_ += count;
}

void CellStore::removeRow(int32_t row)
{
    const auto at = static_cast<std::ptrdiff_t>(index(row, 0));
    texts_.erase(texts_.begin() + at, texts_.begin() + at + cols_);
    if (!backColors_.empty())
        backColors_.erase(backColors_.begin() + at, backColors_.begin() + at + cols_);
    pictures_.erase(pictures_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    --rows_;
}

uint32_t CellStore::backColor(int32_t row, int32_t col) const
{
    return backColors_.empty() ? 0 : backColors_[index(row, col)];
}

void CellStore::setBackColor(int32_t row, int32_t first, int32_t last, uint32_t ole)
{
    if (backColors_.empty()) {
        if (ole == 0)
            return;
        backColors_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), 0);
    }
    const auto begin = backColors_.begin() + static_cast<std::ptrdiff_t>(index(row, first));
    std::fill(begin, begin + (last - first + 1), ole);
}

const CellPicture* CellStore::picture(int32_t row, int32_t col) const
{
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
    if (pixmap.isNull() && alignment == kCentreCentre && !picture(row, col))
        return;
    auto& slot = pictures_[static_cast<size_t>(row)];
    if (!slot)
        slot = std::make_unique<RowPictures>();
    RowPictures& pictures = *slot;
    auto it = std::find_if(pictures.begin(), pictures.end(), [col](const CellPicture& p) { return p.col == col; });
    if (it == pictures.end())
        pictures.push_back({col, pixmap, alignment});
    else
        *it = {col, pixmap, alignment};
    // An entry without picture is kept only for an alignment other than the default.
    std::erase_if(pictures, [](const CellPicture& p) { return p.pixmap.isNull() && p.alignment == kCentreCentre; });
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
    setPicture(row, col, p ? p->pixmap : QPixmap(), alignment);
}

} // namespace grid
