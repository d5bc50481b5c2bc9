#pragma once
// The interface a container queries on an object created by ProgID to host it as a control.
// The container calls, in this order: initialize, site (with the ambient font), then either
// loadProperties (a stored instance) or nothing at all (created at run time without stored
// properties), extentChanged after every size change, saveProperties on save, terminate
// before it lets go of the object.
#include "platform/automation/Com.h"
#include "platform/automation/Font.h"

class QWidget;

namespace forms {

class PropertyBag;

class ControlObject : public automation::Unknown {
public:
    static const automation::Guid kIid;

    virtual QWidget* widget() = 0;                 // the control's surface
    virtual void initialize() = 0;                 // once; later calls do nothing
    virtual void site(QWidget* parent, const automation::ComPtr<automation::Font>& ambientFont) = 0;
    virtual void loadProperties(const PropertyBag& bag) = 0;
    virtual void saveProperties(PropertyBag& bag) = 0;
    virtual void extentChanged() = 0;              // resize handler runs when the size changed
    virtual void terminate() = 0;                  // once; later calls do nothing
};

} // namespace forms
