#include "platform/ado/SqliteFileCheck.h"
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace ado {

namespace {

constexpr qint64 kHeaderSize = 100;

uint32_t bigEndian(const QByteArray& bytes, int offset, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

bool hasSideFile(const QString& path, const char* suffix)
{
    const QFileInfo side(path + QLatin1String(suffix));
    return side.exists() && side.size() > 0;
}

// Runs sql and collects the first column of each row; SQLite's result code.
int rowsOf(sqlite3* db, const QString& sql, QStringList* firstColumns, QString& detail)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &statement, nullptr);
    while (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (firstColumns) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                firstColumns->append(QString::fromUtf8(text ? text : ""));
            }
            rc = SQLITE_OK;
        }
    }
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    else
        detail = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return rc;
}

} // namespace

int checkFileHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SQLITE_CANTOPEN;
    const qint64 size = file.size();
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize || !header.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return SQLITE_NOTADB;
    uint32_t pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return SQLITE_NOTADB;
    if (hasSideFile(path, "-journal") || hasSideFile(path, "-wal"))
        return SQLITE_OK;
    // The recorded page count holds only while the change counter matches the one stored
    // beside it; writers that leave it stale still write whole pages.
    const uint32_t pageCount = bigEndian(header, 28, 4);
    const bool countValid = pageCount > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    if (countValid ? size != qint64(pageCount) * pageSize : size % pageSize != 0)
        return SQLITE_CORRUPT;
    return SQLITE_OK;
}

int checkContents(sqlite3* db, QString& detail)
{
    // Cell sizes checked whenever a page is read: damage inside a page then fails the read,
    // during the check below and in every later query.
    int rc = rowsOf(db, QStringLiteral("PRAGMA cell_size_check = ON"), nullptr, detail);
    // One pass over the file: quick_check reads every page of every b-tree and the free list,
    // checks each page's layout (cell pointers, cell content area, free blocks) and the tree's
    // links, and decodes the header of every row of every table, so a damaged record fails
    // here as well as a damaged page. A row read on top of it found nothing more.
    QStringList verdict;
    if (rc == SQLITE_OK)
        rc = rowsOf(db, QStringLiteral("PRAGMA quick_check"), &verdict, detail);
    if (rc != SQLITE_OK)
        return rc;
    if (verdict != QStringList{QStringLiteral("ok")}) {
        detail = verdict.value(0);
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

} // namespace ado
