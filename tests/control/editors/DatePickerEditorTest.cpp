// DTPicker1: the chosen date reaches the cell in the date format and raises EditorChange;
// Enter and Esc write in that format too; the arrow keys are the picker's; its key, drop-down,
// close-up and callback events reach the host, with the host's answers going back.
#include "EditorGridFixture.h"
#include "platform/editors/DatePicker.h"
#include "platform/runtime/Dates.h"
#include <QApplication>
#include <QToolButton>

namespace editortest {
namespace {

// Fixture over the shared editor grid that exposes its date picker editor and builds the runtime's
// double date values.
class DatePickerEditorTest : public EditorGridTest {
protected:
    editors::DatePicker& picker() { return *g().DTPicker1; }
    // Takes only a year, month and day, so the values that setValue and the callbacks compare
    // carry no time part.
    static double date(int y, int m, int d) { return runtime::fromYmdHms(y, m, d); }
};

TEST_F(DatePickerEditorTest, AChosenDateIsWrittenInTheDateFormatAndRaisesEditorChange)
{
    // Entering clears the event log, so the list checked below holds only what setValue raised.
    enter(1, kDate, QStringLiteral("01/01/2000"));
    picker().setValue(date(2021, 3, 5));
    // The default format puts the day first: 5 March 2021 becomes "05/03/2021".
    EXPECT_EQ(cell(1, kDate), QStringLiteral("05/03/2021"));
    EXPECT_EQ(grid->events().names(), (std::vector<QString>{QStringLiteral("EditorChange")}));

    // A DateFormat put takes effect at the next change without re-entering the cell, so 6 March
    // 2021 reads "2021-03-06".
    grid->put(dispid::DateFormat, {Variant(QStringLiteral("yyyy-MM-dd"))});
    picker().setValue(date(2021, 3, 6));
    EXPECT_EQ(cell(1, kDate), QStringLiteral("2021-03-06"));
}

TEST_F(DatePickerEditorTest, AChangeOutsideADateColumnWritesNothingButRaisesEditorChange)
{
    // The picker still raises EditorChange while a text column is current, but the text cell keeps
    // "Chan".
    enter(1, kText, QStringLiteral("Chan"));
    picker().setValue(date(2021, 3, 5));
    EXPECT_EQ(cell(1, kText), QStringLiteral("Chan"));
    EXPECT_EQ(grid->events().count(eventid::EditorChange), 1);
}

TEST_F(DatePickerEditorTest, ClickAndCloseUpRaiseEditorChangeFirst)
{
    enter(1, kDate, QStringLiteral("05/03/2021"));
    // The handlers are called directly, and each raises EditorChange before its own event, which
    // gives the four names in this order.
    g().DTPicker1_CloseUp();
    g().DTPicker1_Click();
    EXPECT_EQ(grid->events().names(), (std::vector<QString>{QStringLiteral("EditorChange"), QStringLiteral("DateBoxCloseUp"),
                                                            QStringLiteral("EditorChange"), QStringLiteral("Click")}));
    // Clearing here leaves only the drop-down and calendar pick for the front and back checks; the
    // names between them are left unchecked.
    grid->events().clear();
    picker().dropDown();
    picker().pickFromCalendar(date(2021, 3, 9));
    EXPECT_EQ(cell(1, kDate), QStringLiteral("09/03/2021"));
    const auto names = grid->events().names();
    EXPECT_EQ(names.front(), QStringLiteral("DateBoxDropDown"));
    EXPECT_EQ(names.back(), QStringLiteral("DateBoxCloseUp"));
}

TEST_F(DatePickerEditorTest, EnterWritesHidesAndAdvancesBeforeTheHostHearsTheKey)
{
    int32_t colAtKeyDown = 0;
    // The handler records the column at the moment KeyDown reaches the host; kButton follows
    // kDate, so seeing it proves the move happened first.
    grid->events().on(eventid::KeyDown, [&](Args&) { colAtKeyDown = g().m_CurrentCol; });
    enter(2, kDate, QStringLiteral("05/03/2021"));
    picker().setValue(date(2022, 12, 31));
    // The cell is overwritten after setValue, so the expected date can only come from Enter
    // writing the picker's value again.
    setCell(2, kDate, QStringLiteral("sentinel"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(2, kDate), QStringLiteral("31/12/2022"));
    EXPECT_FALSE(picker().visible());
    EXPECT_EQ(colAtKeyDown, kButton);
    // KeyDown carries 13 for Return, and KeyPress is still raised, with 0 as its first argument.
    EXPECT_EQ(grid->events().last(eventid::KeyDown)->args[0].toLong(), 13);
    ASSERT_TRUE(grid->events().last(eventid::KeyPress));
    EXPECT_EQ(grid->events().last(eventid::KeyPress)->args[0].toLong(), 0);
}

TEST_F(DatePickerEditorTest, EscWritesTheEntryTextInTheDateFormat)
{
    enter(1, kDate, QStringLiteral("2021-03-05"));
    // tag() holds the text captured at entry; Esc writes that text reformatted and ignores the
    // 1999 value set afterwards.
    const QString entry = picker().tag();
    picker().setValue(date(1999, 1, 1));
    key(Qt::Key_Escape);
    EXPECT_EQ(cell(1, kDate), QStringLiteral("05/03/2021"));
    EXPECT_EQ(entry, QStringLiteral("2021-03-05")); // entering the cell left its text as it was
    EXPECT_FALSE(picker().visible());
    EXPECT_EQ(grid->events().last(eventid::KeyDown)->args[0].toLong(), 27);
}

TEST_F(DatePickerEditorTest, ArrowKeysStayWithThePickerAndHostAnswersGoBack)
{
    enter(1, kDate, QStringLiteral("05/03/2021"));
    // Each arrow leaves the cursor on row 1 and kDate, so four KeyDown events reach the host and
    // no AdvanceToNextCell is raised.
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        key(k);
        EXPECT_EQ(g().m_CurrentCol, kDate);
        EXPECT_EQ(g().m_CurrentRow, 1);
    }
    EXPECT_EQ(grid->events().count(eventid::KeyDown), 4);
    EXPECT_EQ(grid->events().count(eventid::AdvanceToNextCell), 0);

    // The host zeroes the key code argument, and the direct call with 38 shows that the answer
    // comes back through the reference.
    grid->events().on(eventid::KeyDown, [](Args& a) { a[0].assign(Variant(int16_t(0))); });
    int16_t keyCode = 38, shift = 0;
    g().DTPicker1_KeyDown(keyCode, shift);
    EXPECT_EQ(keyCode, 0);
}

TEST_F(DatePickerEditorTest, CallbackFieldEventsCarryTheHostsAnswersBack)
{
    // Both arguments are assigned, but only the formatted text returns to the caller; the const
    // field stays "XX".
    grid->events().on(eventid::Format, [](Args& a) {
        a[0].assign(Variant(QStringLiteral("dropped")));
        a[1].assign(Variant(QStringLiteral("Q1")));
    });
    // Argument 3 of the callback is the date, which returns into callbackDate.
    grid->events().on(eventid::DatePickerCallbackKeyDown, [&](Args& a) { a[3].assign(Variant::fromDate(date(2020, 1, 2))); });
    const QString field = QStringLiteral("XX");
    QString formatted;
    g().DTPicker1_Format(field, formatted);
    EXPECT_EQ(formatted, QStringLiteral("Q1"));
    EXPECT_EQ(field, QStringLiteral("XX"));
    double callbackDate = 0;
    g().DTPicker1_CallbackKeyDown(38, 0, field, callbackDate);
    EXPECT_DOUBLE_EQ(callbackDate, date(2020, 1, 2));
    const auto& args = grid->events().last(eventid::DatePickerCallbackKeyDown)->args;
    EXPECT_EQ(args[0].toLong(), 38);
    EXPECT_EQ(args[2].toString(), field);
}

// A host handler of DateBoxDropDown, or of KeyDown for F4 and Alt+Down, whose call hides the
// editors (Add, which then enters its new row's date cell again; or TextMatrix widening the
// column): no calendar opens, not under the hidden picker nor over the cell entered since.
TEST_F(DatePickerEditorTest, NoCalendarOpensOnceTheHostsHandlerHidTheEditors)
{
    // Call is what the host handler does; Way is how the calendar is requested.
    enum class Call { Nothing, Add, TextMatrix };
    enum class Way { Button, F4, AltDown };
    struct Case {
        Way way;
        int32_t event; // the host event whose handler makes the call
        Call call;
    };
    // Twelve cases: the button never raises KeyDown, and Alt+Down with no call is not listed.
    const Case cases[] = {
        {Way::Button, eventid::DateBoxDropDown, Call::Nothing},    {Way::Button, eventid::DateBoxDropDown, Call::Add},
        {Way::Button, eventid::DateBoxDropDown, Call::TextMatrix}, {Way::F4, eventid::DateBoxDropDown, Call::Nothing},
        {Way::F4, eventid::DateBoxDropDown, Call::Add},           {Way::F4, eventid::DateBoxDropDown, Call::TextMatrix},
        {Way::F4, eventid::KeyDown, Call::Add},                   {Way::F4, eventid::KeyDown, Call::TextMatrix},
        {Way::AltDown, eventid::DateBoxDropDown, Call::Add},      {Way::AltDown, eventid::DateBoxDropDown, Call::TextMatrix},
        {Way::AltDown, eventid::KeyDown, Call::Add},              {Way::AltDown, eventid::KeyDown, Call::TextMatrix},
    };
    constexpr int32_t born = 1;
    // Two columns replace the fixture's ten; Born adjusts to its content, so the 60-character
    // TextMatrix below widens it.
    buildColumns({{.name = "Born", .type = fcDatePicker, .autoAdjust = faContent}, {.name = "Name", .type = fcTextBox}});
    // AllowAddNew lets the Add call insert a row.
    grid->put(dispid::AllowAddNew, {Variant::fromBool(true)});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "way " << int(c.way) << ", event " << c.event << ", call " << int(c.call));
        // Rows and the column width are restored on each pass, so no case depends on the one
        // before it.
        giveRows(kDataRows);
        grid->put(dispid::ColWidth, {Variant(born), Variant(1500.0f)});
        enter(2, born, QStringLiteral("05/03/2021"));
        ASSERT_TRUE(picker().widget()->hasFocus());
        // The handler reads the loop's current case by reference and is replaced at the end of the
        // pass.
        grid->events().on(c.event, [&](Args&) {
            if (c.call == Call::Add)
                grid->call(dispid::Add, {Variant(int32_t(0)), Variant(int32_t(1))});
            else if (c.call == Call::TextMatrix)
                grid->put(dispid::TextMatrix, {Variant(int32_t(2)), Variant(born), Variant(QString(60, QLatin1Char('W')))});
        });
        switch (c.way) {
        case Way::Button: {
            // The drop button is found as the picker widget's QToolButton child.
            auto* button = picker().widget()->findChild<QToolButton*>();
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Way::F4: key(Qt::Key_F4); break;
        case Way::AltDown: key(Qt::Key_Down, Qt::AltModifier); break;
        }
        // With no call the calendar must open, shown both by isDroppedDown and by an active popup;
        // after any call neither may hold.
        const bool hidden = c.call != Call::Nothing;
        EXPECT_EQ(picker().isDroppedDown(), !hidden);
        EXPECT_EQ(QApplication::activePopupWidget() != nullptr, !hidden);
        if (c.call == Call::Add) {
            EXPECT_EQ(g().m_CurrentRow, 1); // the new row
            // When the KeyDown handler hid the editors first, DateBoxDropDown is never raised.
            EXPECT_EQ(grid->events().count(eventid::DateBoxDropDown), c.event == eventid::DateBoxDropDown ? 1 : 0);
        }
        // Closing the calendar and installing an empty handler keep an open popup or a stale call
        // from reaching the next case.
        picker().closeUp();
        grid->events().on(c.event, [](Args&) {});
    }
}

} // namespace
} // namespace editortest
