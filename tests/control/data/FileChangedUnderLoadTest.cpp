// A database file that another program cuts short, zeroes or replaces while the connection is
// idle, while a recordset stands on a middle row, or while DataSource walks it: the process goes
// on, and each walk gives either the rows of one state of the file, in order, or those it read
// before an error, reported as a damaged file's; the grid then holds just those rows.
#include "DataGridFixture.h"
#include "tests/ado/ScratchDatabase.h"
#include "tests/support/FileChanges.h"
#include "tests/support/SqliteLedger.h"
#include "platform/ado/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace datatest {
namespace {

using automation::ComPtr;
using testsupport::FileChange;

// More rows than SQLite's page cache holds, so that each walk reads pages from the file.
constexpr int kRows = 12000;
constexpr int kOtherRows = 40;
const char* const kQuery = "select id, name, remark from staff order by id";

QString tableSql(const char* name, int rows)
{
    return QStringLiteral("CREATE TABLE staff (id INTEGER PRIMARY KEY, name VARCHAR(50), remark LONGTEXT);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                          "INSERT INTO staff SELECT 1000 + i, '%1 ' || i, printf('%1 remark %.180d', i) FROM n;")
        .arg(QLatin1String(name))
        .arg(rows);
}

using Row = std::vector<QString>;

Row rowOf(const char* name, int i)
{
    return {QString::number(1000 + i), QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i),
            QStringLiteral("%1 remark %2").arg(QLatin1String(name)).arg(i, 180, 10, QLatin1Char('0'))};
}

// The rows are those of one state of the file, from its first, in order: all of them, or, when
// the walk failed, those before the failure.
void expectOneState(const std::vector<Row>& rows, bool failed)
{
    const char* name = !rows.empty() && rows[0][1].startsWith(QLatin1String("Other")) ? "Other" : "Staff";
    const size_t all = name[0] == 'O' ? kOtherRows : kRows;
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], rowOf(name, int(i) + 1)) << "row " << i + 1;
    if (!failed) {
        EXPECT_TRUE(rows.empty() || rows.size() == all) << rows.size() << " rows and no error";
    }
    EXPECT_LE(rows.size(), all);
}

enum class Moment { Idle, RecordsetOnAMiddleRow, InsideTheLoadsCount, InsideTheLoadsCopy };

const char* nameOf(Moment m)
{
    switch (m) {
    case Moment::Idle: return "ConnectionIdle";
    case Moment::RecordsetOnAMiddleRow: return "RecordsetOnAMiddleRow";
    case Moment::InsideTheLoadsCount: return "InsideTheLoadsCount";
    default: return "InsideTheLoadsCopy";
    }
}

struct Case {
    FileChange change;
    Moment moment;
};

class FileChangedUnderLoad : public DataGridTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        DataGridTest::SetUp();
        db.exec(tableSql("Staff", kRows).toUtf8().constData());
        ScratchDatabase other;
        other.exec(tableSql("Other", kOtherRows).toUtf8().constData());
        QFile file(other.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        otherBytes = file.readAll();
        buildTextColumns(3);
        grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    }

    void change() { GetParam().change.apply(db.path(), otherBytes); }

    // The recordset, or none where the command fails (an error the connection reports).
    ComPtr<ado::Recordset> openQuery(ado::Connection& connection, bool& failed)
    {
        try {
            return db.query(connection, QString::fromLatin1(kQuery));
        } catch (const runtime::RuntimeError&) {
            failed = true;
            return {};
        }
    }

    void load(const ComPtr<ado::Recordset>& recordset, const ComPtr<ado::Connection>& connection)
    {
        Variant rs(static_cast<automation::Dispatch*>(recordset.get()));
        Variant c(static_cast<automation::Dispatch*>(connection.get()));
        grid->putRef(dispid::DataSource, {Variant::byRef(rs), Variant::byRef(c)});
    }

    // The grid's data rows; none of them may be blank.
    std::vector<Row> gridRows()
    {
        std::vector<Row> rows;
        const int32_t count = grid->get(dispid::Rows).toLong();
        for (int32_t r = 1; r < count; ++r) {
            Row& row = rows.emplace_back();
            for (int32_t c = 1; c <= 3; ++c)
                row.push_back(grid->get(dispid::TextMatrix, {Variant(r), Variant(c)}).toString());
        }
        return rows;
    }

    ScratchDatabase db;
    QByteArray otherBytes;
};

