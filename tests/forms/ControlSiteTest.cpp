/*
 * Sites the recording control on a form through ControlSite and checks the order of its lifecycle
 * calls (Initialize, ReadProperties, Resize, Terminate), its property load and save, its size
 * changes, and its event connections. SiteFixture points HALVERNGRID_REGISTRY at a file in a fresh
 * temporary directory and registers the control there before each test, and TearDown removes the
 * variable. Tests read the control's call log through a RecordingProbe queried from the site's
 * object, and they read its caption through the site's dispatch interface by name.
 */
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/EventSink.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/forms/ControlSite.h"
#include "platform/forms/Form.h"
#include "support/RecordingControl.h"
#include <QTemporaryDir>
#include "support/QtPrinters.h"
#include <gtest/gtest.h>

using automation::ComPtr;
using automation::Variant;
using forms::ControlSite;
using forms::PropertyBag;
using testing_forms::RecordingProbe;

// A private registry with the recording control registered, as its library would register it.
class SiteFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory must exist before its file path is used for the registry variable.
        ASSERT_TRUE(dir.isValid());
        qputenv("HALVERNGRID_REGISTRY", dir.filePath("registry.json").toUtf8());
        automation::ClassEntry entry;
        entry.classId = testing_forms::kRecordingClassId;
        entry.name = "RecordingControl";
        entry.progId = testing_forms::kRecordingProgId;
        entry.libraryPath = HG_FORMS_TESTCONTROL_PATH;
        entry.control = true;
        automation::ClassRegistry().registerClass(entry);
        // The form's font is set so that the control's ambient font can later be compared with it.
        form.setFont(automation::Font::create("DejaVu Sans", 9.75));
    }
    void TearDown() override { qunsetenv("HALVERNGRID_REGISTRY"); }

    static ComPtr<RecordingProbe> probe(const ControlSite& site) { return site.object().query<RecordingProbe>(); }
    // Looks up the id for "Caption", then invokes a PropertyGet with no arguments; each step
    // expects kOk, and the result is returned as a string.
    static QString caption(const ControlSite& site)
    {
        automation::DispId id = 0;
        EXPECT_EQ(site.dispatch()->getIdOfName("Caption", id), automation::status::kOk);
        automation::Args none;
        Variant result;
        EXPECT_EQ(site.dispatch()->invoke(id, automation::InvokeKind::PropertyGet, none, &result, nullptr),
                  automation::status::kOk);
        return result.toString();
    }

    QTemporaryDir dir;
    forms::Form form;
};

TEST_F(SiteFixture, StoredInstanceIsInitialisedThenReadThenSizedAtItsRectangle)
{
    PropertyBag stored;
    stored.WriteProperty("Caption", Variant("Stored"));
    forms::SiteOptions options;
    options.left = 120;
    options.top = 240;
    options.width = 7575;
    options.height = 3495;
    options.storedProperties = &stored;
    ControlSite site(&form, testing_forms::kRecordingProgId, options);

    // Stored properties are read between Initialize and the first Resize. The resize carries only
    // the width and height of the options, while left and top appear on the extender.
    EXPECT_EQ(probe(site)->log(), (QStringList{"Initialize", "ReadProperties", "Resize 7575x3495"}));
    EXPECT_EQ(caption(site), "Stored");
    EXPECT_EQ(site.extender().left(), 120);
    EXPECT_EQ(site.extender().top(), 240);
    EXPECT_EQ(site.extender().typeName(), "RecordingControl");
    EXPECT_EQ(site.control()->widget()->parentWidget(), &form);
    EXPECT_TRUE(site.extender().visible());
    EXPECT_TRUE(probe(site)->host().AmbientFont()->sameAs(*form.Font()));
}

TEST_F(SiteFixture, InstanceWithoutStoredPropertiesIsNeverReadAndTakesItsOwnInitialSize)
{
    ControlSite site(&form, testing_forms::kRecordingProgId);
    // With no stored bag, ReadProperties is never called. The control takes its own initial size
    // and keeps its default caption "untitled".
    EXPECT_EQ(probe(site)->log(), (QStringList{"Initialize", "Resize 5340x3945"}));
    EXPECT_EQ(caption(site), "untitled");
}

