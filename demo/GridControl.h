#pragma once
// One HalvernGrid sited on a demo form: created by ProgID through the class registry, its
// stored "Font" read as the form loads, called only by member id, its events delivered to
// handlers that run under reportFailures. A failed call raises a RuntimeError that names the
// member (Object doesn't support this property or method, 438, for a member the control lacks).
#include "control/shell/HalvernGridIds.h"
#include "platform/automation/EventSink.h"
#include "platform/automation/Font.h"
#include "platform/automation/Variant.h"
#include "platform/forms/ControlSite.h"
#include <QString>
#include <functional>
#include <memory>

class QWidget;

struct GridPlacement {
    double left = 0, top = 0, width = 0, height = 0; // twips within the parent
};

class GridControl {
public:
    GridControl(QWidget* parent, const GridPlacement& placement, const automation::ComPtr<automation::Font>& storedFont,
                const automation::ComPtr<automation::Font>& ambientFont);
    ~GridControl();
    GridControl(const GridControl&) = delete;
    GridControl& operator=(const GridControl&) = delete;

    // The handler of one event; arguments by reference are answered with args[i].assign(value).
    void on(automation::DispId eventId, std::function<void(automation::Args& args)> handler);

    automation::Variant get(automation::DispId id, automation::Args args = {});
    void put(automation::DispId id, automation::Args args);    // index arguments, then the value
    void putRef(automation::DispId id, automation::Args args); // set by reference
    automation::Variant call(automation::DispId id, automation::Args args = {});

    // The members both forms read and write most.
    int32_t Row();
    int32_t Col();
    QString TextMatrix(int32_t row, int32_t col);
    void setTextMatrix(int32_t row, int32_t col, const QString& text);

    forms::ControlSite& site() { return *site_; }
    automation::ComPtr<automation::Dispatch> dispatch() const { return site_->dispatch(); }

private:
    automation::Variant invoke(automation::DispId id, automation::InvokeKind kind, automation::Args& args);
    std::unique_ptr<forms::ControlSite> site_;
    automation::ComPtr<automation::EventSink> sink_;
};

// The columns of a grid, defined as the forms do: Cols first, then one definition per column.
// Every column of the demo's grids is visible, so the definition passes Hide as False.
struct ColumnSpec {
    QString name;
    HalvernGridCtl::FieldControlType type;
    QString setting;
    HalvernGridCtl::FieldControlAlign align;
    int32_t length;
    HalvernGridCtl::FieldAutoAdjustType adjust;
    bool useMask;
};
void defineColumns(GridControl& grid, const std::vector<ColumnSpec>& columns);
// ColWidth(k) = widths[k] for k = 0 .. widths.size() - 1.
void setColumnWidths(GridControl& grid, const std::vector<float>& widths);
