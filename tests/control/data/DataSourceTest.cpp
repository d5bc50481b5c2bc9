// Loading from a recordset over real SQLite files: cell texts by field type, widening,
// rows, cursor and marker, the recordset's position, and failures with their ADO errors.
#include "DataGridFixture.h"
#include "tests/ado/ScratchDatabase.h"
#include "tests/support/SteppedBySqlite.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Text.h"
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <sqlite3.h>
#include <string>

namespace datatest {
namespace {

using automation::ComPtr;

// One row holds a value of each declared type and the second row holds nulls only. The nine fields
// map in order onto nine text columns when the whole table is selected.
const char* const kTypesTable = R"(
CREATE TABLE t (n INTEGER, r DOUBLE, m CURRENCY, b YESNO, d DATE, s TIMESTAMP, v VARCHAR(20), l LONGTEXT, g GUID);
INSERT INTO t VALUES (42, 2.5, 12.34, 1, '1978-03-13', '2023-01-02 08:30:00', '  Arlo  ', 'memo text', '{0C8A}');
INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)";

// Each test gets its own scratch database seeded with kTypesTable and one open connection. The
// load helpers assign a recordset and a connection to DataSource the way a host would.
class DataSourceTest : public DataGridTest {
protected:
    void SetUp() override
    {
        DataGridTest::SetUp();
        // One connection serves every load in a test, so the error tests can read the ADO Errors
        // collection of the very connection the grid was given.
        connection = db.connect();
    }

    ComPtr<ado::Recordset> open(const char* sql) { return db.query(*connection, QString::fromUtf8(sql)); }

    // DataSource(rs) = connection, set by reference as a host assigns it.
    void load(const ComPtr<ado::Recordset>& recordset, const ComPtr<ado::Connection>& cnn)
    {
        // Both objects travel as dispatch pointers inside variants, and each variant is passed by
        // reference. A null recordset goes the same way, as
        // NoRecordsetOrNoDataColumnsChangesNothing does.
        Variant rs(static_cast<automation::Dispatch*>(recordset.get()));
        Variant c(static_cast<automation::Dispatch*>(cnn.get()));
        grid->putRef(dispid::DataSource, {Variant::byRef(rs), Variant::byRef(c)});
    }
    void load(const char* sql) { load(open(sql), connection); }

    // Reads the data columns 1 to m_Cols - 1 of a row through TextMatrix, leaving out the marker
    // column 0.
    std::vector<QString> rowTexts(int32_t row)
    {
        std::vector<QString> texts;
        for (int32_t col = 1; col < g().m_Cols; ++col)
            texts.push_back(text(row, col));
        return texts;
    }

    ScratchDatabase db{kTypesTable};
    ComPtr<ado::Connection> connection;
};

// Row 1 shows the double as 2.5 and the Boolean as True. Both dates appear in the default
// dd/MM/yyyy, with the time stamp's time dropped; the text is trimmed and the GUID is empty. In
// the null row, the number and Boolean columns show 0 and False and the rest are empty.
TEST_F(DataSourceTest, WritesEachTypeClassAndItsNull)
{
    buildTextColumns(9);
    load("select * from t");
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 3);
    EXPECT_EQ(rowTexts(1), (std::vector<QString>{"42", "2.5", "12.34", "True", "13/03/1978", "02/01/2023", "Arlo",
                                                 "memo text", ""}));
    EXPECT_EQ(rowTexts(2), (std::vector<QString>{"0", "0", "0", "False", "", "", "", "", ""}));
}

// The date follows DateFormat even in a masked column whose display format is a number pattern,
// and a null date stays empty.
TEST_F(DataSourceTest, DatesFollowTheDateFormatWhateverTheColumn)
{
    buildColumns({{QStringLiteral("D"), fcMaskedEditBox, QStringLiteral("0.00"), false, fcLeft, 0, faNil, false}});
    grid->put(dispid::DateFormat, {Variant("yyyy/MM/dd")});
    load("select d from t");
    EXPECT_EQ(text(1, 1), "1978/03/13");
    EXPECT_EQ(text(2, 1), "");
}

