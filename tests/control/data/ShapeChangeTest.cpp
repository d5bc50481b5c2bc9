// Changes of the grid's shape as a host makes them: the cell events it hears keep their order
// (LeaveCell of the old cell before EnterCell and RowColChange of the new one), and however a
// change ends, also by a failure part-way, Row and Col name cells that exist and the cached
// geometry is the inner grid's.
#include "DataGridFixture.h"
#include "tests/ado/ScratchDatabase.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include <QStringList>
#include <functional>
#include <string>

namespace datatest {
namespace {

using automation::ComPtr;

const char* const kStaff = R"(
CREATE TABLE staff (a TEXT, b TEXT, c TEXT, d TEXT, e TEXT);
INSERT INTO staff VALUES ('a1', 'b1', 'c1', 'd1', 'e1');
INSERT INTO staff VALUES ('a2', 'b2', 'c2', 'd2', 'e2');
INSERT INTO staff VALUES ('a3', 'b3', 'c3', 'd3', 'e3');
INSERT INTO staff VALUES ('a4', 'b4', 'c4', 'd4', 'e4');
INSERT INTO staff VALUES ('a5', 'b5', 'c5', 'd5', 'e5');
CREATE TABLE bad (a YESNO);
INSERT INTO bad VALUES (1), (0), ('maybe'), (1);
)";

class ShapeChangeTest : public DataGridTest {
public:
    // The host's calls of the table rows below.
    void put(DispId id, Args args) { grid->put(id, std::move(args)); }
    void call(DispId id, Args args = {}) { grid->call(id, std::move(args)); }
    void cols(int32_t count) { put(dispid::Cols, {Variant(count)}); }
    GridInternals internals() { return g(); }
    // DataSource(rs) = connection, set by reference as a host assigns it.
    void load(const QString& sql)
    {
        const ComPtr<ado::Recordset> recordset = db.query(*connection, sql);
        Variant rs(static_cast<automation::Dispatch*>(recordset.get()));
        Variant c(static_cast<automation::Dispatch*>(connection.get()));
        grid->putRef(dispid::DataSource, {Variant::byRef(rs), Variant::byRef(c)});
    }
    void loadStaff(int32_t records) { load(QStringLiteral("select * from staff where rowid <= %1").arg(records)); }

protected:
    void SetUp() override
    {
        DataGridTest::SetUp();
        connection = db.connect();
    }

    // Five text columns over the given staff records, the cursor on a data cell.
    void prepare(int32_t records, int32_t row, int32_t col)
    {
        buildTextColumns(5);
        loadStaff(records);
        grid->put(dispid::Row, {Variant(row)});
        grid->put(dispid::Col, {Variant(col)});
        ASSERT_EQ(cell(), (std::pair{row, col}));
    }

    int32_t get(DispId id) { return grid->get(id).toLong(); }
    std::pair<int32_t, int32_t> cell() { return {get(dispid::Row), get(dispid::Col)}; }

    // The host's handlers log each cell event with the cell Row and Col name while it runs.
    void logCellEvents()
    {
        const auto logAs = [this](const char* name) {
            return [this, name](Args&) {
                const auto [row, col] = cell();
                log << QStringLiteral("%1@(%2,%3)").arg(QLatin1String(name)).arg(row).arg(col);
            };
        };
        grid->events().on(eventid::LeaveCell, logAs("LeaveCell"));
        grid->events().on(eventid::EnterCell, logAs("EnterCell"));
        grid->events().on(eventid::RowColChange, logAs("RowColChange"));
        grid->events().on(eventid::SelChange, logAs("SelChange"));
    }

