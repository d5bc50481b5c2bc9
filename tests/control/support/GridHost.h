#pragma once
// Hosts HalvernGrid the way a program does: a temporary class registry, the control library
// registered into it, the control created by ProgID and sited on a form, an event sink that
// records every event with its arguments, and a message-box recorder. Calls go by member id
// through the dispatch interface; internals() gives the control's state for step-by-step checks.
//
//   class MyTest : public hosttest::GridHostTest {};
//   TEST_F(MyTest, ...) { grid->put(dispid::Cols, {Variant(int32_t(3))}); ... grid->events().names() ... }
#include "control/HalvernGrid.h"
#include "tests/control/support/GridInternals.h"
#include "control/shell/HalvernGridIds.h"
#include "platform/automation/EventSink.h"
#include "platform/forms/ControlSite.h"
#include "platform/runtime/MessageBox.h"
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace hosttest {

using automation::Args;
using automation::DispId;
using automation::Variant;

class HostedGrid {
public:
    explicit HostedGrid(QWidget* form, const forms::SiteOptions& options = {});
    ~HostedGrid();

    // Calls that must succeed (a failed call is a test failure and answers Empty).
    Variant get(DispId id, Args args = {});
    void put(DispId id, Args args);    // index arguments, then the assigned value
    void putRef(DispId id, Args args); // set by reference
    Variant call(DispId id, Args args = {});
    // Any call; the status and, for kException, the failure.
    automation::HResult invoke(DispId id, automation::InvokeKind kind, Args& args, Variant* result = nullptr);
    const automation::ExceptionInfo& lastException() const { return exception_; }
    DispId idOf(const QString& name);

    HalvernGridCtl::HalvernGrid& object() const { return *object_; }
    HalvernGridCtl::GridInternals internals() const { return HalvernGridCtl::GridInternals(*object_); }
    automation::EventRecorder& events() const { return *recorder_; }
    forms::ControlSite& site() const { return *site_; }

private:
    Variant succeed(DispId id, automation::InvokeKind kind, Args& args);
    std::unique_ptr<forms::ControlSite> site_;
    automation::ComPtr<automation::EventRecorder> recorder_;
    HalvernGridCtl::HalvernGrid* object_ = nullptr;
    automation::ExceptionInfo exception_;
};

// The arguments of one CreateColumnDataType call, the column number aside.
struct ColumnSpec {
    QString name{}; // an unnamed column is named Col<n>
    int32_t type = HalvernGridCtl::fcTextBox;
    QString setting{};
    bool hidden = false;
    int32_t align = HalvernGridCtl::fcLeft;
    int32_t length = 0;
    int32_t autoAdjust = HalvernGridCtl::faNil;
    bool useMask = false;
};

// Cols, then one CreateColumnDataType per column from column 1; the build is left to the caller.
void defineColumns(HostedGrid& grid, const std::vector<ColumnSpec>& columns);

class GridHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A further grid on the same form (and thread).
    std::unique_ptr<HostedGrid> createGrid(const forms::SiteOptions& options = {});
    // A grid read from a stored property bag, as a form's grid is; 0 x 0 keeps the control's size.
    std::unique_ptr<HostedGrid> createStoredGrid(forms::PropertyBag& stored, double width = 0, double height = 0);

    // Shows the form and makes it the active window, so that focus moves for real.
    void activateForm();

    HalvernGridCtl::GridInternals g() const { return grid->internals(); }
    grid::CellGrid& cells() const { return *g().MSFlexGrid1; }

    // defineColumns on grid, then BuildGridColumns.
    void buildColumns(const std::vector<ColumnSpec>& columns);
    void buildTextColumns(int count, int32_t autoAdjust = HalvernGridCtl::faNil);
    // Data rows on the built grid, as a load or Add leaves them.
    void giveRows(int32_t dataRows);

    std::unique_ptr<QTemporaryDir> registryDir;
    std::unique_ptr<QWidget> form;
    std::unique_ptr<runtime::ScopedMessageBoxRecorder> boxes;
    std::unique_ptr<HostedGrid> grid;
};

} // namespace hosttest
