// Loading a staff table through DataSource, each beside its yardstick measured in the same
// iteration: the bare SQLite scan that reads every column as text into strings, and a
// QTableWidget filled from that scan. Counters give the yardstick's time and the ratio.
#include "BenchHost.h"

#include <QTableWidget>

#include <vector>

namespace {

using namespace bench;

// Every column of every row as text, into one string per cell.
double scanIntoStrings(const StaffTable& table)
{
    std::vector<QString> cells(static_cast<size_t>(table.rows()) * kFields);
    return seconds([&] {
        scan(table, [&](sqlite3_stmt* s, int r) {
            for (int c = 0; c < kFields; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                cells[static_cast<size_t>(r) * kFields + c] = QString::fromUtf8(text, sqlite3_column_bytes(s, c));
            }
        });
    });
}

double fillTableWidget(const StaffTable& table, QTableWidget& widget)
{
    return seconds([&] {
        scan(table, [&](sqlite3_stmt* s, int r) {
            for (int c = 0; c < kFields; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                widget.setItem(r, c, new QTableWidgetItem(QString::fromUtf8(text, sqlite3_column_bytes(s, c))));
            }
        });
    });
}

// DataSource against the scan into strings; linear when ns/row holds from 10k to 1M rows.
void BM_DataSourceLoad(benchmark::State& state)
{
    const StaffTable& table = staffTable(int(state.range(0)));
    HostedGrid host;
    double loaded = 0, scanned = 0, opened = 0;
    for (auto _ : state) {
        scanned += scanIntoStrings(table);
        const double t = host.load(table);
        loaded += t;
        opened += host.lastOpenSeconds();
        state.SetIterationTime(t);
    }
    state.counters["scan_ms"] = benchmark::Counter(scanned * 1e3 / double(state.iterations()));
    state.counters["open_ms"] = benchmark::Counter(opened * 1e3 / double(state.iterations()));
    state.counters["ratio_to_scan"] = benchmark::Counter(loaded / scanned);
    state.counters["ns_per_row"] = benchmark::Counter(loaded * 1e9 / double(state.iterations()) / table.rows());
}

// DataSource against a QTableWidget filled with the same rows.
void BM_DataSourceLoadVsTableWidget(benchmark::State& state)
{
    const StaffTable& table = staffTable(int(state.range(0)));
    HostedGrid host;
    double loaded = 0, filled = 0;
    for (auto _ : state) {
        {
            QTableWidget widget(table.rows(), kFields);
            filled += fillTableWidget(table, widget);
        }
        const double t = host.load(table);
        loaded += t;
        state.SetIterationTime(t);
    }
    state.counters["tablewidget_ms"] = benchmark::Counter(filled * 1e3 / double(state.iterations()));
    state.counters["ratio_to_tablewidget"] = benchmark::Counter(loaded / filled);
}

// Heap bytes per cell that stay after a load, beside those of the filled QTableWidget.
void BM_MemoryPerCell(benchmark::State& state)
{
    const StaffTable& table = staffTable(int(state.range(0)));
    const double cells = double(table.rows()) * kFields;
    double grid = 0, widget = 0;
    for (auto _ : state) {
        {
            HostedGrid host;
            const size_t before = heapInUse();
            state.SetIterationTime(host.load(table));
            grid = double(heapInUse() - before) / cells;
        }
        {
            const size_t before = heapInUse();
            QTableWidget w(table.rows(), kFields);
            fillTableWidget(table, w);
            widget = double(heapInUse() - before) / cells;
        }
    }
    state.counters["grid_bytes_per_cell"] = benchmark::Counter(grid);
    state.counters["tablewidget_bytes_per_cell"] = benchmark::Counter(widget);
}

BENCHMARK(BM_DataSourceLoad)->Arg(10000)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSourceLoad)->Arg(100000)->Iterations(2)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSourceLoad)->Arg(1000000)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSourceLoadVsTableWidget)->Arg(100000)->Iterations(2)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerCell)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
