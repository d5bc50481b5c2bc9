/*
 * Defines a test control that is both an automation object (dispatch, connection points and a
 * probe interface) and a forms user control, so a forms host can drive it while a test inspects
 * it. Each hosting event the host calls appends one line to a single log, which the probe
 * interface hands to the test together with the host object and the caption. Caption and Ping
 * reach the control through getIdOfName and then invoke. Ping raises its event through the one
 * event source that findConnectionPoint hands out.
 */
#pragma once
// A test control: records every hosting event it receives, holds two line edits so focus can
// move inside it, persists "Caption" and "Font", and raises one event ("Pinged", id 1) when
// its method "Ping" (id 2) is called. Header-only so the test library and the tests share it.
#include "platform/automation/ComObject.h"
#include "platform/automation/DispatchTable.h"
#include "platform/automation/Events.h"
#include "platform/forms/UserControl.h"
#include <QLineEdit>
#include <QStringList>

namespace testing_forms {

inline const automation::Guid kRecordingClassId =
    automation::Guid::fromString("{5C3E1F0A-7B2D-4E8A-9C11-2F6D8B4A0E31}");
// The only interface id findConnectionPoint accepts, and the id the event source is built with, so
// a sink must ask for exactly this one.
inline const automation::Guid kRecordingEventsIid =
    automation::Guid::fromString("{5C3E1F0A-7B2D-4E8A-9C11-2F6D8B4A0E32}");
inline const QString kRecordingProgId = QStringLiteral("FormsTest.RecordingControl");

// What a test reads back from a control it created by ProgID.
class RecordingProbe : public automation::Unknown {
public:
    inline static const automation::Guid kIid =
        automation::Guid::fromString("{5C3E1F0A-7B2D-4E8A-9C11-2F6D8B4A0E33}");
    virtual QStringList& log() = 0;
    virtual forms::UserControl& host() = 0;
    virtual QString caption() const = 0;
};

class RecordingControl final
    : public automation::ComObject<automation::Dispatch, automation::ConnectionPointContainer, RecordingProbe>,
      public forms::UserControl {
public:
    // kPinged shares the value 1 with kCaption without clashing, since kPinged is only passed to
    // the event source and is never compared in invoke.
    static constexpr automation::DispId kCaption = 1, kPing = 2, kPinged = 1;

    // The cast picks the Dispatch base out of the several interface bases to give UserControl.
    // Both line edits are parented to the widget surface() returns, and they sit 30 pixels apart
    // so a test can move focus from one to the other.
    RecordingControl() : forms::UserControl(static_cast<automation::Dispatch*>(this))
    {
        first = new QLineEdit(surface());
        second = new QLineEdit(surface());
        first->setGeometry(0, 0, 50, 20);
        second->setGeometry(0, 30, 50, 20);
    }

    QLineEdit* first;
    QLineEdit* second;
    QString caption_ = QStringLiteral("untitled");

    // RecordingProbe
    QStringList& log() override { return log_; }
    // The probe's forms side is this same object, seen through its UserControl base.
    forms::UserControl& host() override { return *this; }
    QString caption() const override { return caption_; }

    // Dispatch
    automation::HResult getIdOfName(const QString& name, automation::DispId& id) override
    {
        // Names other than Caption and Ping give kDispIdUnknown and kUnknownName. id is written in
        // every case.
        id = name == u"Caption" ? kCaption : name == u"Ping" ? kPing : automation::kDispIdUnknown;
        return id == automation::kDispIdUnknown ? automation::status::kUnknownName : automation::status::kOk;
    }
    automation::HResult invoke(automation::DispId id, automation::InvokeKind kind, automation::Args& args,
                               automation::Variant* result, automation::ExceptionInfo*) override
    {
        // Each branch needs the matching invoke kind. A get with no result pointer, or a put with
        // other than one argument, falls through to kMemberNotFound.
        if (id == kCaption && kind == automation::InvokeKind::PropertyGet && result) {
            *result = automation::Variant(caption_);
            return automation::status::kOk;
        }
        if (id == kCaption && kind == automation::InvokeKind::PropertyPut && args.size() == 1) {
            caption_ = args[0].toString();
            // Reported only after the new value is stored, so anything that reacts to the change
            // reads the new caption.
            PropertyChanged(QStringLiteral("Caption"));
            return automation::status::kOk;
        }
        if (id == kPing && kind == automation::InvokeKind::Method) {
            // The event's one argument is the caption as it stands when Ping is called.
            automation::Args eventArgs{automation::Variant(caption_)};
            events_->raise(kPinged, eventArgs);
            return automation::status::kOk;
        }
        return automation::status::kMemberNotFound;
    }

    // ConnectionPointContainer
    automation::HResult findConnectionPoint(const automation::Guid& iid, automation::ConnectionPoint** point) override
    {
        *point = nullptr;
        // For any other interface id the call fails and leaves point null.
        if (!(iid == kRecordingEventsIid))
            return automation::status::kNoInterface;
        *point = events_.get();
        // This added reference belongs to the caller; events_ keeps its own.
        events_->addRef();
        return automation::status::kOk;
    }

protected:
    // Interface requests that reach queryOther are answered by the UserControl side with whatever
    // controlObjectFor returns for iid.
    void* queryOther(const automation::Guid& iid) override { return controlObjectFor(iid); }

    void UserControl_Initialize() override { log_ << QStringLiteral("Initialize"); }
    void UserControl_Resize() override
    {
        // Logs the scale size in the form "Resize WxH", so a test can check the size the host
        // gave.
        log_ << QStringLiteral("Resize %1x%2").arg(ScaleWidth()).arg(ScaleHeight());
    }
    void UserControl_ReadProperties(const forms::PropertyBag& bag) override
    {
        log_ << QStringLiteral("ReadProperties");
        // A missing Caption reads back as "untitled", the same default that WriteProperties
        // passes, so the two stay in step.
        caption_ = bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("untitled")).toString();
        // A missing Font falls back to the ambient font.
        setFont(bag.readFont(QStringLiteral("Font"), AmbientFont()));
    }
    void UserControl_WriteProperties(forms::PropertyBag& bag) override
    {
        log_ << QStringLiteral("WriteProperties");
        bag.WriteProperty(QStringLiteral("Caption"), caption_, QStringLiteral("untitled"));
        // The font goes into the bag as a Variant that wraps its Dispatch pointer, with the
        // ambient font given as the default.
        bag.WriteProperty(QStringLiteral("Font"), automation::Variant(static_cast<automation::Dispatch*>(Font().get())),
                          automation::Variant(static_cast<automation::Dispatch*>(AmbientFont().get())));
    }
    void UserControl_ExitFocus() override { log_ << QStringLiteral("ExitFocus"); }
    void UserControl_Terminate() override { log_ << QStringLiteral("Terminate"); }

private:
    // Every hosting event lands here in order of arrival. Tests read and clear it through log().
    QStringList log_;
    // Made once, together with the control. Ping and every connection point handed out use this
    // same source.
    automation::ComPtr<automation::EventSource> events_ = automation::makeObject<automation::EventSource>(kRecordingEventsIid);
};

} // namespace testing_forms
