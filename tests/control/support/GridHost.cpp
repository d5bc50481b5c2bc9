/*
 * Implements the test host for the grid. HostedGrid sites the control on a form by ProgID through
 * ControlSite, rejects any object that is not the grid class, and connects an EventRecorder to the
 * event interface so fired events are kept. Member calls go through the site's dispatch interface;
 * get, put, putRef and call wrap invoke and report a failure as a test failure with the
 * exception's description. GridHostTest registers the library into a temporary registry and
 * creates the grid on an 800 by 600 form in SetUp, and TearDown releases everything in roughly
 * reverse order.
 */
#include "tests/control/support/GridHost.h"
#include "control/shell/TypeLibrary.h"
#include "platform/automation/ServerLibrary.h"
#include "platform/grid/CellGrid.h"
#include <QApplication>
#include <QDir>
#include <QTest>

namespace hosttest {

using automation::InvokeKind;

HostedGrid::HostedGrid(QWidget* form, const forms::SiteOptions& options)
{
    site_ = std::make_unique<forms::ControlSite>(form, QString::fromLatin1(HalvernGridCtl::kProgId), options);
    // dynamic_cast yields null when the site's object is of another class, which the constructor
    // turns into an exception.
    object_ = dynamic_cast<HalvernGridCtl::HalvernGrid*>(site_->object().get());
    if (!object_)
        throw std::runtime_error("the created object is no HalvernGrid");
    recorder_ = automation::makeObject<automation::EventRecorder>(&HalvernGridCtl::gridEvents());
    site_->connectEvents(HalvernGridCtl::eventInterfaceId(), automation::ComPtr<automation::Dispatch>(recorder_.get()));
}

HostedGrid::~HostedGrid() = default;

automation::HResult HostedGrid::invoke(DispId id, InvokeKind kind, Args& args, Variant* result)
{
    // Cleared first so lastException never reports an earlier call's failure.
    exception_ = {};
    return site_->dispatch()->invoke(id, kind, args, result, &exception_);
}

Variant HostedGrid::succeed(DispId id, InvokeKind kind, Args& args)
{
    Variant result;
    const automation::HResult hr = invoke(id, kind, args, &result);
    // The result is still returned after a failure, so the caller gets whatever invoke left in it.
    if (automation::failed(hr))
        ADD_FAILURE() << "member " << std::hex << id << " failed with " << hr << ": "
                      << exception_.description.toStdString();
    return result;
}

Variant HostedGrid::get(DispId id, Args args) { return succeed(id, InvokeKind::PropertyGet, args); }
void HostedGrid::put(DispId id, Args args) { succeed(id, InvokeKind::PropertyPut, args); }
void HostedGrid::putRef(DispId id, Args args) { succeed(id, InvokeKind::PropertyPutRef, args); }
Variant HostedGrid::call(DispId id, Args args) { return succeed(id, InvokeKind::Method, args); }

DispId HostedGrid::idOf(const QString& name)
{
    DispId id = automation::kDispIdUnknown;
    // The status is ignored; id starts as kDispIdUnknown so callers can test for that value.
    site_->dispatch()->getIdOfName(name, id);
    return id;
}

void defineColumns(HostedGrid& grid, const std::vector<ColumnSpec>& columns)
{
    // Cols counts one leading column before the defined ones, so three specs set Cols to 4 and
    // column numbering starts at 1.
    grid.put(HalvernGridCtl::dispid::Cols, {Variant(int32_t(columns.size() + 1))});
    int32_t col = 1;
    for (const ColumnSpec& c : columns) {
        const QString name = c.name.isEmpty() ? QStringLiteral("Col%1").arg(col) : c.name;
        grid.put(HalvernGridCtl::dispid::CreateColumnDataType,
                 {Variant(col), Variant(name), Variant(c.type), Variant(c.setting), Variant::fromBool(c.hidden),
                  Variant(c.align), Variant(c.length), Variant(c.autoAdjust), Variant::fromBool(c.useMask)});
        ++col;
    }
}

void GridHostTest::SetUp()
{
    registryDir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(registryDir->isValid());
    // Set before registerServer so the registration goes into this directory's file.
    qputenv("HALVERNGRID_REGISTRY", QDir(registryDir->path()).filePath(QStringLiteral("registry.json")).toLocal8Bit());
    ASSERT_EQ(automation::registerServer(QStringLiteral(HG_CONTROL_LIBRARY)), automation::status::kOk);
    boxes = std::make_unique<runtime::ScopedMessageBoxRecorder>();
    form = std::make_unique<QWidget>();
    form->resize(800, 600);
    grid = createGrid();
}

void GridHostTest::TearDown()
{
    // Grid before form, so the site is torn down while its parent widget still exists; the
    // variable is cleared before the directory holding its file is deleted.
    grid.reset();
    form.reset();
    boxes.reset();
    qunsetenv("HALVERNGRID_REGISTRY");
    registryDir.reset();
}

std::unique_ptr<HostedGrid> GridHostTest::createGrid(const forms::SiteOptions& options)
{
    return std::make_unique<HostedGrid>(form.get(), options);
}

std::unique_ptr<HostedGrid> GridHostTest::createStoredGrid(forms::PropertyBag& stored, double width, double height)
{
    forms::SiteOptions options;
    options.width = width;
    options.height = height;
    options.storedProperties = &stored;
    return createGrid(options);
}

void GridHostTest::activateForm()
{
    form->show();
    QApplication::setActiveWindow(form.get());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void GridHostTest::buildColumns(const std::vector<ColumnSpec>& columns)
{
    defineColumns(*grid, columns);
    grid->call(HalvernGridCtl::dispid::BuildGridColumns);
}

void GridHostTest::buildTextColumns(int count, int32_t autoAdjust)
{
    // Every column takes the ColumnSpec defaults except autoAdjust, so each is an unnamed text
    // column, named Col1, Col2 and so on.
    buildColumns(std::vector<ColumnSpec>(size_t(count), ColumnSpec{.autoAdjust = autoAdjust}));
}

void GridHostTest::giveRows(int32_t dataRows)
{
    // One extra row for the header: giveRows(5) sets 6 rows in both the cell grid and the
    // control's m_Rows, keeping the two in step.
    cells().setRows(dataRows + 1);
    g().m_Rows = dataRows + 1;
}

} // namespace hosttest
