#include "ScratchDatabase.h"
#include "support/DamagedIndex.h"
#include "support/RaisedError.h"
#include <gtest/gtest.h>
#include <QFile>
#include <sqlite3.h>
#include <functional>

using automation::ComPtr;
using runtime::RuntimeError;
using automation::Variant;

namespace {

class Recordset : public testing::Test {
protected:
    Recordset() : db("CREATE TABLE staff (id INTEGER, name VARCHAR(20));"
                     "INSERT INTO staff VALUES (1, 'Ann'), (2, 'Bo'), (3, 'Cy');"),
                  connection(db.connect())
    {
    }

    ComPtr<ado::Recordset> open(const char* sql) { return db.query(*connection, QString::fromUtf8(sql)); }

    static std::vector<int32_t> walkIds(ado::Recordset& rs)
    {
        std::vector<int32_t> ids;
        const auto id = rs.fields()->item(0);
        for (; !rs.eof(); rs.moveNext())
            ids.push_back(id->value().toLong());
        return ids;
    }

    ScratchDatabase db;
    ComPtr<ado::Connection> connection;
};

TEST_F(Recordset, WalksEveryRowAndFieldsFollowTheCursor)
{
    auto rs = open("select id, name from staff order by id asc");
    EXPECT_EQ(rs->state(), ado::adStateOpen);
    const auto fields = rs->fields();
    ASSERT_EQ(fields->count(), 2);
    EXPECT_EQ(fields->item(1)->name(), QStringLiteral("name"));
    EXPECT_EQ(fields->item(QStringLiteral("NAME"))->value(), Variant("Ann"));
    EXPECT_EQ(walkIds(*rs), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(rs->eof());
}

TEST_F(Recordset, MoveFirstStartsTheQueryAgain)
{
    auto rs = open("select id from staff order by id asc");
    rs->moveNext();
    rs->moveFirst(); // from the middle
    EXPECT_EQ(walkIds(*rs), (std::vector<int32_t>{1, 2, 3}));
    rs->moveFirst(); // from EOF
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(walkIds(*rs), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(Recordset, MoveFirstSeesRowsAddedSinceTheFirstWalk)
{
    auto rs = open("select id from staff order by id asc");
    EXPECT_EQ(walkIds(*rs).size(), 3u);
    db.exec("INSERT INTO staff VALUES (4, 'Di');");
    rs->moveFirst();
    EXPECT_EQ(walkIds(*rs).size(), 4u);
}

// A walk that only moves counts the rows without stepping through them; the rows it passed
// over unread are still there to read wherever it stops, for every shape of query, those
// that cannot be counted that way included (a pragma, an unclosed comment).
TEST_F(Recordset, RowsPassedOverUnreadAreCountedAndStillReadWhereTheWalkStops)
{
    const char* queries[] = {
        "select id, name from staff order by id asc",
        "select id, name from staff order by id asc;",
        "select id, name from staff order by id asc -- by id",
        "select id, name from staff where id >= 2 order by id",
        "select id, count(*) from staff group by id order by id",
        "with s as (select * from staff) select id, name from s order by id",
        "values (7, 'a'), (8, 'b'), (9, 'c')",
        "select id, name from staff order by id limit 2 offset 1",
        "select id, name from staff order by id /* unclosed",
        "pragma table_info(staff)",
        "select id, name from staff order by id desc limit 2",
        "select id, name from staff order by name collate nocase desc, id limit 5 offset 1",
        "select id, 'order by' as t from staff where name <> ')order by(' order by [id] desc",
        "select id, row_number() over (order by name) from staff order by id",
        "select id from staff where id < 3 union all select id + 10 from (select id from staff order by id) order by 1",
        "with s as (select * from staff order by id limit 2) select id from s order by id desc",
    };
    for (const char* sql : queries) {
        SCOPED_TRACE(sql);
        auto rs = open(sql);
        const std::vector<int32_t> ids = walkIds(*rs);
        ASSERT_FALSE(ids.empty());
        rs->moveFirst();
        size_t counted = 0;
        for (; !rs->eof(); rs->moveNext())
            ++counted;
        EXPECT_EQ(counted, ids.size());
        EXPECT_THROW(rs->fields()->item(0)->value(), RuntimeError);
        for (size_t skipped = 0; skipped < ids.size(); ++skipped) {
            rs->moveFirst();
            for (size_t i = 0; i < skipped; ++i)
                rs->moveNext();
            ASSERT_FALSE(rs->eof());
            EXPECT_EQ(rs->fields()->item(0)->value().toLong(), ids[skipped]);
            EXPECT_EQ(walkIds(*rs), std::vector<int32_t>(ids.begin() + long(skipped), ids.end()));
        }
    }
}

// How far a walk got: the rows it stood on, and the failure that ended it early (0 for none).
struct Reached {
    size_t rows = 0;
    int32_t failure = 0;
    bool operator==(const Reached&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reached& r)
{
    return out << r.rows << " rows, failure " << r.failure;
}

// MoveNext until EOF on a recordset of sql; readEach reads every row before moving on, which
// makes the statement step to it.
Reached walk(const ScratchDatabase& db, ado::Connection& connection, const char* sql, bool readEach)
{
    Reached reached;
    try {
        const auto rs = db.query(connection, QString::fromUtf8(sql));
        const auto first = rs->fields()->item(0);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (readEach)
                first->value();
            ++reached.rows;
        }
    } catch (const RuntimeError& e) {
        reached.failure = e.number();
    }
    return reached;
}

// The rows SQLite itself steps sql to, with no layer between; failure is 1 when it ends early.
Reached steppedBySqlite(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    Reached reached;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            ++reached.rows;
        reached.failure = rc == SQLITE_DONE ? 0 : 1;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return reached;
}

// A walk that reads nothing reaches exactly the rows a walk that reads every row reaches, and
// fails where it fails: a row whose column cannot be computed ends both, wherever the failing
// expression is written (a result column, a view, an aggregate, an arm of a compound).
TEST(RecordsetWalk, ACountingWalkReachesTheRowsASteppingWalkReaches)
{
    const ScratchDatabase db(
        "CREATE TABLE staff (id INTEGER PRIMARY KEY, name VARCHAR(20));"
        "INSERT INTO staff VALUES (1, 'Ann'), (2, 'Bo'), (3, 'Cy'), (4, 'Di'), (5, 'Ed'), (6, 'Flo');"
        "CREATE TABLE nums (id INTEGER PRIMARY KEY, v BIGINT);"
        "INSERT INTO nums VALUES (1, 5), (2, -9223372036854775808), (3, 7);"
        "CREATE TABLE sums (g INTEGER, v BIGINT);"
        "INSERT INTO sums VALUES (1, 1), (1, 2), (2, 9223372036854775807), (2, 1), (3, 4);"
        "CREATE VIEW plain AS SELECT id, name FROM staff WHERE id > 2;"
        "CREATE VIEW failing AS SELECT id, CASE WHEN id = 4 THEN json('not json') ELSE name END AS n FROM staff;");
    const auto connection = db.connect();
    const struct {
        const char* sql;
        Reached stepped; // what every walk reaches
    } cases[] = {
        {"select id, name from staff order by id", {6, 0}},
        {"select id, case when id = 3 then json('not json') else name end from staff order by id", {2, ado::err::kProviderFailure}},
        {"select id, case when id = 6 then json('not json') else name end from staff order by id", {5, ado::err::kProviderFailure}},
        {"select id, abs(v) from nums order by id", {1, ado::err::kProviderFailure}},
        {"select id, json(name) from staff order by id", {0, ado::err::kProviderFailure}}, // fails at Open
        {"select count(*), max(name) from staff", {1, 0}},
        {"select g, sum(v) from sums group by g order by g", {1, ado::err::kProviderFailure}},
        {"select * from plain order by id", {4, 0}},
        {"select id, n from failing order by id", {3, ado::err::kProviderFailure}},
        {"select id from failing order by id", {6, 0}},
        {"select id, name from staff union all select id + 10, json(name) from staff where id = 2", {6, ado::err::kProviderFailure}},
        {"select id, name from staff where name like '%o%' order by name", {2, 0}},
        {"select id, name || '!' from staff order by id desc limit 3", {3, 0}},
        {"select distinct name from staff", {6, 0}},
        {"select s.id, t.id from staff s join staff t on t.id = s.id + 1", {5, 0}},
        {"pragma table_info(staff)", {2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const Reached bySqlite = steppedBySqlite(db.path(), c.sql);
        EXPECT_EQ(bySqlite.rows, c.stepped.rows);
        EXPECT_EQ(bySqlite.failure != 0, c.stepped.failure != 0);
        EXPECT_EQ(walk(db, *connection, c.sql, true), c.stepped);
        EXPECT_EQ(walk(db, *connection, c.sql, false), c.stepped);
    }
}

// On a file whose index disagrees with its table (which opens, as the check at Open compares
// no index with its table), a walk that reads nothing still ends where a stepping walk ends:
// a count from the index is not taken for a walk that reads the table, nor one from the table
// for a walk through the index.
TEST(RecordsetWalk, ACountingWalkEndsWhereASteppingWalkEndsWhenAnIndexDisagreesWithItsTable)
{
    for (const auto& file : testsupport::damagedindex::kFiles) {
        const ScratchDatabase db;
        file.damage(db.path());
        const auto connection = db.connect();
        for (const char* sql : {"select * from t", "select * from t order by id", "select * from t order by name",
                                "select id, name from t order by name", "select * from t where name > 'a'",
                                "select count(*) from t"}) {
            SCOPED_TRACE(std::string(file.name) + ": " + sql);
            const Reached bySqlite = steppedBySqlite(db.path(), sql);
            const Reached counting = walk(db, *connection, sql, false);
            EXPECT_EQ(counting.rows, bySqlite.rows);
            EXPECT_EQ(counting.failure != 0, bySqlite.failure != 0);
            EXPECT_EQ(walk(db, *connection, sql, true), counting);
        }
    }
}

// A change through another recordset of the same connection, part-way through a walk that
// reads nothing, leaves the walk where a walk that read every row would be: the same rows
// follow, and the same count at the end. Before the count is taken (no move yet) or after,
// a row before the walk's or after it, a plan that reads the table as it goes or one that
// sorted every row first, a rollback that ends the walk.
TEST(RecordsetWalk, AChangeThroughAnotherRecordsetPartWayAgreesWithASteppingWalk)
{
    const struct {
        const char* query;
        const char* change;
        int moves; // before the change
    } cases[] = {
        {"select id from staff", "delete from staff where id = 5", 2},
        {"select id from staff", "delete from staff where id = 1", 3},
        {"select id from staff", "delete from staff where id = 3", 2},
        {"select id from staff", "insert into staff values (7, 'Gil')", 2},
        {"select id from staff", "update staff set id = id + 10 where id = 2", 1},
        {"select id from staff", "delete from staff where id = 5", 0},
        {"select id from staff order by name", "delete from staff where id = 5", 0},
        {"select id from staff order by name", "insert into staff values (7, 'Gil')", 2},
        {"select id from staff order by id desc", "delete from staff where id = 1", 2},
        {"select id from staff", "rollback", 2},
    };
    struct Seen {
        std::vector<int32_t> ids; // read after the change
        Reached reached;          // by the walk as a whole
        bool operator==(const Seen&) const = default;
    };
    // A walk on a fresh copy: moves rows (read or not), the change, then the rest read or only counted.
    const auto run = [](const char* query, const char* change, int moves, bool readEach, bool readRest) {
        const ScratchDatabase db("CREATE TABLE staff (id INTEGER, name VARCHAR(20));"
                                 "INSERT INTO staff VALUES (1, 'Fay'), (2, 'Eve'), (3, 'Dan'), (4, 'Cy'), (5, 'Bo'), (6, 'Al');");
        const auto connection = db.connect();
        const bool inTransaction = std::string_view(change) == "rollback";
        if (inTransaction) {
            db.query(*connection, QStringLiteral("begin"));
            db.query(*connection, QStringLiteral("insert into staff values (8, 'Hal')"));
        }
        Seen seen;
        try {
            const auto rs = db.query(*connection, QString::fromUtf8(query));
            const auto id = rs->fields()->item(0);
            for (int i = 0; i < moves; ++i, ++seen.reached.rows) {
                if (readEach)
                    id->value();
                rs->moveNext();
            }
            db.query(*connection, QString::fromUtf8(change));
            for (; !rs->eof(); rs->moveNext(), ++seen.reached.rows)
                if (readEach || readRest)
                    seen.ids.push_back(id->value().toLong());
        } catch (const RuntimeError& e) {
            seen.reached.failure = e.number();
        }
        return seen;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " / " + c.change + " after " + std::to_string(c.moves));
        const Seen stepped = run(c.query, c.change, c.moves, true, true);
        ASSERT_GT(stepped.reached.rows, 0u);
        EXPECT_EQ(run(c.query, c.change, c.moves, false, true), stepped);
        EXPECT_EQ(run(c.query, c.change, c.moves, false, false).reached, stepped.reached);
    }
}

// Breaks the link of the first page that continues a long text to the next such page, and
// marks the file changed so that an open connection reads its pages again.
void breakLongTextPages(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const auto word = [&](qsizetype at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    const qsizetype pageSize = qsizetype(uint8_t(bytes[16])) << 8 | uint8_t(bytes[17]);
    qsizetype linked = -1;
    for (qsizetype page = pageSize; page + pageSize <= bytes.size() && linked < 0; page += pageSize)
        if (word(page) != 0 && bytes.mid(page + 4, pageSize - 4).count('x') == pageSize - 4)
            linked = page;
    ASSERT_GE(linked, 0);
    bytes[linked] = char(0x7F); // a page far past the end of the file
    bytes[27] = char(bytes[27] + 1); // the change counter
    file.seek(0);
    file.write(bytes);
}

// A row that a walk passed over unread and that cannot be read when another statement makes
// the walk step to it (its text damaged after the connection opened) fails the walk's next
// read and move, as it fails a walk that reads every row; it is not lost.
TEST(RecordsetWalk, ARowThatCannotBeSteppedToForAnotherStatementFailsTheNextMove)
{
    const ScratchDatabase db("CREATE TABLE staff (id INTEGER PRIMARY KEY, name TEXT);"
                             "INSERT INTO staff VALUES (1, 'Ann'), (2, 'Bo'), (3, replace(hex(zeroblob(10000)), '0', 'x')),"
                             " (4, 'Di'), (5, 'Ed'), (6, 'Flo');");
    const auto connection = db.connect();
    breakLongTextPages(db.path());
    const char* sql = "select id, name from staff order by id";
    EXPECT_EQ(walk(db, *connection, sql, true), (Reached{2, ado::err::kProviderFailure}));

    const auto rs = db.query(*connection, QString::fromUtf8(sql));
    for (int i = 0; i < 4; ++i)
        rs->moveNext(); // to row 5, unread
    db.query(*connection, QStringLiteral("select 1"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->fields()->item(0)->value(); }), ado::err::kProviderFailure);
    EXPECT_EQ(connection->errors().count(), 1);
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), ado::err::kProviderFailure);
    EXPECT_TRUE(rs->eof());
    rs->moveFirst();
    EXPECT_EQ(rs->fields()->item(0)->value().toLong(), 1);
}

// At EOF after a walk that only moved, the recordset holds no lock on the file.
TEST_F(Recordset, ACountingWalkLeavesTheFileFreeForWriters)
{
    auto rs = open("select id from staff");
    while (!rs->eof())
        rs->moveNext();
    db.exec("INSERT INTO staff VALUES (4, 'Di');");
    rs->moveFirst();
    EXPECT_EQ(walkIds(*rs).size(), 4u);
}

TEST_F(Recordset, EmptyResultIsAtEofAndHasNoCurrentRecord)
{
    auto rs = open("select id, name from staff where id > 100");
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->fields()->count(), 2); // the shape is known without a row
    rs->moveFirst();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), ado::err::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->fields()->item(0)->value(); }), ado::err::kNoCurrentRecord);
}

