#include "platform/grid/CellStore.h"
#include <algorithm>

namespace grid {

namespace {
constexpr int16_t kGeneralAlignment = 9;
constexpr int16_t kCentreCentre = 4;
} // namespace

bool RowAttributes::empty() const
{
    return pictures.empty() && std::all_of(backColors.begin(), backColors.end(), [](uint32_t c) { return c == 0; });
}

CellStore::CellStore(int32_t rows, int32_t cols)
    : rows_(rows), cols_(cols), texts_(static_cast<size_t>(rows) * static_cast<size_t>(cols)),
      attributes_(static_cast<size_t>(rows)), rowHeights_(static_cast<size_t>(rows), kDefaultSize),
      colWidths_(static_cast<size_t>(cols), kDefaultSize), colAlignments_(static_cast<size_t>(cols), kGeneralAlignment)
{
}

void CellStore::resize(int32_t rows, int32_t cols)
{
    if (cols != cols_) {
        std::vector<QString> moved(static_cast<size_t>(rows_) * static_cast<size_t>(cols));
        const int32_t keep = std::min(cols, cols_);
        for (int32_t r = 0; r < rows_; ++r)
            for (int32_t c = 0; c < keep; ++c)
                moved[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
                    std::move(texts_[index(r, c)]);
        texts_ = std::move(moved);
        for (auto& row : attributes_) {
            if (!row)
                continue;
            row->backColors.resize(static_cast<size_t>(cols), 0);
            std::erase_if(row->pictures, [cols](const CellPicture& p) { return p.col >= cols; });
            if (row->empty())
                row.reset();
        }
        colWidths_.resize(static_cast<size_t>(cols), kDefaultSize);
        colAlignments_.resize(static_cast<size_t>(cols), kGeneralAlignment);
        cols_ = cols;
    }
    if (rows != rows_) {
        // Allocate everything before changing anything, so a failed growth leaves the store as it was.
        if (rows > rows_) {
            attributes_.reserve(static_cast<size_t>(rows));
            rowHeights_.reserve(static_cast<size_t>(rows));
        }
        texts_.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols_));
        if (rows < rows_)
            texts_.shrink_to_fit();
        attributes_.resize(static_cast<size_t>(rows));
        rowHeights_.resize(static_cast<size_t>(rows), kDefaultSize);
        rows_ = rows;
    }
}

void CellStore::insertRow(int32_t row)
{
    texts_.insert(texts_.begin() + static_cast<std::ptrdiff_t>(index(row, 0)), static_cast<size_t>(cols_), QString());
    attributes_.insert(attributes_.begin() + row, nullptr);
    rowHeights_.insert(rowHeights_.begin() + row, kDefaultSize);
    ++rows_;
}

void CellStore::removeRow(int32_t row)
{
    const auto first = texts_.begin() + static_cast<std::ptrdiff_t>(index(row, 0));
    texts_.erase(first, first + cols_);
    attributes_.erase(attributes_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    --rows_;
}

RowAttributes& CellStore::attributes(int32_t row)
{
    auto& slot = attributes_[static_cast<size_t>(row)];
    if (!slot) {
        slot = std::make_unique<RowAttributes>();
        slot->backColors.assign(static_cast<size_t>(cols_), 0);
    }
    return *slot;
}

void CellStore::dropIfEmpty(int32_t row)
{
    auto& slot = attributes_[static_cast<size_t>(row)];
    if (slot && slot->empty())
        slot.reset();
}

uint32_t CellStore::backColor(int32_t row, int32_t col) const
{
    const auto& slot = attributes_[static_cast<size_t>(row)];
    return slot ? slot->backColors[static_cast<size_t>(col)] : 0;
}

void CellStore::setBackColor(int32_t row, int32_t col, uint32_t ole)
{
    if (ole == 0 && !attributes_[static_cast<size_t>(row)])
        return;
    attributes(row).backColors[static_cast<size_t>(col)] = ole;
    dropIfEmpty(row);
}

const CellPicture* CellStore::picture(int32_t row, int32_t col) const
{
    const auto& slot = attributes_[static_cast<size_t>(row)];
    if (!slot)
        return nullptr;
    for (const CellPicture& p : slot->pictures)
        if (p.col == col)
            return &p;
    return nullptr;
}

void CellStore::setPicture(int32_t row, int32_t col, const QPixmap& pixmap, int16_t alignment)
{
    if (pixmap.isNull() && alignment == kCentreCentre && !picture(row, col))
        return;
    auto& pictures = attributes(row).pictures;
    auto it = std::find_if(pictures.begin(), pictures.end(), [col](const CellPicture& p) { return p.col == col; });
    if (it == pictures.end())
        pictures.push_back({col, pixmap, alignment});
    else
        *it = {col, pixmap, alignment};
    // An entry without picture is kept only for an alignment other than the default.
    std::erase_if(pictures, [](const CellPicture& p) { return p.pixmap.isNull() && p.alignment == kCentreCentre; });
    dropIfEmpty(row);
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
