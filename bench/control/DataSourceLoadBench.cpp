// Loading a 100,000-row staff table into the grid through DataSource, beside the two
// yardsticks: the bare SQLite scan of the same query, and a QTableWidget filled from it.
#include "StaffTable.h"
#include "control/shell/HalvernGridIds.h"
#include "control/shell/Registration.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/automation/Variant.h"
#include "platform/forms/ControlSite.h"
#include "platform/forms/Form.h"
#include "platform/forms/PropertyBag.h"

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

using automation::Args;
using automation::InvokeKind;
using automation::Variant;
namespace d = HalvernGridCtl::dispid;

constexpr int kRows = 100000;
constexpr int kFields = 10;

const StaffTable& table()
{
    static const StaffTable t(kRows);
    return t;
}

Variant call(automation::Dispatch& grid, automation::DispId id, InvokeKind kind, Args args = {})
{
    Variant result;
    automation::ExceptionInfo exception;
    if (automation::failed(grid.invoke(id, kind, args, &result, &exception)))
        throw std::runtime_error(exception.description.toStdString());
    return result;
}

// A grid sited on a form and set up with the demo's ten columns, as a host does it.
class HostedGrid {
public:
    HostedGrid()
    {
        form_.setSizeTwips(12000, 8000);
        site_ = std::make_unique<forms::ControlSite>(&form_, QString::fromLatin1(HalvernGridCtl::kProgId),
                                                     forms::SiteOptions{0, 0, 12000, 8000, &bag_, {}});
        automation::Dispatch& g = grid();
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
            call(g, d::CreateColumnDataType, InvokeKind::PropertyPut,
                 {Variant(int32_t(i + 1)), Variant(c.name), Variant(c.type), Variant(c.setting), Variant::fromBool(false),
                  Variant(c.align), Variant(c.length), Variant(c.adjust), Variant::fromBool(c.mask)});
        }
        call(g, d::RowHeight, InvokeKind::Method, {Variant(290.0f), Variant::fromBool(true), Variant::fromBool(true)});
        call(g, d::BuildGridColumns, InvokeKind::Method);
    }

    automation::Dispatch& grid() { return *site_->dispatch(); }

    void load()
    {
        auto connection = ado::Connection::create();
        connection->setConnectionString(table().connectionString());
        connection->setMode(ado::adModeReadWrite);
        connection->open();
        auto recordset = ado::Recordset::create();
        recordset->open(QString::fromLatin1(StaffTable::kQuery), connection.get(), ado::adOpenDynamic,
                        ado::adLockOptimistic, ado::adCmdText);
        Variant rs(static_cast<automation::Dispatch*>(recordset.get()));
        Variant cnn(static_cast<automation::Dispatch*>(connection.get()));
        call(grid(), d::DataSource, InvokeKind::PropertyPutRef, {Variant::byRef(rs), Variant::byRef(cnn)});
        recordset->close();
        connection->close();
    }

private:
    forms::Form form_;
    forms::PropertyBag bag_;
    std::unique_ptr<forms::ControlSite> site_;
};

// Steps the query once, reading every column's text, and calls row for each row.
template <typename Row>
void scan(Row row)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(table().path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the benchmark database");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, StaffTable::kQuery, -1, &statement, nullptr);
    for (int r = 0; sqlite3_step(statement) == SQLITE_ROW; ++r)
        row(statement, r);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void BM_BareSqliteScan(benchmark::State& state)
{
    table();
    for (auto _ : state) {
        int64_t bytes = 0;
        scan([&](sqlite3_stmt* s, int) {
            for (int c = 0; c < kFields; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
                bytes += sqlite3_column_bytes(s, c);
            }
        });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DataSourceLoad(benchmark::State& state)
{
    table();
    HostedGrid host;
    for (auto _ : state)
        host.load();
    state.SetItemsProcessed(state.iterations() * kRows);
    if (call(host.grid(), d::Rows, InvokeKind::PropertyGet).toLong() != kRows + 1)
        state.SkipWithError("the grid did not receive every row");
}

// The floor the data layer sets: the two walks a load makes (count, then read every value).
void BM_RecordsetTwoWalks(benchmark::State& state)
{
    table();
    for (auto _ : state) {
        auto connection = ado::Connection::create();
        connection->setConnectionString(table().connectionString());
        connection->open();
        auto recordset = ado::Recordset::create();
        recordset->open(QString::fromLatin1(StaffTable::kQuery), connection.get());
        int count = 0;
        for (recordset->moveFirst(); !recordset->eof(); recordset->moveNext())
            ++count;
        const auto fields = recordset->fields();
        std::vector<automation::ComPtr<ado::Field>> columns;
        for (int c = 0; c < kFields; ++c)
            columns.push_back(fields->item(c));
        for (recordset->moveFirst(); !recordset->eof(); recordset->moveNext())
            for (const auto& field : columns)
                benchmark::DoNotOptimize(field->value());
        benchmark::DoNotOptimize(count);
        recordset->close();
        connection->close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_QTableWidgetFill(benchmark::State& state)
{
    table();
    for (auto _ : state) {
        QTableWidget widget(kRows, kFields);
        scan([&](sqlite3_stmt* s, int r) {
            for (int c = 0; c < kFields; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                widget.setItem(r, c, new QTableWidgetItem(QString::fromUtf8(text, sqlite3_column_bytes(s, c))));
            }
        });
        benchmark::DoNotOptimize(widget.item(kRows - 1, 0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_BareSqliteScan)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RecordsetTwoWalks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DataSourceLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QTableWidgetFill)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The control registers into a registry of its own, never the user's.
    QTemporaryDir registry;
    qputenv("HALVERNGRID_REGISTRY", registry.filePath(QStringLiteral("registry.json")).toLocal8Bit());
    QApplication app(argc, argv);
    if (automation::failed(DllRegisterServer()))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