TEST_F(Recordset, FieldPositionOutOfRangeIsItemNotFound)
{
    auto rs = open("select id, name from staff");
    for (int32_t index : {-1, 2, 100})
        EXPECT_EQ(errorOf([&] { rs->fields()->item(index); }), ado::err::kItemNotFound) << index;
    EXPECT_EQ(errorOf([&] { rs->fields()->item(QStringLiteral("nosuch")); }), ado::err::kItemNotFound);
}

TEST_F(Recordset, ClosingTheRecordsetOrItsConnectionClosesItsFields)
{
    auto rs = open("select id from staff");
    const auto fields = rs->fields();
    rs->close();
    EXPECT_EQ(rs->state(), ado::adStateClosed);
    EXPECT_EQ(errorOf([&] { rs->eof(); }), ado::err::kObjectClosed);
    EXPECT_EQ(errorOf([&] { fields->count(); }), ado::err::kObjectClosed);
    EXPECT_EQ(errorOf([&] { rs->close(); }), ado::err::kObjectClosed);

    auto second = open("select id from staff");
    const auto id = second->fields()->item(0);
    connection->close();
    EXPECT_EQ(second->state(), ado::adStateClosed);
    EXPECT_EQ(errorOf([&] { id->value(); }), ado::err::kObjectClosed);
    EXPECT_EQ(errorOf([&] { id->storedValue(); }), ado::err::kObjectClosed);
    EXPECT_EQ(errorOf([&] { id->type(); }), ado::err::kObjectClosed); // though the declared type is known
}