TEST_F(DataSourceTest, MaskedColumnsWithADisplayFormatFormatNumbersOnly)
{
    buildColumns({{QStringLiteral("Shown"), fcMaskedEditBox, QStringLiteral(" 0.00 "), false, fcLeft, 0, faNil, false},
                  {QStringLiteral("Masked"), fcMaskedEditBox, QStringLiteral("0.00"), false, fcLeft, 0, faNil, true},
                  {QStringLiteral("Text"), fcMaskedEditBox, QStringLiteral("0.00"), false, fcLeft, 0, faNil, false},
                  {QStringLiteral("Plain"), fcTextBox, QStringLiteral("0.00"), false, fcLeft, 0, faNil, false}});
    load("select r, r, v, r from t");
    EXPECT_EQ(rowTexts(1), (std::vector<QString>{"2.50", "2.5", "Arlo", "2.5"}));
    EXPECT_EQ(rowTexts(2), (std::vector<QString>{"0.00", "0", "", "0"}));
}

TEST_F(DataSourceTest, FewerFieldsLeaveTheRestEmptyAndUnwidened)
{
    // An empty cell measures 210 twips: wider than these columns, so a measured one widens.
    buildTextColumns(4, faContent);
    for (int32_t col = 1; col <= 4; ++col)
        cells().setColWidth(col, 105);
    giveRows(1);
    // The old text in column 4 is cleared by the load, yet columns 3 and 4 are not measured and
    // keep 105.
    cells().setTextMatrix(1, 4, QStringLiteral("old"));
    load("select v, g from t");
    EXPECT_EQ(rowTexts(1), (std::vector<QString>{"Arlo", "", "", ""}));
    // The loaded text is measured trimmed and upper-cased, plus 210.
    EXPECT_EQ(cells().colWidth(1), g().TextWidth(QStringLiteral("ARLO"), cells().font()) + 210);
    EXPECT_EQ(cells().colWidth(2), 210); // an unshown type leaves its cell empty and is still measured
    EXPECT_EQ(cells().colWidth(3), 105);
    EXPECT_EQ(cells().colWidth(4), 105);
}

// The two columns take the first two fields in order, and the other fields are dropped.
TEST_F(DataSourceTest, ExtraFieldsAreIgnored)
{
    buildTextColumns(2);
    load("select n, v, l, d from t");
    EXPECT_EQ(rowTexts(1), (std::vector<QString>{"42", "Arlo"}));
}

TEST_F(DataSourceTest, HiddenAndZeroWidthColumnsGetValuesButNeverWiden)
{
    buildColumns({{QStringLiteral("Hidden"), fcTextBox, {}, true, fcLeft, 0, faContent, false},
                  {QStringLiteral("Zero"), fcTextBox, {}, false, fcLeft, 0, faContent, false},
                  {QStringLiteral("Header"), fcTextBox, {}, false, fcLeft, 0, faHeader, false}});
    // The hidden flag is lowered around the width write so that column 1 starts at 100 like column
    // 3, then raised again before the load.
    g().m_ColDataTypes[0].cdHidden = automation::kFalse;
    cells().setColWidth(1, 100);
    g().m_ColDataTypes[0].cdHidden = automation::kTrue;
    cells().setColWidth(2, 0);
    cells().setColWidth(3, 100);
    // All three columns get the text, but none widens: they keep 100, 0 and 100.
    load("select l, l, l from t");
    EXPECT_EQ(rowTexts(1), (std::vector<QString>{"memo text", "memo text", "memo text"}));
    EXPECT_EQ(cells().colWidth(1), 100);
    EXPECT_EQ(cells().colWidth(2), 0);
    EXPECT_EQ(cells().colWidth(3), 100);
}

