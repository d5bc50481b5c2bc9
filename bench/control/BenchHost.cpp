/*
 * Implements the shared benchmark host. A grid control sits on a shown form, and its ten columns
 * are defined through the dispatch interface. A load opens a connection and recordset, hands both
 * to the grid's DataSource and closes them. Thread-CPU timers and /proc readers measure time and
 * memory. Before any benchmark runs, main registers the control into a registry file under a
 * temporary folder, and each HostedGrid site creates the control from its ProgId.
 */
#include "BenchHost.h"
#include "control/shell/HalvernGridIds.h"
#include "control/shell/Registration.h"
#include "platform/automation/EventSink.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <malloc.h>
#include <time.h>

#include <cstring>
#include <map>
#include <stdexcept>

namespace bench {

using automation::Args;
using automation::InvokeKind;
using automation::Variant;
namespace d = HalvernGridCtl::dispid;

const StaffTable& staffTable(int rows)
{
    // Keyed by row count, so each size's database is generated once per process; the unique_ptr
    // keeps each table at a fixed address for the returned reference.
    static std::map<int, std::unique_ptr<StaffTable>> tables;
    auto& table = tables[rows];
    if (!table)
        table = std::make_unique<StaffTable>(rows);
    return *table;
}

Variant call(automation::Dispatch& grid, automation::DispId id, InvokeKind kind, Args args)
{
    Variant result;
    automation::ExceptionInfo exception;
    // A failed invoke becomes an exception carrying the control's description, so a benchmark
    // stops rather than timing a call that did nothing.
    if (automation::failed(grid.invoke(id, kind, args, &result, &exception)))
        throw std::runtime_error(exception.description.toStdString());
    return result;
}

HostedGrid::HostedGrid(bool listening)
{
    form_.setSizeTwips(12000, 8000);
    // The site covers the whole 12000 x 8000 twip form.
    site_ = std::make_unique<forms::ControlSite>(&form_, QString::fromLatin1(HalvernGridCtl::kProgId),
                                                 forms::SiteOptions{0, 0, 12000, 8000, &bag_, {}});
    if (listening) {
        const auto sink = automation::makeObject<automation::EventSink>([](automation::DispId, Args&) {});
        sink_ = automation::ComPtr<automation::Dispatch>(sink.get());
        site_->connectEvents(HalvernGridCtl::eventInterfaceId(), sink_);
    }
    form_.Show();
    for (int i = 0; i < 5; ++i) // the window is exposed, so that a repaint paints
        QCoreApplication::processEvents();
    automation::Dispatch& g = grid();
    // Eleven columns, as the data columns below are numbered 1 to 10, leaving column 0 outside
    // them.
    call(g, d::Cols, InvokeKind::PropertyPut, {Variant(int32_t(11))});
    struct Column { const char* name; int32_t type; const char* setting; int32_t align; int32_t length; int32_t adjust; bool mask; };
    using namespace HalvernGridCtl;
    const Column columns[kFields] = {
        {"ID", fcCommandButton, "ID Search", fcCenter, 0, faContent, false},
        {"Name", fcTextBox, "", fcLeft, 0, faContent, false},
        {"Date of birth", fcDatePicker, "", fcLeft, 0, faHeader, false},
        {"HKID No", fcMaskedEditBox, "&&&&&&&(&)", fcRight, 11, faContent, true},
        {"Department ID", fcComboBox, "MainBranch|HK Branch|KLN Branch|NT Branch", fcLeft, 0, faContent, false},
        {"Grade", fcListBox, "Senior|General|Jounior", fcLeft, 0, faContent, false},
        {"MPF Exempted", fcCheckBox, "", fcCenter, 0, faHeader, false},
        {"Employment Remark", fcRichTextBox, "", fcLeft, 255, faHeader, false},
        {"Create Date", fcNil, "", fcLeft, 0, faNil, false},
        {"Telephone No", fcTextBox, "", fcRight, 30, faContent, false},
    };
    for (int i = 0; i < kFields; ++i) {
        const Column& c = columns[i];
        // Nine positional arguments per column; the number is i + 1, so ID is column 1 and
        // Telephone No column 10, and the fifth argument is false for every column.
        call(g, d::CreateColumnDataType, InvokeKind::PropertyPut,
             {Variant(int32_t(i + 1)), Variant(c.name), Variant(c.type), Variant(c.setting), Variant::fromBool(false),
              Variant(c.align), Variant(c.length), Variant(c.adjust), Variant::fromBool(c.mask)});
    }
    call(g, d::RowHeight, InvokeKind::Method, {Variant(290.0f), Variant::fromBool(true), Variant::fromBool(true)});
    // Called last, once all ten definitions and the row height are set.
    call(g, d::BuildGridColumns, InvokeKind::Method);
}

HalvernGridCtl::HalvernGrid& HostedGrid::object()
{
    // Casts to the concrete control class so benchmarks can call its methods directly instead of
    // through dispatch.
    return *dynamic_cast<HalvernGridCtl::HalvernGrid*>(site_->object().get());
}

HostedGrid::LoadTimes HostedGrid::load(const StaffTable& table, ResidentMemory* loaded)
{
    LoadTimes times;
    auto connection = ado::Connection::create();
    auto recordset = ado::Recordset::create();
    // Each step is timed on its own in thread CPU seconds; the memory snapshot falls between the
    // DataSource and close timings, so reading /proc counts in neither.
    times.open = seconds([&] { openAsHost(table, *connection, *recordset); });
    Variant rs(static_cast<automation::Dispatch*>(recordset.get()));
    Variant cnn(static_cast<automation::Dispatch*>(connection.get()));
    times.dataSource = seconds(
        [&] { call(grid(), d::DataSource, InvokeKind::PropertyPutRef, {Variant::byRef(rs), Variant::byRef(cnn)}); });
    if (loaded)
        *loaded = residentMemory();
    times.close = seconds([&] {
        recordset->close();
        connection->close();
    });
    // Checked after the close: the grid must hold one row more than the table, e.g. 10001 for
    // 10000 rows.
    if (call(grid(), d::Rows, InvokeKind::PropertyGet).toLong() != table.rows() + 1)
        throw std::runtime_error("the grid did not receive every row");
    return times;
}

void openAsHost(const StaffTable& table, ado::Connection& connection, ado::Recordset& recordset)
{
    connection.setConnectionString(table.connectionString());
    connection.setMode(ado::adModeReadWrite);
    connection.setConnectionTimeout(30);
    connection.open();
    // A text query over the connection opened above, so connection.open() must come first.
    recordset.open(QString::fromLatin1(StaffTable::kQuery), &connection, ado::adOpenDynamic, ado::adLockOptimistic,
                   ado::adCmdText);
}

double threadSeconds()
{
    timespec now{};
    // Counts only CPU time used by this thread; tv_sec 2 and tv_nsec 500000000 give 2.5.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// glibc's bytes in allocated chunks; memory freed but kept by malloc is excluded, so the
// difference of two readings is what stayed allocated.
size_t heapInUse() { return mallinfo2().uordblks; }

ResidentMemory residentMemory()
{
    ResidentMemory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    // If the file cannot be read, every field stays zero.
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    const std::pair<const char*, double*> fields[] = {
        {"RssAnon:", &memory.anonymous}, {"RssFile:", &memory.file}, {"VmRSS:", &memory.total}, {"VmHWM:", &memory.peak}};
    for (const QByteArray& line : status.readAll().split('\n'))
        for (const auto& [name, value] : fields)
            if (line.startsWith(name))
                *value = line.mid(qsizetype(strlen(name))).trimmed().split(' ').value(0).toDouble() / 1024; // kB
    return memory;
}

void resetPeakResident()
{
    // If clear_refs cannot be opened, the peak is left as it was and later readings include
    // earlier peaks.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // the peak resident size back to the current one
}

} // namespace bench

int main(int argc, char** argv)
{
    // Offscreen unless the caller chose a platform, so the shown form needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The control registers into a registry of its own, never the user's.
    QTemporaryDir registry;
    // Set before QApplication and DllRegisterServer, so registration writes into this file.
    qputenv("HALVERNGRID_REGISTRY", registry.filePath(QStringLiteral("registry.json")).toLocal8Bit());
    QApplication app(argc, argv);
    // A failed registration ends the run with exit code 1 before any benchmark.
    if (automation::failed(DllRegisterServer()))
        return 1;
    // Takes the benchmark flags from argc/argv after QApplication has read Qt's.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
