#pragma once
// Room for insertions into the store's vectors.
#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

namespace grid {

// Room for `extra` more elements, growing by at least half so that repeated insertions do
// not move every element each time. Reserving first lets a failed growth change nothing.
template <class T>
void makeRoom(std::vector<T>& v, size_t extra)
{
    if (v.capacity() - v.size() < extra)
        v.reserve(std::max(v.size() + extra, v.size() + v.size() / 2));
}

// The capacity a per-row vector takes when the store grows to `rows` rows: a quarter more,
// so that the first rows inserted after a grid is filled move the rows below them in place
// instead of copying every row into fresh memory. The room is address space only until
// rows use it.
inline size_t roomyRows(size_t rows) { return rows + rows / 4; }

// Capacity for `count` elements with the room above, or exactly `count` when the room
// cannot be had. std::bad_alloc, and no change, when not even `count` can.
template <class T>
void reserveRoomy(std::vector<T>& v, size_t count, size_t roomy)
{
    if (v.capacity() >= count)
        return;
    try {
        v.reserve(std::max(count, roomy));
    } catch (const std::bad_alloc&) {
        v.reserve(count);
    } catch (const std::length_error&) {
        v.reserve(count);
    }
}

} // namespace grid
