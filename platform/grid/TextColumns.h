#pragma once
// The cells' texts, column by column. Each column keeps its characters back to back in one
// buffer and a (start, length) pair per row, so a column is read front to back through
// memory, a loaded text costs no allocation of its own and dropping many rows frees a few
// buffers instead of a string per cell. A changed text that fits the place of the old one is
// written there; a longer one goes to the buffer's end. The characters left behind count as
// waste, and a column whose waste outgrows its live text is packed again.
// Indices are checked by the caller.
#include <QStringView>
#include <cstdint>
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

    QStringView text(int32_t row, int32_t col) const { return columns_[size_t(col)].text(row); }
    // A failed growth (out of memory) leaves the cell as it was.
    void setText(int32_t row, int32_t col, QStringView text);

    void resize(int32_t rows, int32_t cols); // keeps the cells that remain, adds empty ones
    void insertRows(int32_t row, int32_t count);
    void removeRow(int32_t row);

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
    struct Column {
        std::vector<Span> spans;
        std::vector<char16_t> chars;
        size_t waste = 0; // characters no span refers to any more

        QStringView text(int32_t row) const
        {
            const Span s = spans[size_t(row)];
            return {chars.data() + s.start, qsizetype(s.length)};
        }
        void set(int32_t row, QStringView text);
        void dropped(const Span& s) { waste += s.length; }
        void packIfWasteful();
        void pack();
    };

    int32_t rows_;
    std::vector<Column> columns_;
};

} // namespace grid
