#include "ScratchDatabase.h"
#include "support/RaisedError.h"
#include <gtest/gtest.h>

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
