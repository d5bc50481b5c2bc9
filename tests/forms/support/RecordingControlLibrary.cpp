// A loadable library serving the recording test control, as a control library would.
#include "support/RecordingControl.h"

namespace {

class Factory final : public automation::ComObject<automation::ClassFactory> {
public:
    automation::HResult createInstance(automation::Unknown* outer, const automation::Guid& iid, void** object) override
    {
        // Aggregation is refused, so only standalone controls are created.
        if (outer)
            return automation::status::kNoAggregation;
        auto control = automation::makeObject<testing_forms::RecordingControl>();
        return control->queryInterface(iid, object);
    }
    // Does nothing and always succeeds.
    automation::HResult lockServer(bool) override { return automation::status::kOk; }
};

} // namespace

extern "C" __attribute__((visibility("default"))) automation::HResult
DllGetClassObject(const automation::Guid& classId, const automation::Guid& iid, void** out)
{
    // Only the recording control's class id is served. A new factory is made for each request and
    // handed out as the requested interface.
    if (!(classId == testing_forms::kRecordingClassId))
        return automation::status::kClassNotAvailable;
    auto factory = automation::makeObject<Factory>();
    return factory->queryInterface(iid, out);
}
