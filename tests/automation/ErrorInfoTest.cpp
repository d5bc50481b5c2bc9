// How a failure crosses an early-bound call: its status, the thread's error information, and
// the way back into a RuntimeError for a caller that reports failures as exceptions.
#include "platform/automation/ErrorInfo.h"
#include "platform/runtime/RuntimeError.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace automation;

TEST(ErrorInfoTest, StatusOfAnErrorNumberAndBack)
{
    struct Case {
        int32_t number;
        HResult status;
        int32_t back;
    };
    const Case cases[] = {
        {runtime::errSubscriptOutOfRange, HResult(0x800A0009), runtime::errSubscriptOutOfRange},
        {0xFFFF, HResult(0x800AFFFF), 0xFFFF},
        {int32_t(0x80004005), int32_t(0x80004005), int32_t(0x80004005)}, // already a status
        {0, status::kFail, int32_t(status::kFail)},                      // no number: a plain failure
        {0x10000, status::kFail, int32_t(status::kFail)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(errorStatus(c.number), c.status);
        EXPECT_TRUE(failed(errorStatus(c.number)));
        EXPECT_EQ(errorNumberOf(c.status), c.back);
    }
}

TEST(ErrorInfoTest, AGuardedCallLeavesItsFailureOnceAndASuccessLeavesNone)
{
    const HResult hr = callGuarded([] { throw runtime::RuntimeError(380, QStringLiteral("Bad"), {}, QStringLiteral("h.chm"), 7); },
                                   QStringLiteral("Lib"));
    EXPECT_EQ(hr, HResult(0x800A017C));
    const std::optional<ExceptionInfo> info = takeErrorInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->number, 380);
    EXPECT_EQ(info->description, QStringLiteral("Bad"));
    EXPECT_EQ(info->source, QStringLiteral("Lib")); // the default source fills an empty one
    EXPECT_EQ(info->helpFile, QStringLiteral("h.chm"));
    EXPECT_EQ(info->helpContext, 7);
    EXPECT_FALSE(takeErrorInfo().has_value());

    setErrorInfo({5, QStringLiteral("stale"), {}, {}, 0});
    EXPECT_EQ(callGuarded([] {}, QStringLiteral("Lib")), status::kOk);
    EXPECT_FALSE(takeErrorInfo().has_value());

    // A foreign exception is a failure too, never an escape.
    EXPECT_TRUE(failed(callGuarded([] { throw std::runtime_error("boom"); }, {})));
    EXPECT_EQ(takeErrorInfo()->number, 440);
}

TEST(ErrorInfoTest, RaiseOnFailureRethrowsTheDetailsOrTheStatusAlone)
{
    setErrorInfo({91, QStringLiteral("Not set"), QStringLiteral("Src"), {}, 0});
    try {
        raiseOnFailure(errorStatus(91));
        FAIL() << "no failure raised";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), 91);
        EXPECT_EQ(e.description(), QStringLiteral("Not set"));
        EXPECT_EQ(e.source(), QStringLiteral("Src"));
    }
    try {
        raiseOnFailure(errorStatus(13)); // no information left: the number the status carries
        FAIL() << "no failure raised";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_NO_THROW(raiseOnFailure(status::kOk));
}

TEST(ErrorInfoTest, EachThreadHasItsOwnErrorInformation)
{
    setErrorInfo({6, QStringLiteral("Overflow"), {}, {}, 0});
    bool otherSawNone = false;
    std::thread([&] { otherSawNone = !takeErrorInfo().has_value(); }).join();
    EXPECT_TRUE(otherSawNone);
    EXPECT_EQ(takeErrorInfo()->number, 6);
}
