// Column operations, repainting, row operations and TextMatrix on loaded grids. A column operation
// reads every cell of its column (the searched text is in no cell), so time per cell is
// time / rows. The repaint far from the current row is measured beside the repaint of a
// 100-row grid in the same iteration.
#include "BenchHost.h"
#include "platform/grid/CellGrid.h"
#include "tests/control/support/GridInternals.h"

#include <QAbstractScrollArea>

#include <vector>

namespace {

using namespace bench;
using namespace HalvernGridCtl;

constexpr int kLarge = 1000000;
constexpr int kMedium = 100000;

// One grid with the 1M-row table, kept for every benchmark of this file; Clear runs last.
HostedGrid& largeGrid()
{
    static HostedGrid* host = [] {
        auto* h = new HostedGrid;
        h->load(staffTable(kLarge));
        return h;
    }();
    return *host;
}

HostedGrid& mediumGrid()
{
    static HostedGrid* host = [] {
        auto* h = new HostedGrid;
        h->object().setAllowAddNew(automation::kTrue);
        h->load(staffTable(kMedium));
        return h;
    }();
    return *host;
}

// Reported as seconds per cell ("15n" is 15 ns).
void perCell(benchmark::State& state, int cells)
{
    state.counters["per_cell"] =
        benchmark::Counter(double(cells), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Columns of the staff table: 1 ID (numbers), 2 Name (texts), 3 Date of birth (dates).
enum { kIdCol = 1, kNameCol = 2, kDateCol = 3 };

void BM_SearchCol(benchmark::State& state)
{
    HalvernGrid& g = largeGrid().object();
    for (auto _ : state)
        benchmark::DoNotOptimize(g.SearchCol(kNameCol, QStringLiteral("Nobody at all")));
    perCell(state, kLarge);
}

void BM_Summation(benchmark::State& state)
{
    HalvernGrid& g = largeGrid().object();
    const int32_t col = int32_t(state.range(0));
    VBool success = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.Summation(col, success));
    perCell(state, kLarge);
}

void BM_Extreme(benchmark::State& state)
{
    HalvernGrid& g = largeGrid().object();
    const int32_t kind = int32_t(state.range(0));
    const bool largest = state.range(1) != 0;
    const int32_t col = kind == mtDate ? kDateCol : kIdCol;
    VBool success = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(largest ? g.Maximum(col, kind, success) : g.Minimum(col, kind, success));
    perCell(state, kLarge);
}

// The inner grid, which the repaint figures are about.
grid::CellGrid& cellsOf(HalvernGrid& g) { return *HalvernGridCtl::GridInternals(g).MSFlexGrid1; }

void repaint(HalvernGrid& g)
{
    auto* view = static_cast<QAbstractScrollArea*>(cellsOf(g).view());
    view->viewport()->repaint();
}

// The visible cells of the 1M-row grid with TopRow far below the current row, beside those of
// a 100-row grid at its top.
void BM_RepaintFarFromCurrentRow(benchmark::State& state)
{
    HalvernGrid& large = largeGrid().object();
    static HostedGrid* small = [] {
        auto* h = new HostedGrid;
        h->load(staffTable(100));
        return h;
    }();
    HalvernGrid& reference = small->object();
    cellsOf(large).setRow(1);
    cellsOf(large).setTopRow(int32_t(state.range(0)));
    double far = 0, near = 0;
    for (auto _ : state) {
        near += seconds([&] { repaint(reference); });
        const double t = seconds([&] { repaint(large); });
        far += t;
        state.SetIterationTime(t);
    }
    if (cellsOf(large).lastPaintStats().cellsPainted == 0)
        state.SkipWithError("nothing was painted");
    state.counters["rows100_us"] = benchmark::Counter(near * 1e6 / double(state.iterations()));
    state.counters["ratio_to_100_rows"] = benchmark::Counter(far / near);
}

void BM_Delete(benchmark::State& state)
{
    HalvernGrid& g = mediumGrid().object();
    for (auto _ : state)
        g.Delete(2);
}

// The first Add after a load of 100k rows into a newly hosted grid (the load outside the clock).
void BM_FirstAddAfterLoad(benchmark::State& state)
{
    const StaffTable& table = staffTable(kMedium);
    std::unique_ptr<HostedGrid> host;
    for (auto _ : state) {
        state.PauseTiming();
        host.reset();
        host = std::make_unique<HostedGrid>();
        HalvernGrid& g = host->object();
        g.setAllowAddNew(automation::kTrue);
        host->load(table);
        state.ResumeTiming();
        g.Add(50000, 1000);
    }
}

// Add once the grid has taken its first Add.
void BM_SteadyAdd(benchmark::State& state)
{
    HalvernGrid& g = mediumGrid().object();
    g.Add(50000, 1000);
    for (auto _ : state)
        g.Add(50000, 1000);
}

// A row operation on a loaded 100k-row grid whose host listens (a sink with handlers that do
// nothing), beside the same operation on a grid without a sink, in the same iteration.
template <class Operation>
void heardAgainstUnheard(benchmark::State& state, Operation operation)
{
    static HostedGrid* grids[2] = {};
    for (int listening = 0; listening < 2; ++listening)
        if (!grids[listening]) {
            grids[listening] = new HostedGrid(listening == 1);
            grids[listening]->object().setAllowAddNew(automation::kTrue);
            grids[listening]->load(staffTable(kMedium));
            operation(grids[listening]->object()); // the first after a load sizes the storage
        }
    double unheard = 0, heard = 0;
    for (auto _ : state) {
        unheard += seconds([&] { operation(grids[0]->object()); });
        const double t = seconds([&] { operation(grids[1]->object()); });
        heard += t;
        state.SetIterationTime(t);
    }
    const double n = double(state.iterations());
    state.counters["unheard_ms"] = benchmark::Counter(unheard * 1e3 / n);
    state.counters["heard_ms"] = benchmark::Counter(heard * 1e3 / n);
    state.counters["heard_to_unheard"] = benchmark::Counter(heard / unheard);
}

// Add(50000, 1000): the 51k rows from the insertion down are painted.
void BM_AddHeard(benchmark::State& state)
{
    heardAgainstUnheard(state, [](HalvernGrid& g) { g.Add(50000, 1000); });
}

// The host's TextMatrix on a loaded 100k x 10 grid: every cell written, then every cell read.
void BM_TextMatrixWriteRead(benchmark::State& state)
{
    HostedGrid host;
    HalvernGrid& g = host.object();
    host.load(staffTable(kMedium));
    std::vector<QString> samples;
    for (int i = 0; i < 997; ++i)
        samples.push_back(QStringLiteral("Item %1").arg(i * 7919));
    for (auto _ : state) {
        size_t next = 0;
        for (int32_t r = 1; r <= kMedium; ++r)
            for (int32_t c = 1; c <= kFields; ++c) {
                g.setTextMatrix(r, c, samples[next]);
                next = next + 1 == samples.size() ? 0 : next + 1;
            }
        int64_t length = 0;
        for (int32_t r = 1; r <= kMedium; ++r)
            for (int32_t c = 1; c <= kFields; ++c)
                length += g.TextMatrix(r, c).size();
        benchmark::DoNotOptimize(length);
    }
    perCell(state, kMedium * kFields);
}

void BM_Clear(benchmark::State& state)
{
    HalvernGrid& g = largeGrid().object();
    for (auto _ : state)
        g.Clear();
}

BENCHMARK(BM_SearchCol)->Repetitions(3)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summation)->ArgName("col")->Arg(kNameCol)->Arg(kIdCol)->Arg(kDateCol)->Repetitions(3)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Extreme)->ArgNames({"kind", "max"})->Args({mtNumeric, 0})->Args({mtNumeric, 1})->Args({mtDate, 0})->Args({mtDate, 1})
    ->Repetitions(3)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFarFromCurrentRow)->Arg(900000)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Delete)->Iterations(10)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstAddAfterLoad)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyAdd)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddHeard)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextMatrixWriteRead)->Iterations(2)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clear)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
