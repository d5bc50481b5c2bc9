// Damaged, foreign, locked and oddly named database files: each fails at Open with the
// provider's error, changes nothing on disk, and never yields rows the file does not hold.
#include "ScratchDatabase.h"
#include "tests/support/FileDamage.h"
#include "tests/support/SqliteLedger.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <chrono>
#include <functional>

using automation::ComPtr;
using runtime::RuntimeError;

namespace {

constexpr int kRows = 300;

// Several pages of rows: a root page over leaf pages, each row with a name no row leaves blank.
const char* const kStaffSql = R"(
PRAGMA page_size = 1024;
CREATE TABLE staff (id INTEGER PRIMARY KEY, name VARCHAR(50) NOT NULL, remark LONGTEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO staff SELECT i, 'Name ' || i, replace(hex(zeroblob(12)), '0', 'x') FROM n;
)";

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

uint32_t bigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

// Where the record header of the first cell of a leaf table page begins: past the cell's
// payload size and row id (varints of one or two bytes here) and the header's own size byte.
qsizetype firstRecordHeader(const QByteArray& file, qsizetype page)
{
    qsizetype at = page + qsizetype(bigEndian(file, page + 8, 2));
    for (int varint = 0; varint < 2; ++varint)
        while (uint8_t(file[at++]) & 0x80) {
        }
    return at + 1;
}

using testsupport::Damage;
using testsupport::flipBit;
using testsupport::truncateTo;


// Page n starts at (n - 1) pages; page 2 is the table's root, page 3 its first leaf.
constexpr qsizetype kPage = 1024;
constexpr qsizetype kLeaf = 2 * kPage;

std::vector<Damage> damages()
{
    return {
        {"Empty", truncateTo(0)},
        {"OneByte", truncateTo(1)},
        {"HeaderOnly", truncateTo(100)},
        {"FirstPageOnly", truncateTo(kPage)},
        {"OneByteIntoTheRoot", truncateTo(kPage + 1)},
        {"MidLeaf", truncateTo(kLeaf + 500)},
        {"LastPageGone", truncateTo(-kPage)},
        {"LastByteGone", truncateTo(-1)},
        {"LeafPageType", flipBit(kLeaf, 1)},
        {"LeafCellCount", flipBit(kLeaf + 4, 6)},
        {"LeafContentStart", flipBit(kLeaf + 5, 7)},
        {"LeafFirstCellPointer", flipBit(kLeaf + 8, 4)},
        {"RootRightChild", flipBit(kPage + 11, 5)}, // page 2, the last byte of its right-most child
        {"NameLengthInARecord", [](QByteArray& f) { f[firstRecordHeader(f, kLeaf) + 1] ^= char(1 << 2); }},
        {"RemarkLengthInARecord", [](QByteArray& f) { f[firstRecordHeader(f, kLeaf) + 2] ^= char(1 << 3); }},
    };
}

class DamagedFile : public testing::TestWithParam<Damage> {
protected:
    RuntimeError openFailure(ado::Connection& connection, const QString& path)
    {
        connection.setMode(ado::adModeReadWrite);
        connection.setConnectionTimeout(30);
        try {
            connection.open(ScratchDatabase::connectionStringFor(path));
        } catch (const RuntimeError& e) {
            return e;
        }
        return RuntimeError(0, QStringLiteral("opened"));
    }
};

TEST_P(DamagedFile, FailsAtOpenAsUnrecognizedAndChangesNothing)
{
    ScratchDatabase db(kStaffSql);
    QByteArray bytes = readAll(db.path());
    ASSERT_GT(bytes.size(), 6 * kPage);
    GetParam().apply(bytes);
    writeAll(db.path(), bytes);
    const QStringList folderBefore = QDir(db.folder()).entryList(QDir::Files);

    auto connection = ado::Connection::create();
    const RuntimeError e = openFailure(*connection, db.path());
    ASSERT_NE(e.number(), 0) << "the damaged file opened";
    ASSERT_EQ(connection->errors().count(), 1);
    const auto error = connection->errors().item(0);
    EXPECT_EQ(e.number(), error->number());
    EXPECT_EQ(error->number(), ado::err::kProviderFailure);
    EXPECT_EQ(error->description(), QStringLiteral("Unrecognized database format '%1'.").arg(db.path()));
    EXPECT_EQ(error->sqlState(), QStringLiteral("3343"));
    EXPECT_EQ(connection->state(), ado::adStateClosed);

    EXPECT_EQ(readAll(db.path()), bytes);
    EXPECT_EQ(QDir(db.folder()).entryList(QDir::Files), folderBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, testing::ValuesIn(damages()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedFile, TheUndamagedFileOpensAndHoldsEveryRow)
{
    ScratchDatabase db(kStaffSql);
    auto connection = db.connect();
    auto rs = db.query(*connection, QStringLiteral("select count(*) from staff where name <> ''"));
    EXPECT_EQ(rs->fields()->item(int32_t(0))->value().toLong(), kRows);
}

// Damage that comes after the open fails the read that meets it, with the provider's error
// in the connection's Errors; every row read before it is whole.
TEST(DamagedFile, DamageMetWhileReadingFailsThatRead)
{
    ScratchDatabase db(kStaffSql);
    auto connection = db.connect();
    QByteArray bytes = readAll(db.path());
    for (qsizetype at = 6 * kPage; at < 7 * kPage; ++at)
        bytes[at] = char(0xA5);
    bytes[27] = char(bytes[27] + 1); // the change counter: the connection reads the file afresh
    writeAll(db.path(), bytes);

    int rows = 0;
    try {
        auto rs = db.query(*connection, QStringLiteral("select id, name from staff order by id"));
        for (; !rs->eof(); rs->moveNext()) {
            EXPECT_FALSE(rs->fields()->item(int32_t(1))->value().toString().isEmpty());
            ++rows;
        }
        FAIL() << "read " << rows << " rows past the damage";
    } catch (const RuntimeError& e) {
        ASSERT_EQ(connection->errors().count(), 1);
        const auto error = connection->errors().item(0);
        EXPECT_EQ(e.number(), error->number());
        EXPECT_EQ(error->number(), ado::err::kProviderFailure);
        EXPECT_EQ(error->nativeError(), SQLITE_CORRUPT);
    }
    EXPECT_LT(rows, kRows);
}

// A locked file is answered within about a second, whatever the connection timeout: one wait
// for the lock, then the error. A connection timeout of 0 does not wait at all.
TEST(DamagedFile, ALockedFileFailsAsInUseWithTheDemosTimeout)
{
    using std::chrono::milliseconds;
    struct Case {
        int32_t connectionTimeout;
        milliseconds leastWait, mostWait;
    };
    const Case cases[] = {
        {0, milliseconds(0), milliseconds(0)},
        {1, milliseconds(900), milliseconds(1000)},
        {30, milliseconds(900), milliseconds(1000)},
    };
    ScratchDatabase db(kStaffSql);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.path().toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; DELETE FROM staff WHERE id = 1;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ConnectionTimeout " << c.connectionTimeout);
        const testsupport::SqliteLedger ledger;
        auto connection = ado::Connection::create();
        connection->setMode(ado::adModeReadWrite);
        connection->setConnectionTimeout(c.connectionTimeout);
        EXPECT_THROW(connection->open(db.connectionString()), RuntimeError);
        EXPECT_EQ(connection->state(), ado::adStateClosed);
        ASSERT_EQ(connection->errors().count(), 1);
        EXPECT_EQ(connection->errors().item(0)->nativeError(), SQLITE_BUSY);
        EXPECT_TRUE(connection->errors().item(0)->description().contains(QLatin1String("file already in use")));
        EXPECT_GE(ledger.waited(), c.leastWait);
        EXPECT_LE(ledger.waited(), c.mostWait);
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

// Data Source names the file as the file system does: a name that begins "file:" is a file of
// that name, never a URI that SQLite would read as another file.
TEST(OddPath, ANameBeginningWithFileIsThatFile)
{
    ScratchDatabase decoy("CREATE TABLE decoy (x INTEGER);");
    ScratchDatabase named("CREATE TABLE wanted (x INTEGER);");
    struct RestoreCurrent {
        QString folder = QDir::currentPath();
        ~RestoreCurrent() { QDir::setCurrent(folder); }
    } restore;
    ASSERT_TRUE(QDir::setCurrent(decoy.folder()));
    ASSERT_TRUE(QFile::rename(decoy.path(), QStringLiteral("other.mdb")));
    ASSERT_TRUE(QFile::copy(named.path(), QStringLiteral("file:other.mdb")));

    auto connection = ado::Connection::create();
    connection->open(ScratchDatabase::connectionStringFor(QStringLiteral("file:other.mdb")));
    auto rs = ado::Recordset::create();
    rs->open(QStringLiteral("select name from sqlite_master"), connection.get());
    EXPECT_EQ(rs->fields()->item(int32_t(0))->value().toString(), QStringLiteral("wanted"));
    rs->close();
    connection->close();
}

} // namespace
