/*
 * Creates a control by ProgID or class id, takes its ControlObject interface and its optional
 * Dispatch, and runs the container's call order: initialize, site, loadProperties when stored
 * properties are given, then a first extentChanged. The Extender wraps the control's widget and
 * calls extentChanged after each size write, so the control's resize handling runs whichever way
 * the size changed. The destructor disconnects the event sink, terminates the control, then
 * releases its references, the extender first. One event cookie is kept, so a second connection
 * replaces the first.
 */
#include "platform/forms/ControlSite.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Events.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/forms/PropertyBag.h"
#include <QWidget>

namespace forms {

using automation::ComPtr;

// The extender of a sited control: every size change is passed on to the control.
class ControlSite::Extender final : public ContainedControl {
public:
    Extender(QWidget* widget, ControlObject* control, QString typeName)
        : ContainedControl(widget), control_(control), typeName_(std::move(typeName))
    {
    }
    QString typeName() const override { return typeName_; }
    // setLeft and setTop are not overridden, so a position-only write does not notify the control,
    // while move notifies even when the size stays the same.
    void setWidth(double twips) override { ContainedControl::setWidth(twips); control_->extentChanged(); }
    void setHeight(double twips) override { ContainedControl::setHeight(twips); control_->extentChanged(); }
    void move(double left, double top, double width, double height) override
    {
        ContainedControl::move(left, top, width, height);
        control_->extentChanged();
    }

private:
    // A plain pointer: the site's control_ holds the reference, and the destructor resets the
    // extender before control_.
    ControlObject* control_; // the site keeps the reference
    QString typeName_;
};

namespace {

// "Library.Class" names its class by the last part; a class id names nothing shorter.
QString typeNameOf(const QString& progIdOrClassId)
{
    // "{...}" comes back whole; "MyLib.Gauge" gives "Gauge"; a name without a dot also comes back
    // whole.
    if (progIdOrClassId.startsWith(u'{'))
        return progIdOrClassId;
    return progIdOrClassId.section(u'.', -1);
}

} // namespace

ControlSite::ControlSite(QWidget* parent, const QString& progIdOrClassId, const SiteOptions& options)
{
    object_ = automation::createObject(progIdOrClassId);
    control_ = object_.query<ControlObject>();
    // An object that answers to ControlObject but has no widget is refused as well; this check
    // runs before the try, so no terminate follows.
    if (!control_ || !control_->widget())
        runtime::raiseError(runtime::errCantCreateObject,
                               QStringLiteral("ActiveX component can't create object: '%1' is not a control")
                                   .arg(progIdOrClassId));
    dispatch_ = object_.query<automation::Dispatch>();

    ComPtr<automation::Font> ambient = options.ambientFont;
    // The given font takes precedence over the parent's font; with neither, the control is sited
    // with an empty ambient font.
    if (!ambient && parent)
        ambient = automation::Font::fromQFont(parent->font());
    try {
        control_->initialize();
        control_->site(parent, ambient);
        if (options.storedProperties)
            control_->loadProperties(*options.storedProperties);
        // The extender is built after loadProperties, so stored properties are in place before the
        // site applies its position and size.
        extender_ = std::make_unique<Extender>(control_->widget(), control_.get(), typeNameOf(progIdOrClassId));
        extender_->setLeft(options.left);
        extender_->setTop(options.top);
        // Both sides must be positive: width 0 with height 100 sets only the position and keeps
        // the control's own size, which extentChanged then reports.
        if (options.width > 0 && options.height > 0)
            extender_->move(options.left, options.top, options.width, options.height);
        else
            control_->extentChanged(); // the control's own initial size
    } catch (...) {
        // Any failure from initialize on still ends in terminate before the exception goes on to
        // the caller.
        control_->terminate(); // a half-sited control still gets its last event
        throw;
    }
}

ControlSite::~ControlSite()
{
    // The sink is disconnected before terminate, so it hears no events from a terminating control.
    disconnectEvents();
    if (control_)
        control_->terminate();
    extender_.reset();
    dispatch_.reset();
    control_.reset();
    object_.reset();
}

ContainedControl& ControlSite::extender() { return *extender_; }

void ControlSite::save(PropertyBag& bag) { control_->saveProperties(bag); }

uint32_t ControlSite::connectEvents(const automation::Guid& eventIid, const ComPtr<automation::Dispatch>& sink)
{
    if (!sink)
        runtime::raiseError(runtime::errObjectNotSet);
    // The earlier sink is dropped first, so if the new connection fails the site is left with no
    // sink at all.
    disconnectEvents();
    const uint32_t cookie = automation::connectEvents(object_.get(), eventIid, sink.get());
    // A cookie of 0 means the connection failed; cookie_ uses the same value to mean that nothing
    // is connected.
    if (cookie == 0)
        runtime::raiseError(runtime::errObjectDoesNotSupport,
                               QStringLiteral("The control raises no events of %1").arg(eventIid.toString()));
    eventIid_ = eventIid;
    cookie_ = cookie;
    return cookie;
}

void ControlSite::disconnectEvents()
{
    if (cookie_ == 0)
        return;
    automation::disconnectEvents(object_.get(), eventIid_, cookie_);
    cookie_ = 0;
}

} // namespace forms