TEST_F(SiteFixture, ExtenderSizeChangesReachTheControl)
{
    ControlSite site(&form, testing_forms::kRecordingProgId);
    // Clearing the log drops the creation calls, so only the resizes below are counted.
    probe(site)->log().clear();
    site.extender().move(0, 0, 1500, 900);
    site.extender().setWidth(3000);
    site.extender().setLeft(600); // a move alone is no resize
    // Traced: move gives 1500x900, and setWidth keeps the height, giving 3000x900. setLeft adds no
    // entry.
    EXPECT_EQ(probe(site)->log(), (QStringList{"Resize 1500x900", "Resize 3000x900"}));
}

TEST_F(SiteFixture, SavedPropertiesLoadIntoANewInstanceThroughTheTextForm)
{
    QString text;
    {
        ControlSite site(&form, testing_forms::kRecordingProgId);
        std::vector<Variant> args{Variant("Saved")};
        automation::DispId id = 0;
        site.dispatch()->getIdOfName("Caption", id);
        ASSERT_EQ(site.dispatch()->invoke(id, automation::InvokeKind::PropertyPut, args, nullptr, nullptr),
                  automation::status::kOk);
        probe(site)->host().Font()->setSize(14);
        PropertyBag bag;
        site.save(bag);
        // Only the changed caption and font are expected in the bag, in this order.
        EXPECT_EQ(bag.names(), (QStringList{"Caption", "Font"}));
        text = bag.toText();
    }
    forms::SiteOptions options;
    const PropertyBag stored = PropertyBag::fromText(text);
    options.storedProperties = &stored;
    ControlSite again(&form, testing_forms::kRecordingProgId, options);
    EXPECT_EQ(caption(again), "Saved");
    EXPECT_DOUBLE_EQ(probe(again)->host().Font()->size(), 14);
}

TEST_F(SiteFixture, DestroyingTheSiteTerminatesAndReleasesTheControl)
{
    QPointer<QWidget> surface;
    ComPtr<RecordingProbe> kept;
    {
        ControlSite site(&form, testing_forms::kRecordingProgId);
        surface = site.control()->widget();
        kept = probe(site);
    }
    // Terminate is logged exactly once, as the last call, when the site goes. The widget survives
    // while the probe still holds a reference.
    EXPECT_EQ(kept->log().last(), "Terminate");
    EXPECT_EQ(kept->log().count("Terminate"), 1);
    EXPECT_TRUE(surface);
    kept.reset(); // the last reference: the control and its surface go
    EXPECT_FALSE(surface);
}

TEST_F(SiteFixture, EventSinkReceivesTheControlsEventsUntilDisconnected)
{
    ControlSite site(&form, testing_forms::kRecordingProgId);
    auto recorder = automation::makeObject<automation::EventRecorder>();
    // A successful connection returns a non-zero value.
    EXPECT_NE(site.connectEvents(testing_forms::kRecordingEventsIid, recorder), 0u);
    automation::Args none;
    site.dispatch()->invoke(testing_forms::RecordingControl::kPing, automation::InvokeKind::Method, none, nullptr, nullptr);
    ASSERT_EQ(recorder->events().size(), 1u);
    EXPECT_EQ(recorder->events()[0].id, testing_forms::RecordingControl::kPinged);
    // Ping raises Pinged with the current caption as its first argument.
    EXPECT_EQ(recorder->events()[0].args.at(0).toString(), "untitled");

    site.disconnectEvents();
    site.dispatch()->invoke(testing_forms::RecordingControl::kPing, automation::InvokeKind::Method, none, nullptr, nullptr);
    // After disconnecting, a further Ping reaches the recorder no more.
    EXPECT_EQ(recorder->events().size(), 1u);

    try {
        // An interface id the control does not raise events for must throw
        // errObjectDoesNotSupport.
        site.connectEvents(automation::Guid::fromString("{00000000-0000-0000-0000-0000000000AB}"), recorder);
        ADD_FAILURE() << "connected to events the control does not raise";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errObjectDoesNotSupport);
    }
}

TEST_F(SiteFixture, UnknownProgIdCannotBeSited)
{
    try {
        // A ProgID that is not in the registry makes the constructor throw errCantCreateObject.
        ControlSite site(&form, "FormsTest.NoSuchControl");
        ADD_FAILURE() << "sited a class that is not registered";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errCantCreateObject);
    }
}
