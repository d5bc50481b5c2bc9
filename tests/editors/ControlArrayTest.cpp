// Loading and unloading control-array elements, and the errors of misuse.
#include "platform/runtime/RuntimeError.h"
#include "support/RaisedError.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/ControlArray.h"
#include <QWidget>
#include <gtest/gtest.h>

using namespace editors;

namespace {

// Each element comes from the factory passed to the array, including element 0, which exists
// before any load. The factory captions every button "..." and stores the requested index in its
// tag, so a test can tell which index built which element.
class ControlArrayTest : public ::testing::Test {
protected:
    ControlArrayTest()
        : buttons([this](int16_t index) {
              auto button = std::make_unique<CommandButton>(&form);
              button->setCaption(QStringLiteral("..."));
              button->setTag(QString::number(index));
              return button;
          })
    {
    }
    // The form is declared before the array because the factory runs while the array is being
    // constructed, and it needs the form as the parent.
    QWidget form;
    ControlArray<CommandButton> buttons;
};

TEST_F(ControlArrayTest, LoadedElementsAreHiddenCopiesVisitedInOrder)
{
    // Element 0 is made visible so that the hidden state checked below cannot have been inherited
    // from it.
    buttons[0].setVisible(true);
    buttons.load(3);
    // Loaded out of order: count becomes 3 and ubound becomes 3, the highest index present, not
    // the count.
    buttons.load(1);
    EXPECT_EQ(buttons.count(), 3);
    EXPECT_EQ(buttons.ubound(), 3);
    EXPECT_FALSE(buttons.at(3).visible());
    EXPECT_EQ(buttons.at(3).caption(), QStringLiteral("..."));
    QStringList order;
    buttons.each([&](int index, CommandButton& b) { order << QString::number(index) + b.tag(); });
    // Each entry is the index followed by the tag. "33" shows that visiting follows index order
    // and not load order, and that index 3's button was built with index 3.
    EXPECT_EQ(order, (QStringList{QStringLiteral("00"), QStringLiteral("11"), QStringLiteral("33")}));
    buttons.unload(3);
    // Ubound falls back to the highest remaining index, 1, not to 2.
    EXPECT_EQ(buttons.ubound(), 1);
    EXPECT_FALSE(buttons.exists(3));
}

TEST_F(ControlArrayTest, MisuseIsARunTimeError)
{
    buttons.load(2);
    const struct {
        const char* what;
        std::function<void()> call;
        int32_t error;
    } cases[] = {
        {"load existing", [&] { buttons.load(2); }, runtime::errControlArrayElementExists},
        {"load element 0", [&] { buttons.load(0); }, runtime::errControlArrayElementExists},
        {"load negative", [&] { buttons.load(-1); }, runtime::errControlArrayElementMissing},
        {"read missing", [&] { buttons.at(1); }, runtime::errControlArrayElementMissing},
        {"unload missing", [&] { buttons.unload(5); }, runtime::errControlArrayElementMissing},
        {"unload first", [&] { buttons.unload(0); }, errCantUnloadDesignTimeControl},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.what;
    // None of the refused calls changed the array, which still holds elements 0 and 2.
    EXPECT_EQ(buttons.count(), 2);
}

TEST_F(ControlArrayTest, AnElementCannotBeUnloadedFromItsOwnEvent)
{
    buttons.load(1);
    int32_t error = 0;
    // The error is taken inside the handler, while the Click event for element 1 is still running.
    buttons[1].events.Click = [&] { error = errorOf([&] { buttons.unload(1); }); };
    buttons[1].click();
    EXPECT_EQ(error, errUnableToUnloadInContext);
    EXPECT_TRUE(buttons.exists(1));
    // Once the event has returned, the same unload succeeds.
    EXPECT_NO_THROW(buttons.unload(1));
}

} // namespace