// A load's widths are those of measuring every cell against the width reached so far, for
// columns of a few repeating values (one of them wider than the column only from row 300 on),
// of values that never repeat, of values that repeat after the column widened for another,
// and of cells trimmed, lower-case or empty.
TEST_F(DataSourceTest, WidensToTheWidestCellAsMeasuringEveryCellWould)
{
    // There are 1200 rows. The column few cycles three values; late has its wide value at every
    // fiftieth row from 300 on; back has its wide value at rows 7, 407 and 807; mixed cycles
    // padded, lower case, empty and null.
    ScratchDatabase many(R"(
CREATE TABLE w (few VARCHAR(20), late VARCHAR(20), unique_ VARCHAR(40), back VARCHAR(20), mixed VARCHAR(20));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200)
INSERT INTO w SELECT
  CASE i % 3 WHEN 0 THEN 'Senior' WHEN 1 THEN 'General' ELSE 'Jounior' END,
  CASE WHEN i >= 300 AND i % 50 = 0 THEN 'Widest Of All Here' WHEN i % 2 = 0 THEN 'ii' ELSE 'W' END,
  'Staff ' || substr('MMMMWWWWiiiill', 1 + i % 13) || i,
  CASE WHEN i % 400 = 7 THEN 'A much wider value' ELSE substr('abcdefgh', 1, 1 + i % 8) END,
  CASE i % 4 WHEN 0 THEN '  padded  ' WHEN 1 THEN 'lower case' WHEN 2 THEN '' ELSE NULL END
FROM n;
)");
    const ComPtr<ado::Connection> manyConnection = many.connect();
    buildTextColumns(5, faContent);
    for (int32_t col = 1; col <= 5; ++col)
        cells().setColWidth(col, 300);
    load(many.query(*manyConnection, QStringLiteral("select * from w")), manyConnection);
    // 1200 records plus the header row.
    ASSERT_EQ(grid->get(dispid::Rows).toLong(), 1201);
    // The expected width is rebuilt here by measuring every shown cell from a start of 300. Any
    // cell the load left unmeasured that would have widened its column shows up as a mismatch.
    for (int32_t col = 1; col <= 5; ++col) {
        double widest = 300;
        for (int32_t row = 1; row <= 1200; ++row) {
            const QString shown = runtime::upperCase(runtime::trim(text(row, col)));
            widest = std::max(widest, g().TextWidth(shown, cells().font()) + 210);
        }
        EXPECT_EQ(cells().colWidth(col), widest) << "column " << col;
        // Every column must end past its starting 300, so the equality above cannot hold by the
        // column simply never widening.
        EXPECT_GT(cells().colWidth(col), 300) << "column " << col;
    }
}

// The grid's scroll bars follow what a load, a Clear and an Add leave, at once: the rows below
// the view are reachable after a load or an Add, and an emptied grid has nothing to scroll.
TEST_F(DataSourceTest, TheScrollBarsFollowALoadAClearAndAnAdd)
{
    // A scroll bar only reports itself visible inside a shown widget, so the form is shown first.
    form->show();
    // Builds a twelve-column table of 60 rows, each cell holding its row number.
    std::string sql = "CREATE TABLE wide (c1 VARCHAR(5)";
    std::string values = "i";
    for (int c = 2; c <= 12; ++c) {
        sql += ", c" + std::to_string(c) + " VARCHAR(5)";
        values += ", i";
    }
    sql += "); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) INSERT INTO wide SELECT " +
           values + " FROM n;";
    db.exec(sql.c_str());
    auto* view = static_cast<QAbstractScrollArea*>(cells().view());
    // The pair is (vertical, horizontal) visibility, read at the moment of each check.
    const auto bars = [&] {
        return std::pair{view->verticalScrollBar()->isVisible(), view->horizontalScrollBar()->isVisible()};
    };

    buildColumns(std::vector<ColumnSpec>(12, ColumnSpec{}));
    // Rows 300 tall make 60 of them taller than the view, so the vertical bar is needed; twelve
    // columns need the horizontal one.
    grid->call(dispid::RowHeight, {Variant(300.0f), Variant::fromBool(false), Variant::fromBool(false)});
    load("select * from wide");
    ASSERT_EQ(grid->get(dispid::Rows).toLong(), 61);
    EXPECT_EQ(bars(), std::pair(true, true)) << "after the load";

    // Clear leaves nothing to scroll, and both bars must go at once.
    grid->call(dispid::Clear);
    EXPECT_EQ(bars(), std::pair(false, false)) << "after Clear";

    // Two columns fit across the view, so after Add only the vertical bar comes back.
    buildColumns(std::vector<ColumnSpec>(2, ColumnSpec{}));
    grid->put(dispid::AllowAddNew, {Variant::fromBool(true)});
    grid->call(dispid::Add, {Variant(int32_t(0)), Variant(int32_t(40))});
    EXPECT_EQ(bars(), std::pair(true, false)) << "after Add";
}

