#pragma once
// What the control benchmarks share: staff tables of a few sizes, a grid hosted on a shown
// form and set up with the demo's ten columns, and timing helpers.
#include "StaffTable.h"
#include "control/HalvernGrid.h"
#include "platform/automation/Variant.h"
#include "platform/forms/ControlSite.h"
#include "platform/forms/Form.h"
#include "platform/forms/PropertyBag.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace ado {
class Connection;
class Recordset;
} // namespace ado

namespace bench {

constexpr int kFields = 10;

// The staff table of that many rows, made once per process.
const StaffTable& staffTable(int rows);

automation::Variant call(automation::Dispatch& grid, automation::DispId id, automation::InvokeKind kind,
                         automation::Args args = {});

// The process's resident memory in MB (/proc/self/status): private (anonymous) pages, pages of
// files it maps (shared with the system's file cache, reclaimable), their sum, and the peak of
// that sum since the last resetPeakResident().
struct ResidentMemory {
    double anonymous = 0, file = 0, total = 0, peak = 0;
};
ResidentMemory residentMemory();
void resetPeakResident(); // to the current resident size

class HostedGrid {
public:
    // listening: a host's sink is connected to the control's events, its handlers doing nothing.
    explicit HostedGrid(bool listening = false);
    automation::Dispatch& grid() { return *site_->dispatch(); }
    HalvernGridCtl::HalvernGrid& object();
    // Seconds of each step of a load as a host makes it.
    struct LoadTimes {
        double open = 0;       // connection (with the provider's check of the file) and recordset
        double dataSource = 0; // the DataSource call, through the dispatch interface
        double close = 0;      // recordset and connection
        double total() const { return open + dataSource + close; }
    };
    // The whole table loaded as the demo's Load Data does: open, DataSource, close. When asked,
    // the memory in use after DataSource, before the close.
    LoadTimes load(const StaffTable& table, ResidentMemory* loaded = nullptr);

private:
    forms::Form form_;
    forms::PropertyBag bag_;
    std::unique_ptr<forms::ControlSite> site_;
    automation::ComPtr<automation::Dispatch> sink_;
};

// Processor seconds that f takes on this thread. The machines these run on are shared, and
// time spent waiting for a processor is no cost of the code measured; page faults and system
// calls made for f are counted.
// Opens the table's connection and recordset the way a host does before DataSource.
void openAsHost(const StaffTable& table, ado::Connection& connection, ado::Recordset& recordset);

double threadSeconds();
template <class F>
double seconds(F&& f)
{
    const double start = threadSeconds();
    f();
    return threadSeconds() - start;
}

// Heap bytes in use (mallinfo2), for bytes per cell.
size_t heapInUse();

} // namespace bench
