#pragma once
// Damage done to a copy of a database file's bytes, for tables of damaged-file cases.
#include <QByteArray>
#include <functional>
#include <ostream>

namespace testsupport {

struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
};

// Names the case in test output.
inline void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Cuts the file to size bytes; a negative size cuts that many bytes off its end.
inline std::function<void(QByteArray&)> truncateTo(qsizetype size)
{
    return [size](QByteArray& f) { f.truncate(size < 0 ? f.size() + size : size); };
}

// Flips one bit of the byte at offset at.
inline std::function<void(QByteArray&)> flipBit(qsizetype at, int bit)
{
    return [at, bit](QByteArray& f) { f[at] = char(f[at] ^ (1 << bit)); };
}

} // namespace testsupport