// The first column is hidden, so the cursor must land on column 2, the first visible one. Rows get
// the 330 height and the back color of their parity.
TEST_F(DataSourceTest, LeavesTheCursorTheMarkerAndTheRecordsetOnTheFirstRow)
{
    db.exec("CREATE TABLE many (k INTEGER, v VARCHAR(10));"
            "INSERT INTO many VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e');");
    buildColumns({{QStringLiteral("Hidden"), fcTextBox, {}, true, fcLeft, 0, faNil, false},
                  {QStringLiteral("V"), fcTextBox, {}, false, fcLeft, 0, faNil, false}});
    grid->call(dispid::RowHeight, {Variant(330.0f), Variant::fromBool(false), Variant::fromBool(false)});
    const ComPtr<ado::Recordset> rs = open("select k, v from many order by k");

    // The hourglass and the loading flag hold while the rows are written.
    int eventsWhileLoading = 0;
    // Counts RowColChange events raised while both m_Loading and the hourglass are in force. This
    // shows they are set during the writes, not only before or after.
    grid->events().on(eventid::RowColChange, [&](automation::Args&) {
        if (g().m_Loading && runtime::mousePointer() == runtime::mpHourglass)
            ++eventsWhileLoading;
    });
    load(rs, connection);

    EXPECT_GT(eventsWhileLoading, 0);
    EXPECT_EQ(runtime::mousePointer(), runtime::mpDefault);
    EXPECT_FALSE(g().m_Loading);
    EXPECT_TRUE(g().m_TrackCellEvents);
    EXPECT_TRUE(g().m_ShowPicture);
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 6);
    EXPECT_EQ(grid->get(dispid::Row).toLong(), 1);
    EXPECT_EQ(grid->get(dispid::Col).toLong(), 2); // the first visible column
    EXPECT_EQ(cells().topRow(), 1);
    EXPECT_EQ(g().m_PictureRow, 1);
    // The grid keeps the recordset it loaded, and that recordset is left on its first record, key
    // 1.
    EXPECT_EQ(g().m_Recordset.get(), rs.get());
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->fields()->item(0)->value().toLong(), 1);
    // Every row gets the height set before the load and the back color indexed by row % 2.
    for (int32_t row = 1; row <= 5; ++row) {
        EXPECT_EQ(cells().rowHeight(row), 330) << row;
        cells().setRow(row);
        cells().setCol(2);
        EXPECT_EQ(cells().cellBackColor(), uint32_t(g().m_BackColors[size_t(row % 2)])) << row;
    }
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

// The second load's two rows replace all five of the first, so Rows and the inner grid both read
// 3.
TEST_F(DataSourceTest, ASecondLoadReplacesTheFirst)
{
    db.exec("CREATE TABLE many (k INTEGER); INSERT INTO many VALUES (1), (2), (3), (4), (5);");
    buildTextColumns(1);
    load("select k from many");
    ASSERT_EQ(grid->get(dispid::Rows).toLong(), 6);
    load("select k * 10 from many where k > 3");
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 3);
    EXPECT_EQ(cells().rows(), 3);
    EXPECT_EQ(text(1, 1), "40");
    EXPECT_EQ(text(2, 1), "50");
}

// An empty result keeps the earlier rows and texts. The grid still takes the new recordset and
// moves the marker back to row 1.
TEST_F(DataSourceTest, AnEmptyResultKeepsTheRowsAndMovesTheMarkerHome)
{
    buildTextColumns(1);
    load("select v from t");
    grid->put(dispid::Row, {Variant(int32_t(2))});
    ASSERT_EQ(g().m_PictureRow, 2);
    const ComPtr<ado::Recordset> empty = open("select v from t where 0");
    load(empty, connection);
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 3);
    EXPECT_EQ(text(1, 1), "Arlo");
    EXPECT_EQ(g().m_Recordset.get(), empty.get());
    EXPECT_EQ(g().m_PictureRow, 1);
    EXPECT_FALSE(g().m_Loading);
}

