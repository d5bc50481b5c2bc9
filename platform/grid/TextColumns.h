#pragma once
// The cells' texts, column by column. Each column keeps its characters back to back in one
// buffer and a (start, length) pair per row, so a column is read front to back through
// memory, a loaded text costs no allocation of its own and dropping many rows frees a few
// buffers instead of a string per cell. A changed text that fits the place of the old one is
// written there; a longer one goes to the buffer's end. The characters left behind count as
// waste, and a column whose waste outgrows its live text is packed again.
// A column filled in row order (a load) sizes its buffer once, from its first rows' texts
// scaled to the row count, instead of doubling it again and again; growing to more rows
// leaves room for a quarter more (GrowingRoom.h).
// Indices are checked by the caller.
#include <QStringView>
#include <cstdint>
#include <utility>
#include <vector>

namespace grid {

class TextColumns {
    struct Span {
        uint32_t start = 0;
        uint32_t length = 0;
    };

public:
    TextColumns(int32_t rows, int32_t cols);

    int32_t rows() const { return rows_; }
    int32_t cols() const { return static_cast<int32_t>(columns_.size()); }

    QStringView text(int32_t row, int32_t col) const { return column(col).at(row); }
    // A failed growth (out of memory) leaves the cell as it was.
    void setText(int32_t row, int32_t col, QStringView text);

    void resize(int32_t rows, int32_t cols); // keeps the cells that remain, adds empty ones
    // std::bad_alloc when rows x cols cells would not fit in the machine's memory. The system
    // grants each column's reservation on credit: a grid asked for more cells than the
    // machine holds would only fail once the zeroed spans filled memory. Growing calls it
    // first; a caller that reserves memory of its own for the rows calls it before that.
    static void ensureFits(size_t rows, size_t cols);
    void insertRows(int32_t row, int32_t count);
    void removeRow(int32_t row);

    // Rows every column holds without growing, and characters one column does.
    size_t rowCapacity() const;
    size_t charCapacity(int32_t col) const { return columns_[size_t(col)].chars.capacity(); }

    // One column's texts read in place; valid until the texts change.
    class ColumnView {
    public:
        QStringView at(int32_t row) const
        {
            const Span s = spans_[size_t(row)];
            return {chars_ + s.start, qsizetype(s.length)};
        }

    private:
        friend class TextColumns;
        ColumnView(const Span* spans, const char16_t* chars) : spans_(spans), chars_(chars) {}
        const Span* spans_;
        const char16_t* chars_;
    };
    ColumnView column(int32_t col) const
    {
        const Column& c = columns_[size_t(col)];
        return {c.spans.data(), c.chars.data()};
    }

private:
    // Characters in one malloc'd block grown with realloc: a large block is then extended or
    // remapped by the system instead of copied into fresh memory that is touched again.
    class CharBuffer {
    public:
        CharBuffer() = default;
        CharBuffer(CharBuffer&& other) noexcept { swap(other); }
        CharBuffer& operator=(CharBuffer&& other) noexcept
        {
            CharBuffer(std::move(other)).swap(*this);
            return *this;
        }
        ~CharBuffer();
        void swap(CharBuffer& other) noexcept;

        const char16_t* data() const { return data_; }
        char16_t* data() { return data_; }
        size_t size() const { return size_; }
        size_t capacity() const { return capacity_; }
        void reserve(size_t capacity); // std::bad_alloc and no change when it cannot
        void append(const char16_t* chars, size_t count); // the same

    private:
        char16_t* data_ = nullptr;
        size_t size_ = 0;
        size_t capacity_ = 0;
    };

    struct Column {
        std::vector<Span> spans;
        CharBuffer chars;
        size_t waste = 0; // characters no span refers to any more
        // Whether every text added at the end since the rows last shrank went to a row below
        // the one before: only then do the characters so far tell those of the other rows.
        int32_t lastAppendedRow = -1;
        bool appendsInRowOrder = true;

        void set(int32_t row, QStringView text);
        size_t grownCapacity(int32_t row, size_t length) const;
        void dropped(const Span& s) { waste += s.length; }
        void packIfWasteful();
        void pack();
    };

    int32_t rows_;
    std::vector<Column> columns_;
};

} // namespace grid
