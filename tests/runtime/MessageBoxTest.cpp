/*
 * Tests the message box service with its handler swapped: a scoped recorder takes each request's
 * text, style and title, answers with a chosen button, and restores the earlier handler when
 * destroyed. Titles come from the set application title or else the program name.
 */
#include "QStringPrinter.h"
#include "platform/runtime/MessageBox.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace runtime;

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    // Clears the application title after each test so one test's title cannot reach another's
    // default-title check.
    void TearDown() override { setApplicationTitle({}); }
};

TEST_F(MessageBoxTest, RecorderKeepsEveryCallAndAnswersOk)
{
    ScopedMessageBoxRecorder recorder;
    setApplicationTitle("Tabloom");
    EXPECT_EQ(messageBox("Cannot connect", vbOKOnly), vbOK);
    EXPECT_EQ(messageBox("Critical error", vbCritical + vbOKOnly, "HalvernGridCtl"), vbOK);
    ASSERT_EQ(recorder.count(), 2u);
    EXPECT_EQ(recorder.calls()[0].text, "Cannot connect");
    EXPECT_EQ(recorder.calls()[0].style, 0);
    EXPECT_EQ(recorder.calls()[0].title, "Tabloom"); // no title: the application's
    EXPECT_EQ(recorder.calls()[1].style & kMsgBoxIconMask, vbCritical);
    EXPECT_EQ(recorder.calls()[1].title, "HalvernGridCtl");
}

TEST_F(MessageBoxTest, TitleDefaultsToTheProgramName)
{
    ScopedMessageBoxRecorder recorder;
    messageBox("x");
    EXPECT_FALSE(recorder.last().title.isEmpty());
    EXPECT_EQ(recorder.last().title, QCoreApplication::applicationName());
}

TEST_F(MessageBoxTest, RecordersNestAndRestoreThePreviousHandler)
{
    ScopedMessageBoxRecorder outer;
    {
        ScopedMessageBoxRecorder inner(vbNo);
        EXPECT_EQ(messageBox("Sure?", vbYesNo + vbQuestion), vbNo);
        EXPECT_EQ(inner.count(), 1u);
    }
    // The inner recorder alone saw the question; once it is gone the outer one receives the next
    // call, so it counts just one.
    messageBox("after");
    ASSERT_EQ(outer.count(), 1u);
    EXPECT_EQ(outer.last().text, "after");
}

TEST_F(MessageBoxTest, HandlerMayBeReplacedDirectly)
{
    int seen = 0;
    MessageBoxHandler previous = setMessageBoxHandler([&seen](const MessageBoxRequest& r) {
        seen = r.style;
        return int32_t(vbRetry);
    });
    EXPECT_EQ(messageBox("disk", vbRetryCancel + vbExclamation), vbRetry);
    EXPECT_EQ(seen, vbRetryCancel + vbExclamation);
    // Restores the handler returned by the swap so later tests keep the earlier behaviour.
    setMessageBoxHandler(std::move(previous));
}

TEST(MessageBoxStyle, DefaultButton)
{
    EXPECT_EQ(defaultButtonOf(vbOKOnly), vbOK);
    EXPECT_EQ(defaultButtonOf(vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(defaultButtonOf(vbYesNoCancel + vbDefaultButton3), vbCancel);
    // With only two buttons, asking for the third default falls back to the first button, OK.
    EXPECT_EQ(defaultButtonOf(vbOKCancel + vbDefaultButton3), vbOK); // no third button
}

} // namespace