    // The cached geometry equals the inner grid's, and Row and Col name one of its cells.
    void expectGeometryOfTheGrid()
    {
        EXPECT_EQ(g().m_CurrentRow, cells().row());
        EXPECT_EQ(g().m_CurrentCol, cells().col());
        EXPECT_EQ(g().m_Rows, cells().rows());
        EXPECT_EQ(g().m_Cols, cells().cols());
        EXPECT_EQ(get(dispid::Rows), cells().rows());
        EXPECT_EQ(get(dispid::Cols), cells().cols());
        const auto [row, col] = cell();
        EXPECT_GE(row, 0);
        EXPECT_LT(row, cells().rows());
        EXPECT_GE(col, 0);
        EXPECT_LT(col, cells().cols());
    }

    ScratchDatabase db{kStaff};
    ComPtr<ado::Connection> connection;
    QStringList log;
};

// ---- The events a host hears from a change of shape ----

struct ShapeChange {
    const char* name;
    int32_t records; // staff records loaded before the change
    std::pair<int32_t, int32_t> from;
    std::function<void(ShapeChangeTest&)> change;
    QStringList events;
    std::pair<int32_t, int32_t> after;
};

class HostHearsShapeChange : public ShapeChangeTest, public testing::WithParamInterface<ShapeChange> {};

TEST_P(HostHearsShapeChange, CellEventsKeepTheirOrder)
{
    const ShapeChange& c = GetParam();
    prepare(c.records, c.from.first, c.from.second);
    logCellEvents();
    c.change(*this);
    EXPECT_EQ(log.join(QLatin1Char(' ')).toStdString(), c.events.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(cell(), c.after);
    expectGeometryOfTheGrid();
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

// Each row painted in turn, then the cursor home and the marker's trip to column 0.
const QStringList kReloadOf5From34{
    "LeaveCell@(0,4)", "EnterCell@(1,4)", "RowColChange@(1,4)", "LeaveCell@(1,4)", "EnterCell@(1,1)",
    "RowColChange@(1,1)", "LeaveCell@(1,1)", "EnterCell@(2,1)", "RowColChange@(2,1)", "LeaveCell@(2,1)",
    "EnterCell@(3,1)", "RowColChange@(3,1)", "LeaveCell@(3,1)", "EnterCell@(4,1)", "RowColChange@(4,1)",
    "LeaveCell@(4,1)", "EnterCell@(5,1)", "RowColChange@(5,1)", "LeaveCell@(5,1)", "EnterCell@(1,1)",
    "RowColChange@(1,1)", "LeaveCell@(1,1)", "EnterCell@(1,0)", "RowColChange@(1,0)", "LeaveCell@(1,0)",
    "EnterCell@(1,1)", "RowColChange@(1,1)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, HostHearsShapeChange,
    testing::Values(
        // The current column goes: the cursor moves silently to column 3, then the repaint takes it home.
        ShapeChange{"ColsBelowTheCursor", 5, {3, 4}, [](auto& t) { t.cols(4); },
                    {"LeaveCell@(3,3)", "EnterCell@(1,3)", "RowColChange@(1,3)", "LeaveCell@(1,3)",
                     "EnterCell@(1,1)", "RowColChange@(1,1)", "LeaveCell@(1,1)", "EnterCell@(2,1)",
                     "RowColChange@(2,1)", "LeaveCell@(2,1)", "EnterCell@(3,1)", "RowColChange@(3,1)",
                     "LeaveCell@(3,1)", "EnterCell@(4,1)", "RowColChange@(4,1)", "LeaveCell@(4,1)",
                     "EnterCell@(5,1)", "RowColChange@(5,1)", "LeaveCell@(5,1)", "EnterCell@(1,1)",
                     "RowColChange@(1,1)"},
                    {1, 1}},
        // No data column is left: nothing places the cursor, and nothing is heard.
        ShapeChange{"ColsDownToTheFixedColumn", 5, {3, 4}, [](auto& t) { t.cols(1); }, {}, {3, 0}},
        ShapeChange{"DataSourceOverAGridWithData", 5, {3, 4}, [](auto& t) { t.loadStaff(5); }, kReloadOf5From34,
                    {1, 1}},
        // The current row goes with the old rows.
        ShapeChange{"DataSourceWithFewerRowsThanTheCursorsRow", 5, {4, 2}, [](auto& t) { t.loadStaff(2); },
                    {"LeaveCell@(0,2)", "EnterCell@(1,2)", "RowColChange@(1,2)", "LeaveCell@(1,2)",
                     "EnterCell@(1,1)", "RowColChange@(1,1)", "LeaveCell@(1,1)", "EnterCell@(2,1)",
                     "RowColChange@(2,1)", "LeaveCell@(2,1)", "EnterCell@(1,1)", "RowColChange@(1,1)",
                     "LeaveCell@(1,1)", "EnterCell@(1,0)", "RowColChange@(1,0)", "LeaveCell@(1,0)",
                     "EnterCell@(1,1)", "RowColChange@(1,1)"},
                    {1, 1}},
        // Clear's own writes of Col and Row take the cursor to the corner cell before the grid shrinks.
        ShapeChange{"Clear", 5, {3, 4}, [](auto& t) { t.call(dispid::Clear); },
                    {"LeaveCell@(3,4)", "EnterCell@(3,0)", "RowColChange@(3,0)", "LeaveCell@(3,0)",
                     "EnterCell@(0,0)", "RowColChange@(0,0)"},
                    {0, 0}},
        // The header row alone is left: the cursor stays on it, silently.
        ShapeChange{"DeleteOfTheOnlyDataRow", 1, {1, 4}, [](auto& t) { t.call(dispid::Delete, {Variant(int32_t(1))}); },
                    {}, {0, 4}},
        // The row above takes the cursor silently; the repaint and the marker then move it.
        ShapeChange{"DeleteOfTheLastDataRow", 5, {5, 4}, [](auto& t) { t.call(dispid::Delete, {Variant(int32_t(5))}); },
                    {"LeaveCell@(4,4)", "EnterCell@(4,1)", "RowColChange@(4,1)", "LeaveCell@(4,1)",
                     "EnterCell@(4,0)", "RowColChange@(4,0)", "LeaveCell@(4,0)", "EnterCell@(4,1)",
                     "RowColChange@(4,1)"},
                    {4, 1}},
        // Emptying the cells takes the cursor silently to the corner cell; the header loop, the
        // repaint and the marker drawn again on row 3 move it from there.
        ShapeChange{"BuildGridColumnsOverDataRows", 5, {3, 4}, [](auto& t) { t.call(dispid::BuildGridColumns); },
                    {"LeaveCell@(0,0)", "EnterCell@(0,1)", "RowColChange@(0,1)", "LeaveCell@(0,1)",
                     "EnterCell@(0,2)", "RowColChange@(0,2)", "LeaveCell@(0,2)", "EnterCell@(0,3)",
                     "RowColChange@(0,3)", "LeaveCell@(0,3)", "EnterCell@(0,4)", "RowColChange@(0,4)",
                     "LeaveCell@(0,4)", "EnterCell@(0,5)", "RowColChange@(0,5)", "LeaveCell@(0,5)",
                     "EnterCell@(1,5)", "RowColChange@(1,5)", "LeaveCell@(1,5)", "EnterCell@(1,1)",
                     "RowColChange@(1,1)", "LeaveCell@(1,1)", "EnterCell@(2,1)", "RowColChange@(2,1)",
                     "LeaveCell@(2,1)", "EnterCell@(3,1)", "RowColChange@(3,1)", "LeaveCell@(3,1)",
                     "EnterCell@(4,1)", "RowColChange@(4,1)", "LeaveCell@(4,1)", "EnterCell@(5,1)",
                     "RowColChange@(5,1)", "LeaveCell@(5,1)", "EnterCell@(1,1)", "RowColChange@(1,1)",
                     "LeaveCell@(1,1)", "EnterCell@(3,1)", "RowColChange@(3,1)", "LeaveCell@(3,1)",
                     "EnterCell@(3,0)", "RowColChange@(3,0)", "LeaveCell@(3,0)", "EnterCell@(1,0)",
                     "RowColChange@(1,0)", "LeaveCell@(1,0)", "EnterCell@(1,1)", "RowColChange@(1,1)"},
                    {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A failure part-way leaves the control whole ----

struct FailingChange {
    const char* name;
    std::function<void(ShapeChangeTest&)> arrange; // what makes the step fail, done before the change
    std::function<void(ShapeChangeTest&)> change;
    int32_t errorNumber;
    std::pair<int32_t, int32_t> rowAndRows; // Row and Rows afterwards
};

class FailureLeavesTheGeometry : public ShapeChangeTest, public testing::WithParamInterface<FailingChange> {};

TEST_P(FailureLeavesTheGeometry, RowAndColNameCellsThatExist)
{
    const FailingChange& c = GetParam();
    buildTextColumns(5);
    cells().setRows(13); // twelve data rows
    g().m_Rows = 13;
    grid->put(dispid::Row, {Variant(int32_t(12))});
    grid->put(dispid::Col, {Variant(int32_t(4))});
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    c.arrange(*this);
    grid->events().clear();
    // What the host's error handler reads is what stays.
    std::pair<int32_t, int32_t> atErrInfo{-1, -1};
    grid->events().on(eventid::ErrInfo, [&](Args&) { atErrInfo = {get(dispid::Row), get(dispid::Rows)}; });

    c.change(*this);
    ASSERT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_EQ(grid->events().last(eventid::ErrInfo)->args[0].toLong(), c.errorNumber);
    expectGeometryOfTheGrid();
    EXPECT_EQ((std::pair{get(dispid::Row), get(dispid::Rows)}), c.rowAndRows);
    EXPECT_EQ(atErrInfo, c.rowAndRows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureLeavesTheGeometry,
    testing::Values(
        // A colour the grid refuses fails the repaint of the rows that moved up, on the first
        // even one: the cursor stays where the painting took it.
        FailingChange{"DeleteWhoseRepaintFails",
                      [](auto& t) { t.put(dispid::BackColor, {Variant(int16_t(0)), Variant(int32_t(2147483647))}); },
                      [](auto& t) { t.call(dispid::Delete, {Variant(int32_t(9))}); }, 380, {10, 12}},
        // A data row height the grid cannot take fails the new rows' height, after the insertion.
        FailingChange{"AddWhoseRowHeightFails",
                      [](auto& t) {
                          t.put(dispid::AllowAddNew, {Variant::fromBool(true)});
                          t.internals().m_RowHeight = 1e10f; // a height the grid cannot hold
                      },
                      [](auto& t) { t.call(dispid::Add, {Variant(int32_t(3)), Variant(int32_t(2))}); }, 6, {14, 15}},
        // Default sizes the grid refuses fail the emptying of the fixed cell, after the grid shrank.
        FailingChange{"ClearWhoseSizesFail", [](auto& t) { t.internals().m_DefaultColWidth = -100; },
                      [](auto& t) { t.call(dispid::Clear); }, 380, {0, 1}},
        // A value that is no truth value fails the load part-way, after the old rows went: the
        // grid keeps the two records read whole, not the third half written nor a blank fourth,
        // and the cursor stays on the last row painted.
        FailingChange{"DataSourceWhoseLoadFails", [](auto&) {},
                      [](auto& t) { t.load(QStringLiteral("select * from bad")); }, 13, {2, 3}},
        // A column model shorter than the data columns (as a refused re-creation leaves it)
        // fails the build part-way through its header loop, after the cells were emptied.
        FailingChange{"BuildGridColumnsWhoseColumnModelFails", [](auto& t) { t.internals().m_ColDataTypes.resize(2); },
                      [](auto& t) { t.call(dispid::BuildGridColumns); }, 9, {0, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace datatest