TEST_F(Recordset, OpenNeedsAnOpenConnectionAndAClosedRecordset)
{
    auto rs = ado::Recordset::create();
    EXPECT_EQ(errorOf([&] { rs->open(QStringLiteral("select 1"), nullptr); }), ado::err::kConnectionUnusable);
    rs->open(QStringLiteral("select 1"), connection.get());
    EXPECT_EQ(errorOf([&] { rs->open(QStringLiteral("select 1"), connection.get()); }), ado::err::kObjectOpen);
    EXPECT_EQ(errorOf([&] { rs->setCursorLocation(ado::adUseClient); }), ado::err::kObjectOpen);
    connection->close();
    auto other = ado::Recordset::create();
    EXPECT_EQ(errorOf([&] { other->open(QStringLiteral("select 1"), connection.get()); }), ado::err::kConnectionUnusable);
}

TEST_F(Recordset, ClientSideCursorReadsTheSame)
{
    auto rs = ado::Recordset::create();
    rs->setCursorLocation(ado::adUseClient);
    rs->open(QStringLiteral("select id from staff order by id"), connection.get(), ado::adOpenDynamic,
             ado::adLockOptimistic, ado::adCmdText);
    EXPECT_EQ(rs->cursorLocation(), ado::adUseClient);
    EXPECT_EQ(rs->cursorType(), ado::adOpenDynamic);
    EXPECT_EQ(rs->lockType(), ado::adLockOptimistic);
    EXPECT_EQ(walkIds(*rs), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(errorOf([&] { ado::Recordset::create()->setCursorLocation(7); }), ado::err::kBadArguments);
}

// The control receives the recordset as a Variant's object and walks it by dispatch.
TEST_F(Recordset, WorksThroughAVariantAndDispatch)
{
    using K = automation::InvokeKind;
    auto rs = ado::Recordset::create();
    const Variant carried(static_cast<automation::Dispatch*>(rs.get()));
    const ComPtr<automation::Dispatch> object = carried.toObject();
    EXPECT_EQ(object.query<ado::Recordset>().get(), rs.get());

    auto call = [&](automation::Dispatch& target, const char* name, K kind, std::vector<Variant> args = {}) {
        automation::DispId id = automation::kDispIdUnknown;
        EXPECT_EQ(target.getIdOfName(QString::fromUtf8(name), id), automation::status::kOk) << name;
        Variant result;
        automation::ExceptionInfo info;
        EXPECT_EQ(target.invoke(id, kind, args, &result, &info), automation::status::kOk)
            << name << ": " << info.description.toStdString();
        return result;
    };
    call(*object, "CursorLocation", K::PropertyPut, {Variant(int32_t{2})});
    call(*object, "Open", K::Method,
         {Variant("select id, name from staff order by id asc"),
          Variant(static_cast<automation::Dispatch*>(connection.get())), Variant(int32_t{2}), Variant(int32_t{3}),
          Variant(int32_t{1})});
    EXPECT_EQ(call(*object, "EOF", K::PropertyGet), Variant::fromBool(false));
    const auto fields = call(*object, "Fields", K::PropertyGet).toObject();
    EXPECT_EQ(call(*fields, "Count", K::PropertyGet), Variant(int32_t{2}));
    const auto field = call(*fields, "Item", K::PropertyGet, {Variant(int32_t{1})}).toObject();
    EXPECT_EQ(call(*field, "Type", K::PropertyGet), Variant(int32_t{ado::adVarWChar}));
    EXPECT_EQ(call(*field, "Value", K::PropertyGet), Variant("Ann"));
    call(*object, "MoveNext", K::Method);
    EXPECT_EQ(call(*field, "Value", K::PropertyGet), Variant("Bo"));
    call(*object, "MoveFirst", K::Method);
    EXPECT_EQ(call(*field, "Value", K::PropertyGet), Variant("Ann"));
    EXPECT_EQ(call(*object, "State", K::PropertyGet), Variant(int32_t{1}));
    call(*object, "Close", K::Method);
    EXPECT_EQ(call(*object, "State", K::PropertyGet), Variant(int32_t{0}));
}

} // namespace