// With no data columns the load stores nothing, not even the recordset. Once a column exists, a
// null recordset leaves the previous recordset and rows, and neither the loading flag nor the
// hourglass stays behind.
TEST_F(DataSourceTest, NoRecordsetOrNoDataColumnsChangesNothing)
{
    const ComPtr<ado::Recordset> rs = open("select v from t");
    load(rs, connection); // no columns defined yet
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 1);
    EXPECT_FALSE(g().m_Recordset);

    buildTextColumns(1);
    load(rs, connection);
    load(nullptr, connection);
    EXPECT_EQ(g().m_Recordset.get(), rs.get());
    EXPECT_EQ(text(1, 1), "Arlo");
    EXPECT_FALSE(g().m_Loading);
    EXPECT_EQ(runtime::mousePointer(), runtime::mpDefault);
}

// The connection's Errors collection is filled by a failed open. Loading that recordset raises one
// ErrInfo per ADO error, in the collection's order, with number, source, description and help
// context in args 0, 1, 2 and 4. It also shows a single message box naming DataSource.
TEST_F(DataSourceTest, AFailingQueryIsReportedWithTheConnectionsAdoErrors)
{
    buildTextColumns(1);
    load("select v from t");
    const ComPtr<ado::Recordset> failed = ado::Recordset::create();
    EXPECT_THROW(failed->open(QStringLiteral("select nothing from nowhere"), connection.get(), ado::adOpenDynamic,
                              ado::adLockOptimistic, ado::adCmdText),
                 runtime::RuntimeError);
    const int32_t adoErrors = connection->errors().count();
    ASSERT_GT(adoErrors, 0);
    // Events and boxes from the earlier load are cleared, so the counts below cover only the
    // failing load.
    grid->events().clear();
    boxes->clear();

    load(failed, connection); // the closed recordset fails at its first use

    ASSERT_EQ(grid->events().count(eventid::ErrInfo), adoErrors);
    int32_t index = 0;
    for (const automation::RecordedEvent& event : grid->events().events()) {
        if (event.id != eventid::ErrInfo)
            continue;
        const ComPtr<ado::Error> error = connection->errors().item(index++);
        EXPECT_EQ(event.args[0].toLong(), error->number());
        EXPECT_EQ(event.args[1].toString(), error->source());
        EXPECT_EQ(event.args[2].toString(), error->description());
        EXPECT_EQ(event.args[4].toString(), QString::number(error->helpContext()));
    }
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral(" in function DataSource of module HalvernGrid")));
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral(" ADO Error #")));
    // The grid is left usable: the earlier rows, the guards and the pointer as before.
    EXPECT_EQ(text(1, 1), "Arlo");
    EXPECT_FALSE(g().m_Loading);
    EXPECT_TRUE(g().m_ShowPicture);
    EXPECT_EQ(runtime::mousePointer(), runtime::mpDefault);
}

// A fresh connection has no ADO errors, so the closed recordset's own error is raised once as
// ErrInfo with kObjectClosed. With ShowErrMessage off, no box appears.
TEST_F(DataSourceTest, AFailureWithoutAdoErrorsRaisesTheTrappedOne)
{
    buildTextColumns(1);
    const ComPtr<ado::Recordset> rs = open("select v from t");
    rs->close();
    const ComPtr<ado::Connection> quiet = db.connect();
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    load(rs, quiet);
    ASSERT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_EQ(grid->events().last(eventid::ErrInfo)->args[0].toLong(), ado::err::kObjectClosed);
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_FALSE(g().m_Loading);
}

// The failure stops the load after row 1, and every guard is restored as after a clean load.
TEST_F(DataSourceTest, AFailureWhileRowsAreWrittenRestoresTheGuards)
{
    // A Boolean field whose stored text is no truth value fails the load part-way.
    db.exec("CREATE TABLE bad (b YESNO); INSERT INTO bad VALUES (1), ('maybe');");
    buildTextColumns(1);
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    load("select b from bad");
    ASSERT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_EQ(text(1, 1), "True"); // what was written stays
    EXPECT_FALSE(g().m_Loading);
    EXPECT_TRUE(g().m_ShowPicture);
    EXPECT_TRUE(g().m_TrackCellEvents);
    EXPECT_EQ(runtime::mousePointer(), runtime::mpDefault);
}