TEST_P(FileChangedUnderLoad, GivesAnErrorOrTheRowsOfOneStateAndTheProcessGoesOn)
{
    const Moment moment = GetParam().moment;
    testsupport::SqliteLedger ledger;
    auto connection = db.connect();
    bool failed = false;

    if (moment == Moment::RecordsetOnAMiddleRow) {
        // A host's own walk, reading every value, with the change half way.
        auto rs = openQuery(*connection, failed);
        ASSERT_TRUE(rs);
        std::vector<Row> rows;
        try {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                if (rows.size() == kRows / 2)
                    change();
                Row& row = rows.emplace_back();
                for (int32_t c = 0; c < 3; ++c)
                    row.push_back(rs->fields()->item(c)->value().toString());
            }
        } catch (const runtime::RuntimeError& e) {
            failed = true;
            rows.pop_back(); // the row that failed
            EXPECT_GT(connection->errors().count(), 0);
        }
        expectOneState(rows, failed);
        EXPECT_GE(rows.size(), size_t(kRows / 2));
        return;
    }

    ComPtr<ado::Recordset> rs;
    sqlite3_int64 changedAt = moment == Moment::Idle ? 0 : -1; // the read the change came before
    if (moment == Moment::Idle) {
        change();
        rs = openQuery(*connection, failed);
    } else {
        rs = openQuery(*connection, failed);
        ASSERT_TRUE(rs);
        // The count reads the table's pages once, in order, the copy once more: the change
        // comes at the first read past the middle of the file in the one or the other.
        const sqlite3_int64 middle = QFileInfo(db.path()).size() / 2;
        const int pass = moment == Moment::InsideTheLoadsCount ? 1 : 2;
        ledger.beforeRead([this, &changedAt, pass, middle, passes = 0, last = sqlite3_int64(-1)](sqlite3_int64 offset) mutable {
            if (passes == 0 || offset < last)
                ++passes; // a pass starts again from the file's first pages
            last = offset;
            if (passes == pass && offset >= middle && changedAt < 0) {
                change();
                changedAt = offset;
            }
        });
    }
    if (rs) {
        load(rs, connection);
        ledger.beforeRead({});
        EXPECT_GE(changedAt, 0) << "the load ended before the change";
        failed = grid->events().count(eventid::ErrInfo) > 0;
        if (failed) {
            // As a damaged file reports itself: the provider's text, SQLite's code.
            const auto* info = grid->events().last(eventid::ErrInfo);
            EXPECT_TRUE(info->args[2].toString().contains(QLatin1String("malformed")) ||
                        info->args[2].toString().contains(QLatin1String("not a database")) ||
                        info->args[2].toString().contains(QLatin1String("no such table")))
                << info->args[2].toString().toStdString();
        }
        expectOneState(gridRows(), failed);

        EXPECT_EQ(g().m_Rows, grid->get(dispid::Rows).toLong());
    }
    EXPECT_FALSE(g().m_Loading);
    // Reading wrote nothing beside the file.
    EXPECT_FALSE(QFileInfo::exists(db.path() + QStringLiteral("-journal")));
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (Moment m : {Moment::Idle, Moment::RecordsetOnAMiddleRow, Moment::InsideTheLoadsCount, Moment::InsideTheLoadsCopy})
        for (const FileChange& c : testsupport::filechange::all())
            all.push_back({c, m});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileChangedUnderLoad, testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.change.name) + "_" + nameOf(info.param.moment);
});

} // namespace
} // namespace datatest
