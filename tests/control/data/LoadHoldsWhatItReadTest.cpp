// A load holds exactly the records its copy read: on a file whose index disagrees with its
// table, and beside a program that commits while the load runs, Rows is the records read + 1,
// no row is blank, and the count and the copy see one state of the file.
#include "DataGridFixture.h"
#include "tests/ado/ScratchDatabase.h"
#include "tests/support/DamagedIndex.h"
#include "tests/support/SqliteLedger.h"
#include "tests/support/SteppedBySqlite.h"
#include "platform/ado/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace datatest {
namespace {

using automation::ComPtr;
using Row = std::vector<QString>;

using testsupport::Stepped;
using testsupport::steppedBySqlite;

class LoadHoldsWhatItRead : public DataGridTest {
protected:
    void SetUp() override
    {
        DataGridTest::SetUp();
        buildTextColumns(2);
        grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    }

    // As the demo loads: open, DataSource, close.
    void load(const ScratchDatabase& db, ado::Connection& connection, const char* sql)
    {
        const ComPtr<ado::Recordset> recordset = db.query(connection, QString::fromUtf8(sql));
        load(recordset, connection);
        recordset->close();
    }
    void load(const ComPtr<ado::Recordset>& recordset, ado::Connection& connection)
    {
        Variant rs(static_cast<automation::Dispatch*>(recordset.get()));
        Variant c(static_cast<automation::Dispatch*>(&connection));
        grid->putRef(dispid::DataSource, {Variant::byRef(rs), Variant::byRef(c)});
    }

    std::vector<Row> gridRows()
    {
        std::vector<Row> rows;
        for (int32_t r = 1; r < grid->get(dispid::Rows).toLong(); ++r)
            rows.push_back({text(r, 1), text(r, 2)});
        return rows;
    }
};

TEST_F(LoadHoldsWhatItRead, AFileWhoseIndexDisagreesWithItsTable)
{
    for (const auto& file : testsupport::damagedindex::kFiles) {
        const ScratchDatabase db;
        file.damage(db.path());
        const auto connection = db.connect();
        for (const char* sql : {"select * from t", "select * from t order by name"}) {
            SCOPED_TRACE(std::string(file.name) + ": " + sql);
            const Stepped stepped = steppedBySqlite(db.path(), sql);
            grid->events().clear();
            load(db, *connection, sql);
            EXPECT_EQ(grid->get(dispid::Rows).toLong(), int32_t(stepped.rows.size()) + 1);
            EXPECT_EQ(g().m_Rows, int32_t(stepped.rows.size()) + 1);
            EXPECT_EQ(gridRows(), stepped.rows);
            // A walk that fails is reported by the count and by the copy, each once.
            EXPECT_EQ(grid->events().count(eventid::ErrInfo), stepped.failed ? 2u : 0u);
        }
    }
}

constexpr int kRows = 300;
const char* const kQuery = "select id, name from staff order by id";

Row staffRow(int i) { return {QString::number(i), QStringLiteral("Name %1").arg(i)}; }

// The rows of one state of a file that a writer changes by adding row kRows + 1 and taking
// it away again: the table's rows, with or without that one.
void expectOneStateOfTheWriter(const std::vector<Row>& rows)
{
    ASSERT_TRUE(rows.size() == kRows || rows.size() == kRows + 1) << rows.size() << " rows";
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], staffRow(int(i) + 1)) << "row " << i + 1;
}

class LoadBesideAWriter : public LoadHoldsWhatItRead, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        LoadHoldsWhatItRead::SetUp();
        db.exec((QStringLiteral("PRAGMA journal_mode = %1;").arg(QLatin1String(GetParam())) +
                 QStringLiteral("CREATE TABLE staff (id INTEGER PRIMARY KEY, name VARCHAR(50));"
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO staff SELECT i, 'Name ' || i FROM n;")
                     .arg(kRows))
                    .toUtf8()
                    .constData());
    }

    // A second connection, as another program's, that adds the extra row or takes it away.
    struct Writer {
        explicit Writer(const QString& path, int waitMilliseconds)
        {
            sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(db, waitMilliseconds);
        }
        ~Writer() { sqlite3_close(db); }
        // True when it committed.
        bool toggle()
        {
            const std::string sql = present ? "DELETE FROM staff WHERE id = " + std::to_string(kRows + 1)
                                            : "INSERT INTO staff VALUES (" + std::to_string(kRows + 1) + ", 'Name " +
                                                  std::to_string(kRows + 1) + "')";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
            present = !present;
            return true;
        }
        sqlite3* db = nullptr;
        bool present = false;
    };

    ScratchDatabase db;
};

// The writer tries to commit, without waiting, whenever the loading connection ends a read (of
// the file or of the log) and whenever the host hears a cell event of the load: where the
// load's walks each took their own read, a commit came between them. Now none comes between
// the load's first read and its end, or, with the write-ahead log, those that come are past
// the state the load reads.
TEST_P(LoadBesideAWriter, ACommitWhileTheLoadRunsChangesNoneOfItsRows)
{
    testsupport::SqliteLedger ledger;
    const auto connection = db.connect();
    const ComPtr<ado::Recordset> recordset = db.query(*connection, QString::fromLatin1(kQuery));
    Writer writer(db.path(), 0);
    int commits = 0;
    ledger.afterUnlock([&](int) { commits += writer.toggle(); });
    grid->events().on(eventid::RowColChange, [&](Args&) { commits += writer.toggle(); });
    load(recordset, *connection);
    ledger.afterUnlock({});
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0u);
    const std::vector<Row> rows = gridRows();
    EXPECT_EQ(rows.size(), size_t(kRows)); // the state the recordset read when it was opened
    expectOneStateOfTheWriter(rows);
    if (QLatin1String(GetParam()) == QLatin1String("WAL")) {
        EXPECT_GT(commits, 0); // the log took commits while the load read
    }
}

// Hundreds of loads while another thread's connection commits in a loop: none shows a blank
// row, loses a row or fails but for a lock waited for in vain ("in use"), which stays an error
// the host hears.
TEST_P(LoadBesideAWriter, HundredsOfLoadsBesideAWriterEachHoldOneState)
{
    std::atomic<bool> stop = false;
    std::atomic<int> commits = 0;
    std::thread writing([&] {
        Writer writer(db.path(), 2000);
        while (!stop) {
            commits += writer.toggle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const auto joined = qScopeGuard([&] {
        stop = true;
        writing.join();
    });
    const auto connection = db.connect();
    int inUse = 0;
    for (int i = 0; i < 200; ++i) {
        grid->events().clear();
        try {
            load(db, *connection, kQuery);
        } catch (const runtime::RuntimeError& e) { // the recordset could not be opened
            ASSERT_TRUE(e.description().contains(QLatin1String("in use"))) << e.description().toStdString();
            ++inUse;
            continue;
        }
        const auto* info = grid->events().last(eventid::ErrInfo);
        if (info && info->args[2].toString().contains(QLatin1String("in use"))) {
            ++inUse;
            continue;
        }
        ASSERT_EQ(grid->events().count(eventid::ErrInfo), 0u)
            << "load " << i << ": " << (info ? info->args[2].toString().toStdString() : "");
        ASSERT_NO_FATAL_FAILURE(expectOneStateOfTheWriter(gridRows())) << "load " << i;
    }
    EXPECT_GT(commits.load(), 0);
    EXPECT_GE(200 - inUse, 100) << "most loads get the file within the wait";
}

INSTANTIATE_TEST_SUITE_P(JournalModes, LoadBesideAWriter, testing::Values("DELETE", "WAL"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace datatest