// A load holds exactly the records a walk through the recordset reaches: a row whose column
// cannot be computed ends the count there (reported by GetRecSize) and the copy there (reported
// by DataSource), and no row of the grid is left blank.
TEST_F(DataSourceTest, RowsAreTheRecordsTheWalkReachesAndNoneIsBlank)
{
    // The table holds ids 1001 to 1032, 32 rows in all. The view recent keeps 1029 to 1032, four
    // rows, and checked fails at id 1010, after nine rows.
    db.exec("CREATE TABLE staff (id INTEGER PRIMARY KEY, name VARCHAR(50));"
            "WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 1032) "
            "INSERT INTO staff SELECT i, 'Name ' || i FROM n;"
            "CREATE VIEW recent AS SELECT id, name FROM staff WHERE id > 1028;"
            "CREATE VIEW checked AS SELECT id, CASE WHEN id = 1010 THEN json('not json') ELSE name END AS name FROM staff;");
    const struct {
        const char* sql;
        int32_t records;
        // The expected counts follow the same rule: a failure at 1020 leaves 19 records, one at
        // 1032 leaves 31, and count(*) yields 1.
        bool fails; // part-way, at the row after the last record
    } cases[] = {
        {"select id, name from staff order by id", 32, false},
        {"select id, case when id = 1020 then json('not json') else name end from staff order by id", 19, true},
        {"select id, case when id = 1032 then json('not json') else name end from staff order by id", 31, true},
        {"select count(*), max(name) from staff", 1, false},
        {"select * from recent order by id", 4, false},
        {"select * from checked order by id", 9, true},
    };
    buildTextColumns(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Each query is first stepped straight through SQLite. The rows it yields before failing
        // are what the grid must hold, and Rows must be one more for the header.
        const std::vector<std::vector<QString>> stepped = testsupport::steppedBySqlite(db.path(), c.sql).rows;
        ASSERT_EQ(int32_t(stepped.size()), c.records);
        boxes->clear();
        load(c.sql);
        EXPECT_EQ(grid->get(dispid::Rows).toLong(), c.records + 1);
        for (int32_t row = 1; row <= c.records; ++row)
            EXPECT_EQ(rowTexts(row), stepped[size_t(row - 1)]) << "row " << row;
        // A failing query shows two boxes, first GetRecSize's from the count and then DataSource's
        // from the copy; a clean query shows none.
        ASSERT_EQ(boxes->count(), c.fails ? 2u : 0u);
        if (c.fails) {
            EXPECT_TRUE(boxes->calls()[0].text.contains(QStringLiteral(" in function GetRecSize of module HalvernGrid")));
            EXPECT_TRUE(boxes->calls()[1].text.contains(QStringLiteral(" in function DataSource of module HalvernGrid")));
        }
    }
}

// Whole numbers beyond 32 bits and Currency show every digit; a number in a date field that no
// calendar can show is shown as it stands, and the load goes on with the next cells and rows.
TEST_F(DataSourceTest, NumbersShowEveryDigitAndANumberNoDateCanBeShowsAsItStands)
{
    // The BIGINT and INTEGER values exceed 32 bits, up to the 64-bit extremes, and 1700000000 sits
    // in a DATE field. The two numbers in the DATE and TIMESTAMP fields of row 1 come out as
    // 1700000000 and -1E+300, while 45000 in row 2 shows as 15/03/2023.
    db.exec("CREATE TABLE big (b BIGINT, i INTEGER, m CURRENCY, d DATE, s TIMESTAMP, v VARCHAR(10));"
            "INSERT INTO big VALUES (12345678901234567, -9223372036854775808, 922337203685477, 1700000000, -1e300, 'on');"
            "INSERT INTO big VALUES (9223372036854775807, 2147483648, 123456.7891, 45000, '2023-01-02', 'next');");
    buildTextColumns(6);
    load("select * from big");
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 3);
    EXPECT_EQ(rowTexts(1), (std::vector<QString>{"12345678901234567", "-9223372036854775808", "922337203685477",
                                                 "1700000000", "-1E+300", "on"}));
    EXPECT_EQ(rowTexts(2), (std::vector<QString>{"9223372036854775807", "2147483648", "123456.7891", "15/03/2023",
                                                 "02/01/2023", "next"}));
}

} // namespace
} // namespace datatest
