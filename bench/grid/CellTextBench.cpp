// Writing and reading a million cell texts: the cell grid beside a QTableWidget with the same
// texts. Reports time per cell and heap bytes per cell (mallinfo2 deltas) as counters.
#include "platform/grid/CellGrid.h"
#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <cstdlib>
#include <vector>

namespace {

// 100,000 rows by 10 columns makes kCells 1,000,000. The grids get one extra row and column, and
// the loops start at 1, so row 0 and column 0 stay empty.
constexpr int32_t kDataRows = 100'000;
constexpr int32_t kDataCols = 10;
constexpr int64_t kCells = int64_t{kDataRows} * kDataCols;

const std::vector<QString>& sampleTexts()
{
    // Built once, on the first call: 997 texts such as "Item 0" and "Item 15838" (i = 2), which
    // textFor cycles through.
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        for (int i = 0; i < 997; ++i)
            t.push_back(QStringLiteral("Item %1").arg(i * 7919));
        return t;
    }();
    return texts;
}

// A private copy, so each cell owns its text as a real program's cells would.
QString textFor(int64_t cell)
{
    // Cell 1000 takes sample 3, since 1000 % 997 = 3.
    const QString& sample = sampleTexts()[static_cast<size_t>(cell % 997)];
    return QString(sample.constData(), sample.size());
}

size_t heapInUse()
{
    // Bytes malloc currently has handed out; the difference across one iteration is what the
    // filled grid holds.
    return mallinfo2().uordblks;
}

void report(benchmark::State& state, size_t bytes)
{
    // The rate flag turns kCells per iteration into cells per second, and kInvert flips that into
    // seconds per cell.
    state.counters["time_per_cell"] =
        benchmark::Counter(static_cast<double>(kCells), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_cell"] = static_cast<double>(bytes) / static_cast<double>(kCells);
}

void BM_CellGridTextMatrix(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        // Building the empty grid and taking the heap baseline stay out of the timing; only the
        // fill and read loops are timed.
        state.PauseTiming();
        const size_t before = heapInUse();
        auto grid = std::make_unique<grid::CellGrid>();
        grid->setRows(kDataRows + 1);
        grid->setCols(kDataCols + 1);
        state.ResumeTiming();
        int64_t cell = 0;
        for (int32_t r = 1; r <= kDataRows; ++r)
            for (int32_t c = 1; c <= kDataCols; ++c)
                grid->setTextMatrix(r, c, textFor(cell++));
        int64_t length = 0;
        for (int32_t r = 1; r <= kDataRows; ++r)
            for (int32_t c = 1; c <= kDataCols; ++c)
                length += grid->textMatrix(r, c).size();
        // Uses the summed lengths so the read loop cannot be optimised away.
        benchmark::DoNotOptimize(length);
        state.PauseTiming();
        // Measured before reset, so the count covers the filled grid; report gets the last
        // iteration's value.
        bytes = heapInUse() - before;
        grid.reset();
        state.ResumeTiming();
    }
    report(state, bytes);
}

void BM_QTableWidgetItems(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = heapInUse();
        auto table = std::make_unique<QTableWidget>(kDataRows + 1, kDataCols + 1);
        state.ResumeTiming();
        int64_t cell = 0;
        for (int32_t r = 1; r <= kDataRows; ++r)
            for (int32_t c = 1; c <= kDataCols; ++c)
                table->setItem(r, c, new QTableWidgetItem(textFor(cell++)));
        int64_t length = 0;
        for (int32_t r = 1; r <= kDataRows; ++r)
            for (int32_t c = 1; c <= kDataCols; ++c)
                length += table->item(r, c)->text().size();
        benchmark::DoNotOptimize(length);
        state.PauseTiming();
        bytes = heapInUse() - before;
        table.reset();
        state.ResumeTiming();
    }
    report(state, bytes);
}

// Each benchmark runs 3 iterations, repeated 3 times.
BENCHMARK(BM_CellGridTextMatrix)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_QTableWidgetItems)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen lets QApplication start without a display; a platform already set is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The QApplication has to exist before any QTableWidget is built.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line flags end the run with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
