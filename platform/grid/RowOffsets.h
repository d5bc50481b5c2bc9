#pragma once
// Cumulative row heights in pixels (a Fenwick tree), so that a row's position, the row at a
// position and the rows that fit in a height are found without walking the rows between.
#include "platform/grid/GrowingRoom.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace grid {

class RowOffsets {
public:
    // Takes the heights of rows 0..count-1 (none negative).
    template <class HeightOf>
    void rebuild(int32_t count, HeightOf heightOf)
    {
        // As roomy as the store's rows, so that a few rows more do not take fresh memory.
        if (tree_.capacity() < static_cast<size_t>(count) + 1) {
            const size_t roomy = roomyRows(static_cast<size_t>(count));
            reserveRoomy(tree_, static_cast<size_t>(count) + 1, roomy + 1);
            reserveRoomy(heights_, static_cast<size_t>(count), roomy);
        }
        heights_.resize(static_cast<size_t>(count));
        tree_.assign(static_cast<size_t>(count) + 1, 0);
        for (int32_t r = 0; r < count; ++r) {
            heights_[static_cast<size_t>(r)] = heightOf(r);
            tree_[static_cast<size_t>(r) + 1] = heights_[static_cast<size_t>(r)];
        }
        // Linear build: each node passes its sum to its parent.
        for (size_t i = 1; i <= static_cast<size_t>(count); ++i) {
            const size_t parent = i + (i & (~i + 1));
            if (parent <= static_cast<size_t>(count))
                tree_[parent] += tree_[i];
        }
    }

    int32_t count() const { return static_cast<int32_t>(heights_.size()); }
    int height(int32_t r) const { return heights_[static_cast<size_t>(r)]; }
    void setHeight(int32_t r, int pixels);

    // Sum of the heights of rows 0..k-1 (0 <= k <= count()).
    int64_t before(int32_t k) const;
    // The largest k with before(k) <= total (0 when total < 0 as well).
    int32_t lastWithin(int64_t total) const;
    // The smallest k with before(k) >= total (count() + 1 when no k reaches it).
    int32_t firstReaching(int64_t total) const;

private:
    std::vector<int> heights_;
    std::vector<int64_t> tree_; // 1-based
};

} // namespace grid
