// A host's load of a staff table (open the connection and the recordset, DataSource, close),
// each iteration beside two yardsticks measured in the same process and iteration, each
// doing its own open and close inside its clock:
//   - a bare SQLite scan reading every column's text into one QString per cell, appended
//     to per-column storage that grows as rows come (the grid learns the count only by
//     walking the recordset, so nothing is sized before the clock starts);
//   - QSqlQueryModel over the QSQLITE driver fetching every row.
// Each load goes into a newly hosted grid, as a user's first load after opening the form; the
// previous grid is destroyed outside the clock, as each yardstick's cells are freed outside its own. Counters: each side's milliseconds, the ratios of the load to each, the
// load's steps, ns per row, and above 100k rows the cost per row against that of 100k rows; all
// are processor time of this thread (see seconds()). The first load of each size in the
// process, made before either yardstick, gives the memory counters (MB resident, see
// residentMemory()): first_peak_mb over the whole load, first_private_mb and first_mapped_mb
// when DataSource returns (the connection still open), first_closed_mb after the close.
// They are those of a new process when one size runs alone (--benchmark_filter=BM_Load/1000000).
//
// Files of about a quarter GB, either side of 256 MiB (2.2M rows: 265 MB; 2.25M: 271 MB), run
// only with HG_BENCH_LARGE_FILES=1 in the environment, as each takes a few minutes; their
// files are made in a temporary folder.
//
// Run with scripts/run-bench.sh, which reports with and without glibc keeping freed memory
// in the process; the goals are read with it kept.
#include "BenchHost.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableWidget>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using namespace bench;

using ScannedCells = std::array<std::vector<QString>, kFields>;

double scanIntoStrings(const StaffTable& table, ScannedCells& cells)
{
    return seconds([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(table.path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark database");
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, StaffTable::kQuery, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < kFields; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                cells[size_t(c)].push_back(QString::fromUtf8(text, sqlite3_column_bytes(statement, c)));
            }
        sqlite3_finalize(statement);
        sqlite3_close(db);
    });
}

// The model is left holding the fetched rows, freed by the caller outside the clock.
double fetchQueryModel(const StaffTable& table, QSqlQueryModel& model)
{
    static const QString kConnection = QStringLiteral("bench");
    QSqlDatabase db = QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(table.path());
    int rows = 0;
    const double t = seconds([&] {
        if (!db.open())
            throw std::runtime_error("QSQLITE cannot open the benchmark database");
        model.setQuery(QString::fromLatin1(StaffTable::kQuery), db);
        while (model.canFetchMore())
            model.fetchMore();
        rows = model.rowCount();
        db.close();
    });
    if (rows != table.rows())
        throw std::runtime_error("QSqlQueryModel did not fetch every row");
    return t;
}

// The memory of the first load of a table size in this process.
struct FirstLoad {
    ResidentMemory loaded; // when DataSource returns
    ResidentMemory closed; // after the close, with the peak over the whole load
};

// Once per table size and process, untimed: the heap grows to the largest side's needs, so
// that while glibc keeps freed memory no side pays this machine's fresh pages for the rest.
// The grid's load comes first, so that its memory is that of a first load.
const FirstLoad& warmUp(const StaffTable& table)
{
    static std::map<int, FirstLoad> done;
    if (const auto found = done.find(table.rows()); found != done.end())
        return found->second;
    FirstLoad first;
    {
        HostedGrid host;
        resetPeakResident();
        host.load(table, &first.loaded);
        first.closed = residentMemory();
    }
    {
        ScannedCells cells;
        scanIntoStrings(table, cells);
    }
    if (QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        QSqlQueryModel model;
        fetchQueryModel(table, model);
    }
    return done[table.rows()] = first;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// ns per row of each 100k-row run in this process, for the 1M run's linearity figure.
std::vector<double>& perRowAt100k()
{
    static std::vector<double> values;
    return values;
}

void BM_Load(benchmark::State& state)
{
    const StaffTable& table = staffTable(int(state.range(0)));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        state.SkipWithError("the QSQLITE driver is not installed (libqt6sql6-sqlite)");
        return;
    }
    const FirstLoad& first = warmUp(table);
    std::unique_ptr<HostedGrid> host;
    HostedGrid::LoadTimes steps;
    double loaded = 0, scanned = 0, fetched = 0;
    for (auto _ : state) {
        {
            ScannedCells cells;
            scanned += scanIntoStrings(table, cells);
        }
        {
            QSqlQueryModel model;
            fetched += fetchQueryModel(table, model);
        }
        host.reset();
        host = std::make_unique<HostedGrid>();
        const HostedGrid::LoadTimes t = host->load(table);
        steps.open += t.open;
        steps.dataSource += t.dataSource;
        steps.close += t.close;
        loaded += t.total();
        state.SetIterationTime(t.total());
    }
    const double n = double(state.iterations());
    const double perRow = loaded * 1e9 / n / table.rows();
    auto ms = [n](double s) { return benchmark::Counter(s * 1e3 / n); };
    state.counters["scan_ms"] = ms(scanned);
    state.counters["qsqlmodel_ms"] = ms(fetched);
    state.counters["open_ms"] = ms(steps.open);
    state.counters["datasource_ms"] = ms(steps.dataSource);
    state.counters["close_ms"] = ms(steps.close);
    state.counters["ratio_to_scan"] = loaded / scanned;
    state.counters["ratio_to_qsqlmodel"] = loaded / fetched;
    state.counters["ns_per_row"] = perRow;
    if (table.rows() == 100000)
        perRowAt100k().push_back(perRow);
    else if (table.rows() > 100000 && !perRowAt100k().empty())
        state.counters["per_row_to_100k"] = perRow / median(perRowAt100k());
    state.counters["first_peak_mb"] = first.closed.peak;
    state.counters["first_private_mb"] = first.loaded.anonymous;
    state.counters["first_mapped_mb"] = first.loaded.file;
    state.counters["first_closed_mb"] = first.closed.total;
}

