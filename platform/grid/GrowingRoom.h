#pragma once
// Room for insertions into the store's vectors.
#include <algorithm>
#include <cstddef>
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

} // namespace grid
