#pragma once
// A container's site for one control created by ProgID: creates it through the class registry,
// places it on a parent widget at a twips rectangle, gives it the ambient font, loads its stored
// property bag (or reads nothing), forwards size changes, and terminates and releases it when
// the site goes away. The host calls the control through dispatch().
#include "platform/automation/Com.h"
#include "platform/automation/Font.h"
#include "platform/forms/ContainedControl.h"
#include "platform/forms/ControlObject.h"
#include <QString>
#include <memory>

class QWidget;

namespace forms {

class PropertyBag;

struct SiteOptions {
    double left = 0, top = 0;
    double width = 0, height = 0;                        // 0 x 0: the control keeps its own initial size
    const PropertyBag* storedProperties = nullptr;       // nullptr: created without stored properties
    automation::ComPtr<automation::Font> ambientFont;    // empty: the parent widget's font
};

class ControlSite {
public:
    // Can't create object (429) when the ProgID is unknown or the object is not a control.
    ControlSite(QWidget* parent, const QString& progIdOrClassId, const SiteOptions& options = {});
    ~ControlSite(); // terminates, then releases the control
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;

    // The late-bound interface the host calls by member id (empty if the control has none).
    automation::ComPtr<automation::Dispatch> dispatch() const { return dispatch_; }
    automation::ComPtr<ControlObject> control() const { return control_; }
    automation::ComPtr<automation::Unknown> object() const { return object_; }

    // The extender: Left, Top, Width, Height, Visible, ... Size changes reach the control.
    ContainedControl& extender();

    // Saves the control's properties into bag (its write-properties handler).
    void save(PropertyBag& bag);

    // Connects sink to the control's events of eventIid (one sink per site; connecting again
    // replaces the earlier one). Object doesn't support this (438) when the control raises
    // no events of that interface. The site disconnects before it terminates the control.
    uint32_t connectEvents(const automation::Guid& eventIid, const automation::ComPtr<automation::Dispatch>& sink);
    void disconnectEvents();

private:
    class Extender;
    automation::ComPtr<automation::Unknown> object_;
    automation::ComPtr<ControlObject> control_;
    automation::ComPtr<automation::Dispatch> dispatch_;
    std::unique_ptr<Extender> extender_;
    automation::Guid eventIid_;
    uint32_t cookie_ = 0;
};

} // namespace forms