// A load heard by a host: a sink is connected whose handlers do nothing, so that the load
// raises each row's cell events to it. Each iteration makes the bare scan, the same load
// into a grid without a sink and the load heard, each into a newly hosted grid.
void BM_LoadHeard(benchmark::State& state)
{
    const StaffTable& table = staffTable(int(state.range(0)));
    warmUp(table);
    double scanned = 0, unheard = 0, heard = 0;
    for (auto _ : state) {
        {
            ScannedCells cells;
            scanned += scanIntoStrings(table, cells);
        }
        {
            HostedGrid host;
            unheard += host.load(table).total();
        }
        HostedGrid host(true);
        const double t = host.load(table).total();
        heard += t;
        state.SetIterationTime(t);
    }
    const double n = double(state.iterations());
    auto ms = [n](double s) { return benchmark::Counter(s * 1e3 / n); };
    state.counters["scan_ms"] = ms(scanned);
    state.counters["unheard_ms"] = ms(unheard);
    state.counters["heard_ms"] = ms(heard);
    state.counters["heard_to_scan"] = heard / scanned;
    state.counters["unheard_to_scan"] = unheard / scanned;
    state.counters["heard_to_unheard"] = heard / unheard;
}

// The data access a load makes, without the grid: open, the count walk (MoveNext to EOF),
// the walk that reads every field's stored value, close; beside the scan. Their sum against
// the scan is the least ratio_to_scan a load can reach.
void BM_RecordsetWalks(benchmark::State& state)
{
    const StaffTable& table = staffTable(int(state.range(0)));
    warmUp(table);
    double opened = 0, counted = 0, read = 0, closed = 0, scanned = 0;
    for (auto _ : state) {
        {
            ScannedCells cells;
            scanned += scanIntoStrings(table, cells);
        }
        const double before = opened + counted + read + closed;
        auto connection = ado::Connection::create();
        auto recordset = ado::Recordset::create();
        opened += seconds([&] { openAsHost(table, *connection, *recordset); });
        int rows = 0;
        counted += seconds([&] {
            for (recordset->moveFirst(); !recordset->eof(); recordset->moveNext())
                ++rows;
        });
        const auto fields = recordset->fields();
        std::vector<automation::ComPtr<ado::Field>> columns;
        for (int32_t c = 0; c < kFields; ++c)
            columns.push_back(fields->item(c));
        int64_t bytes = 0;
        read += seconds([&] {
            for (recordset->moveFirst(); !recordset->eof(); recordset->moveNext())
                for (const auto& field : columns)
                    bytes += field->storedValue().text.size();
        });
        benchmark::DoNotOptimize(bytes);
        closed += seconds([&] {
            recordset->close();
            connection->close();
        });
        if (rows != table.rows())
            throw std::runtime_error("the count walk missed rows");
        state.SetIterationTime(opened + counted + read + closed - before);
    }
    const double n = double(state.iterations());
    auto ms = [n](double s) { return benchmark::Counter(s * 1e3 / n); };
    state.counters["open_ms"] = ms(opened);
    state.counters["count_walk_ms"] = ms(counted);
    state.counters["read_walk_ms"] = ms(read);
    state.counters["scan_ms"] = ms(scanned);
    state.counters["ratio_to_scan"] = (opened + counted + read + closed) / scanned;
}

// Heap bytes per cell that stay after a load, beside those of a QTableWidget holding the
// same texts.
void BM_MemoryPerCell(benchmark::State& state)
{
    const StaffTable& table = staffTable(int(state.range(0)));
    const double cells = double(table.rows()) * kFields;
    double grid = 0, widget = 0;
    for (auto _ : state) {
        {
            HostedGrid host;
            const size_t before = heapInUse();
            state.SetIterationTime(host.load(table).total());
            grid = double(heapInUse() - before) / cells;
        }
        {
            ScannedCells texts;
            scanIntoStrings(table, texts);
            const size_t before = heapInUse();
            QTableWidget w(table.rows(), kFields);
            for (int c = 0; c < kFields; ++c)
                for (int r = 0; r < table.rows(); ++r)
                    w.setItem(r, c, new QTableWidgetItem(texts[size_t(c)][size_t(r)]));
            widget = double(heapInUse() - before) / cells;
        }
    }
    state.counters["grid_bytes_per_cell"] = grid;
    state.counters["tablewidget_bytes_per_cell"] = widget;
}

BENCHMARK(BM_Load)->Arg(10000)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(100000)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1000000)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
const bool kLargeFiles = [] {
    if (qEnvironmentVariableIsSet("HG_BENCH_LARGE_FILES"))
        benchmark::RegisterBenchmark("BM_Load", BM_Load)->Arg(2200000)->Arg(2250000)->Iterations(1)->Repetitions(3)
            ->UseManualTime()->Unit(benchmark::kMillisecond);
    return true;
}();
BENCHMARK(BM_LoadHeard)->Arg(10000)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHeard)->Arg(100000)->Iterations(3)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsetWalks)->Arg(100000)->Arg(1000000)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerCell)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
