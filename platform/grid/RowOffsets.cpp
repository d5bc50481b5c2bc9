/*
 * Updates and queries the Fenwick tree filled by rebuild: tree_[i] sums the heights of the block
 * of rows ending at row i-1, whose length is i's lowest set bit. setHeight climbs to parents,
 * before descends to earlier blocks, and lastWithin takes blocks by halving powers of two.
 */
#include "platform/grid/RowOffsets.h"

namespace grid {

void RowOffsets::setHeight(int32_t r, int pixels)
{
    const int64_t delta = int64_t(pixels) - heights_[static_cast<size_t>(r)];
    if (delta == 0)
        return;
    heights_[static_cast<size_t>(r)] = pixels;
    // i & (~i + 1) is i's lowest set bit; adding it reaches each node whose block holds row r.
    for (size_t i = static_cast<size_t>(r) + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += delta;
}

int64_t RowOffsets::before(int32_t k) const
{
    int64_t sum = 0;
    for (size_t i = static_cast<size_t>(k); i > 0; i -= i & (~i + 1))
        sum += tree_[i];
    return sum;
}

int32_t RowOffsets::lastWithin(int64_t total) const
{
    if (total < 0)
        return 0;
    const size_t n = heights_.size();
    size_t step = 1;
    while (step * 2 <= n)
        step *= 2;
    size_t pos = 0;
    int64_t remaining = total;
    for (; step > 0; step /= 2) {
        // A block is taken only while the rows so far still fit, so pos ends at the largest k with
        // before(k) <= total.
        if (pos + step <= n && tree_[pos + step] <= remaining) {
            pos += step;
            remaining -= tree_[pos];
        }
    }
    return static_cast<int32_t>(pos);
}

int32_t RowOffsets::firstReaching(int64_t total) const
{
    if (total <= 0)
        return 0;
    // Sums are whole pixels: reaching total is passing total - 1.
    return lastWithin(total - 1) + 1;
}

} // namespace grid
