#include "platform/grid/TextColumns.h"
#include "platform/grid/GrowingRoom.h"
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <unistd.h>

namespace grid {

namespace {
constexpr size_t kMaxChars = std::numeric_limits<uint32_t>::max(); // a span's start is 32 bits
// Below this much waste a column is never packed: small edits should not copy a column.
constexpr size_t kPackAfterWaste = 4096;
// Rows whose texts stand for the rest when a column filled in row order grows.
constexpr size_t kSampleRows = 1024;
} // namespace

void TextColumns::ensureFits(size_t rows, size_t cols)
{
    static const size_t memory = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        return pages > 0 && pageSize > 0 ? size_t(pages) * size_t(pageSize) : std::numeric_limits<size_t>::max();
    }();
    if (cols != 0 && rows > memory / sizeof(Span) / cols)
        throw std::bad_alloc();
}

TextColumns::CharBuffer::~CharBuffer() { std::free(data_); }

void TextColumns::CharBuffer::swap(CharBuffer& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

void TextColumns::CharBuffer::reserve(size_t capacity)
{
    if (capacity <= capacity_)
        return;
    if (capacity > std::numeric_limits<size_t>::max() / sizeof(char16_t))
        throw std::bad_alloc();
    void* grown = std::realloc(data_, capacity * sizeof(char16_t));
    if (!grown)
        throw std::bad_alloc();
    data_ = static_cast<char16_t*>(grown);
    capacity_ = capacity;
}

void TextColumns::CharBuffer::append(const char16_t* chars, size_t count)
{
    if (capacity_ - size_ < count)
        reserve(std::max(size_ + count, 2 * capacity_));
    std::copy(chars, chars + count, data_ + size_);
    size_ += count;
}

TextColumns::TextColumns(int32_t rows, int32_t cols) : rows_(rows), columns_(size_t(cols))
{
    ensureFits(size_t(rows), size_t(cols));
    for (Column& c : columns_)
        c.spans.resize(size_t(rows));
}

void TextColumns::setText(int32_t row, int32_t col, QStringView text) { columns_[size_t(col)].set(row, text); }

void TextColumns::Column::set(int32_t row, QStringView text)
{
    const auto* source = reinterpret_cast<const char16_t*>(text.utf16());
    const size_t length = size_t(text.size());
    // A text read from this column moves with its buffer: write a copy of it instead.
    if (length > 0 && source >= chars.data() && source < chars.data() + chars.size()) {
        const std::u16string copy(source, length);
        set(row, QStringView(copy));
        return;
    }
    Span& span = spans[size_t(row)];
    if (length <= span.length) {
        std::copy(source, source + length, chars.data() + span.start);
        waste += span.length - length;
        span.length = uint32_t(length);
        packIfWasteful();
        return;
    }
    if (chars.size() + length > kMaxChars) {
        pack();
        if (chars.size() + length > kMaxChars)
            throw std::bad_alloc();
    }
    if (chars.capacity() - chars.size() < length)
        chars.reserve(grownCapacity(row, length)); // unchanged if it throws
    appendsInRowOrder = appendsInRowOrder && row > lastAppendedRow;
    lastAppendedRow = row;
    const size_t start = chars.size();
    chars.append(source, length);
    waste += span.length;
    span = {uint32_t(start), uint32_t(length)};
    packIfWasteful();
}

// Room for the column's texts once `row` takes one of `length` characters at the end. While
// the texts come in row order, past the first rows, the live characters are those of rows
// 0..row: scaled to every row with an eighth to spare, they size the buffer so that a column
// filled in row order grows once more, not a dozen times, each copying what it holds. Any
// other column grows by half or more.
size_t TextColumns::Column::grownCapacity(int32_t row, size_t length) const
{
    const size_t needed = chars.size() + length;
    const size_t written = size_t(row) + 1;
    if (!appendsInRowOrder || row <= lastAppendedRow || written < kSampleRows)
        return std::max(needed, 2 * chars.capacity());
    const size_t projected = (needed - waste) * spans.size() / written; // below 2^32 x 2^31
    return std::min(kMaxChars, std::max(waste + projected + projected / 8, needed + needed / 2));
}

void TextColumns::Column::packIfWasteful()
{
    if (waste < kPackAfterWaste || waste < chars.size() - waste)
        return;
    try {
        pack();
    } catch (const std::bad_alloc&) {
        // Packing only saves memory; the texts are whole without it.
    }
}

void TextColumns::Column::pack()
{
    CharBuffer packed;
    packed.reserve(chars.size() - waste);
    for (Span& s : spans) {
        const auto start = uint32_t(packed.size());
        packed.append(chars.data() + s.start, s.length);
        s.start = s.length ? start : 0;
    }
    chars.swap(packed);
    waste = 0;
}

void TextColumns::resize(int32_t rows, int32_t cols)
{
    const auto newRows = size_t(rows);
    ensureFits(newRows, size_t(cols));
    if (cols < this->cols()) {
        columns_.resize(size_t(cols));
    } else if (cols > this->cols()) {
        // The new columns are made whole before any is added, so a failure adds none.
        std::vector<Column> added(size_t(cols - this->cols()));
        for (Column& c : added)
            c.spans.resize(size_t(rows_));
        columns_.reserve(size_t(cols));
        std::move(added.begin(), added.end(), std::back_inserter(columns_));
    }
    if (rows > rows_) {
        for (Column& c : columns_)
            reserveRoomy(c.spans, newRows, roomyRows(newRows));
        for (Column& c : columns_)
            c.spans.resize(newRows);
    } else if (rows < rows_) {
        for (Column& c : columns_) {
            c.lastAppendedRow = std::min(c.lastAppendedRow, rows - 1);
            c.appendsInRowOrder = true;
            std::for_each(c.spans.begin() + rows, c.spans.end(), [&c](const Span& s) { c.dropped(s); });
            c.spans.resize(newRows);
            if (c.spans.capacity() > 2 * newRows + 64) {
                try {
                    c.spans.shrink_to_fit();
                } catch (const std::bad_alloc&) {
                    // The spans stay as roomy as they were.
                }
            }
            c.packIfWasteful();
        }
    }
    rows_ = rows;
}

size_t TextColumns::rowCapacity() const
{
    size_t fewest = std::numeric_limits<size_t>::max();
    for (const Column& c : columns_)
        fewest = std::min(fewest, c.spans.capacity());
    return columns_.empty() ? 0 : fewest;
}

void TextColumns::insertRows(int32_t row, int32_t count)
{
    ensureFits(size_t(rows_) + size_t(count), columns_.size());
    for (Column& c : columns_)
        makeRoom(c.spans, size_t(count));
    for (Column& c : columns_) {
        c.spans.insert(c.spans.begin() + row, size_t(count), Span{});
        c.appendsInRowOrder = false; // rows moved under the texts already written
    }
    rows_ += count;
}

void TextColumns::removeRow(int32_t row)
{
    for (Column& c : columns_) {
        c.dropped(c.spans[size_t(row)]);
        c.spans.erase(c.spans.begin() + row);
        c.packIfWasteful();
    }
    --rows_;
}

} // namespace grid
