// The date picker's value range, its change events, the drop-down calendar's events and the
// callback fields of a custom format.
#include "ActiveWindowFixture.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/DatePicker.h"
#include "platform/runtime/Dates.h"

using namespace editors;

namespace {

// Builds the picker inside the fixture's active window and records each event name in the order it
// fires.
class DatePickerTest : public ActiveWindowFixture {
protected:
    void SetUp() override
    {
        ActiveWindowFixture::SetUp();
        picker = std::make_unique<DatePicker>(window.get());
        picker->events.Change = [this] { log << QStringLiteral("Change"); };
        picker->events.Click = [this] { log << QStringLiteral("Click"); };
        picker->events.DropDown = [this] { log << QStringLiteral("DropDown"); };
        picker->events.CloseUp = [this] { log << QStringLiteral("CloseUp"); };
    }
    // The picker is destroyed while the window it was given as parent still exists.
    void TearDown() override { picker.reset(); }

    std::unique_ptr<DatePicker> picker;
    QStringList log;
};

TEST_F(DatePickerTest, ValueChangesRaiseChangeAndOutOfRangeIsRefused)
{
    const double march5 = runtime::fromYmdHms(2021, 3, 5);
    picker->setFormatKind(DatePicker::Custom);
    picker->setCustomFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setValue(march5);
    // Setting the same value again adds nothing to the log.
    picker->setValue(march5);
    EXPECT_EQ(log, QStringList{QStringLiteral("Change")});
    EXPECT_EQ(picker->displayText(), QStringLiteral("05/03/2021"));
    picker->setValue(QStringLiteral("2021-03-06"));
    // A string value is also accepted. "2021-03-06" is one day after march5, and a whole day is
    // 1.0 in this date representation.
    EXPECT_EQ(picker->value(), march5 + 1);

    // One past either bound, and NaN, must each throw errInvalidPropertyValue. ADD_FAILURE is
    // reached only if the set did not throw.
    for (double bad : {DatePicker::kMinDate - 1, DatePicker::kMaxDate + 1, std::nan("")}) {
        try {
            picker->setValue(bad);
            ADD_FAILURE() << "expected 380 for " << bad;
        } catch (const runtime::RuntimeError& e) {
            EXPECT_EQ(e.number(), runtime::errInvalidPropertyValue);
        }
    }
    // The bounds themselves are inclusive.
    EXPECT_NO_THROW(picker->setValue(DatePicker::kMinDate));
    EXPECT_NO_THROW(picker->setValue(DatePicker::kMaxDate));
    EXPECT_EQ(picker->value(), DatePicker::kMaxDate);
}

TEST_F(DatePickerTest, UpAndDownStepTheCurrentField)
{
    picker->setFormatKind(DatePicker::Custom);
    picker->setCustomFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setValue(runtime::fromYmdHms(2021, 1, 31));
    placed(*picker).setFocus();
    // Up on day 31 of January gives 1 February, so the step carries into the month instead of
    // wrapping within January.
    QTest::keyClick(picker->widget(), Qt::Key_Up); // day
    EXPECT_EQ(picker->displayText(), QStringLiteral("01/02/2021"));
    // Right moves the current field to the month. Down from February to January keeps day 01.
    QTest::keyClick(picker->widget(), Qt::Key_Right);
    QTest::keyClick(picker->widget(), Qt::Key_Down); // month
    EXPECT_EQ(picker->displayText(), QStringLiteral("01/01/2021"));
    QTest::keyClick(picker->widget(), Qt::Key_Right);
    QTest::keyClick(picker->widget(), Qt::Key_Up); // year
    EXPECT_EQ(picker->displayText(), QStringLiteral("01/01/2022"));
}

TEST_F(DatePickerTest, CalendarDropsDownAndClosesUpWithItsEvents)
{
    // The value holds a noon time, which checks below that picking a date keeps the time of day.
    picker->setValue(runtime::fromYmdHms(2021, 3, 5, 12, 0, 0));
    log.clear();
    placed(*picker).setFocus();
    QTest::keyClick(picker->widget(), Qt::Key_F4);
    EXPECT_TRUE(picker->isDroppedDown());
    // Picking closes the calendar. The log shows the order DropDown, Change, Click, CloseUp.
    picker->pickFromCalendar(runtime::fromYmdHms(2021, 3, 9));
    EXPECT_FALSE(picker->isDroppedDown());
    EXPECT_EQ(picker->value(), runtime::fromYmdHms(2021, 3, 9, 12, 0, 0)); // time of day kept
    EXPECT_EQ(log, (QStringList{QStringLiteral("DropDown"), QStringLiteral("Change"), QStringLiteral("Click"),
                                QStringLiteral("CloseUp")}));
    picker->closeUp();
    // Closing an already closed calendar fires no second CloseUp.
    EXPECT_EQ(log.size(), 4);
}

TEST_F(DatePickerTest, CallbackFieldsAskTheirTextAndTakeTheirKeys)
{
    QStringList asked;
    // The handler is asked with the callback field's text and supplies the displayed text. Its
    // write to field does not last: the last call is still asked for "XXX".
    picker->events.Format = [&](QString& field, QString& formatted) {
        asked << field;
        field = QStringLiteral("dropped");
        formatted = QStringLiteral("week");
    };
    std::vector<std::tuple<int16_t, int16_t, QString>> keysSeen;
    picker->events.CallbackKeyDown = [&](int16_t key, int16_t shift, const QString& field, double& date) {
        // Shift+Up also delivers the Shift key press, which is skipped here so that only Up and B
        // are recorded.
        if (key >= 16 && key <= 18)
            return; // the Shift key itself
        keysSeen.emplace_back(key, shift, field);
        // Key 38 is the Up key seen below. The date is passed by reference, so adding 7 moves the
        // value one week.
        if (key == 38)
            date += 7;
    };
    const double start = runtime::fromYmdHms(2021, 3, 5);
    picker->setValue(start);
    picker->setFormatKind(DatePicker::Custom);
    picker->setCustomFormat(QStringLiteral("dd/MM XXX"));
    EXPECT_EQ(picker->displayText(), QStringLiteral("05/03 week"));
    EXPECT_EQ(asked.last(), QStringLiteral("XXX"));

    placed(*picker).setFocus();
    // Field 2 is the third field, "XXX", counting from 0 over dd, MM and XXX.
    picker->setCurrentField(2);
    log.clear();
    QTest::keyClick(picker->widget(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(picker->widget(), Qt::Key_B);
    // Up arrives with shift 1 for the Shift modifier. B reaches the handler as well but leaves the
    // date unchanged.
    ASSERT_EQ(keysSeen.size(), 2u);
    EXPECT_EQ(keysSeen[0], std::make_tuple(int16_t(38), int16_t(1), QStringLiteral("XXX")));
    EXPECT_EQ(std::get<0>(keysSeen[1]), int16_t('B'));
    EXPECT_EQ(picker->value(), start + 7);
    // The week step done by the callback raises exactly one Change.
    EXPECT_EQ(log, QStringList{QStringLiteral("Change")});
    EXPECT_EQ(picker->displayText(), QStringLiteral("12/03 week"));
}

} // namespace
