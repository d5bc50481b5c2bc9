#pragma once
// What the control benchmarks share: staff tables of a few sizes, a grid hosted on a shown
// form and set up with the demo's ten columns, the bare SQLite scan, and timing helpers.
#include "StaffTable.h"
#include "control/HalvernGrid.h"
#include "platform/automation/Variant.h"
#include "platform/forms/ControlSite.h"
#include "platform/forms/Form.h"
#include "platform/forms/PropertyBag.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>

namespace bench {

constexpr int kFields = 10;

// The staff table of that many rows, made once per process.
const StaffTable& staffTable(int rows);

automation::Variant call(automation::Dispatch& grid, automation::DispId id, automation::InvokeKind kind,
                         automation::Args args = {});

class HostedGrid {
public:
    HostedGrid();
    automation::Dispatch& grid() { return *site_->dispatch(); }
    HalvernGridCtl::HalvernGrid& object();
    // DataSource with the whole table, through the dispatch interface as a host calls it.
    // The connection and the recordset are opened first; the answer is the seconds the
    // DataSource call itself took, and lastOpenSeconds() those of the opening (the
    // provider's check that the file is whole reads all of it).
    double load(const StaffTable& table);
    double lastOpenSeconds() const { return openSeconds_; }

private:
    forms::Form form_;
    forms::PropertyBag bag_;
    std::unique_ptr<forms::ControlSite> site_;
    double openSeconds_ = 0;
};

// Steps the table's query once and calls row(statement, index) for every row.
void scan(const StaffTable& table, const std::function<void(sqlite3_stmt*, int)>& row);

// Seconds that f takes.
template <class F>
double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Heap bytes in use (mallinfo2), for bytes per cell.
size_t heapInUse();

} // namespace bench
