#pragma once
// Changes made to a database file by another program, with the system's calls and no regard
// for SQLite's locks, for tables of a-file-changed-under-the-reader cases.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace testsupport {

struct FileChange {
    const char* name;
    // Changes the file at path; other is another file's bytes where the change needs one.
    std::function<void(const QString& path, const QByteArray& other)> apply;
};

inline void PrintTo(const FileChange& change, std::ostream* out) { *out << change.name; }

namespace filechange {

inline void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// truncate -s size; a negative size keeps that part of the file (-2: half).
inline FileChange cutTo(const char* name, qint64 size)
{
    return {name, [size](const QString& path, const QByteArray&) {
                const qint64 length = QFile(path).size();
                check(::truncate(path.toUtf8().constData(), size < 0 ? length / -size : size) == 0, "truncate");
            }};
}

// Zeroes written over every byte, in place.
inline FileChange zeroed()
{
    return {"ZeroedInPlace", [](const QString& path, const QByteArray&) {
                const int fd = ::open(path.toUtf8().constData(), O_WRONLY);
                check(fd >= 0, "open");
                const std::vector<char> zeroes(size_t(QFile(path).size()), 0);
                const bool written = ::pwrite(fd, zeroes.data(), zeroes.size(), 0) == ssize_t(zeroes.size());
                ::close(fd);
                check(written, "pwrite");
            }};
}

// What cp does: the file cut to nothing, then the other's bytes written into it.
inline FileChange copiedOver()
{
    return {"OtherFileCopiedOver", [](const QString& path, const QByteArray& other) {
                const int fd = ::open(path.toUtf8().constData(), O_WRONLY | O_TRUNC);
                check(fd >= 0, "open");
                const bool written = ::write(fd, other.constData(), size_t(other.size())) == ssize_t(other.size());
                ::close(fd);
                check(written, "write");
            }};
}

// The other file written beside it and renamed over it, as an editor saves.
inline FileChange replacedByRename()
{
    return {"ReplacedByRename", [](const QString& path, const QByteArray& other) {
                const QString beside = path + QStringLiteral(".new");
                QFile file(beside);
                check(file.open(QIODevice::WriteOnly) && file.write(other) == other.size(), "write");
                file.close();
                check(::rename(beside.toUtf8().constData(), path.toUtf8().constData()) == 0, "rename");
            }};
}

inline std::vector<FileChange> all()
{
    return {cutTo("CutToNothing", 0), cutTo("CutTo4KiB", 4096), cutTo("CutToHalf", -2), zeroed(), copiedOver(),
            replacedByRename()};
}

} // namespace filechange
} // namespace testsupport
