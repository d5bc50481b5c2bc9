// The error trap and the report: what reaches the host under each combination of the two
// options, the exact report text, the values ErrInfo carries and the result kept.
#include "tests/control/support/GridHost.h"
#include "control/shell/APIGlobal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"

using namespace HalvernGridCtl;
using namespace hosttest;
using automation::kTrue;

namespace {

// Fixture that provokes a trapped failure and builds the expected first line of the report.
class GridErrorTrapTest : public GridHostTest {
protected:
    // ColWidth of a width beyond a Long: Overflow (6) inside the member, trapped.
    void provokeOverflow()
    {
        // Setting Cols 3 makes column 1 a data column, so the width actually reaches the
        // conversion that overflows.
        grid->put(dispid::Cols, {Variant(int32_t(3))});
        grid->put(dispid::ColWidth, {Variant(int32_t(1)), Variant(1e20f)});
    }
    static QString header(const QString& procName)
    {
        // The line holds the report date, the procedure name and the module, and ends in CR LF.
        return QStringLiteral("Critical error occurs at ") + reportDateText() + QStringLiteral(" in function ") +
               procName + QStringLiteral(" of module HalvernGrid\r\n");
    }
};

struct OptionCase {
    bool show;
    bool raise;
    bool boxExpected;
};

} // namespace

TEST_F(GridErrorTrapTest, EachOptionCombinationRaisesErrInfoAndReturnsNormally)
{
    // Only ShowErrMessage on with RaiseError off shows a box. In all four combinations ErrInfo is
    // raised once and the put still succeeds.
    const OptionCase cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ShowErrMessage " << c.show << ", RaiseError " << c.raise);
        boxes->clear();
        grid->events().clear();
        grid->put(dispid::ShowErrMessage, {Variant::fromBool(c.show)});
        grid->put(dispid::RaiseError, {Variant::fromBool(c.raise)});

        provokeOverflow(); // put() checks that the call itself succeeds

        EXPECT_EQ(boxes->count(), c.boxExpected ? 1u : 0u);
        ASSERT_EQ(grid->events().count(eventid::ErrInfo), 1);
        // The ErrInfo arguments are the number, source, description, help file and help context,
        // with the help context read as text.
        const auto& info = grid->events().last(eventid::ErrInfo)->args;
        EXPECT_EQ(info[0].toLong(), runtime::errOverflow);
        EXPECT_EQ(info[1].toString(), QStringLiteral("HalvernGridCtl"));
        EXPECT_EQ(info[2].toString(), QStringLiteral("Overflow"));
        EXPECT_EQ(info[3].toString(), QString());
        EXPECT_EQ(info[4].toString(), QStringLiteral("0"));
    }
}

TEST_F(GridErrorTrapTest, ReportIsOneCriticalBoxShownBeforeErrInfo)
{
    int errInfosWhenShown = -1;
    runtime::MessageBoxRequest shown;
    // The handler records how many ErrInfo events existed when the box appeared. A count of 0
    // shows the box comes before the event. The previous handler is restored afterwards.
    auto previous = runtime::setMessageBoxHandler([&](const runtime::MessageBoxRequest& request) {
        errInfosWhenShown = grid->events().count(eventid::ErrInfo);
        shown = request;
        return int32_t(runtime::vbOK);
    });
    provokeOverflow();
    runtime::setMessageBoxHandler(previous);

    EXPECT_EQ(errInfosWhenShown, 0);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 1);
    // Number, description and source each take one line joined by tab and CR LF, with no CR LF
    // after the source.
    EXPECT_EQ(shown.text, header(QStringLiteral("ColWidthProperty")) +
                              QStringLiteral("Error Number \t : 6\r\nDescription\t : Overflow\r\nSource\t : HalvernGridCtl"));
    EXPECT_EQ(shown.style, runtime::vbCritical | runtime::vbOKOnly);
    EXPECT_EQ(shown.title, QStringLiteral("HalvernGridCtl"));
}

TEST_F(GridErrorTrapTest, TrapKeepsTheEarlierResultAndTheFailuresOwnValues)
{
    GridInternals g = grid->internals();
    int32_t result = 0;
    // The body sets the result and then throws. The third callable runs after the error has been
    // handled, as the event order ErrInfo then EnterCell shows.
    g.Trap(
        QStringLiteral("SearchCol"),
        [&] {
            result = 5;
            throw runtime::RuntimeError(380, QStringLiteral("  Invalid value  "), QStringLiteral("Layer"),
                                           QStringLiteral("grid.hlp"), 42);
        },
        [&] { g.RaiseEnterCell(); });

    EXPECT_EQ(result, 5);
    EXPECT_EQ(grid->events().names(), (std::vector<QString>{QStringLiteral("ErrInfo"), QStringLiteral("EnterCell")}));
    const auto& info = grid->events().last(eventid::ErrInfo)->args;
    EXPECT_EQ(info[0].toLong(), 380);
    EXPECT_EQ(info[1].toString(), QStringLiteral("Layer"));
    EXPECT_EQ(info[2].toString(), QStringLiteral("  Invalid value  "));
    EXPECT_EQ(info[3].toString(), QStringLiteral("grid.hlp"));
    EXPECT_EQ(info[4].toString(), QStringLiteral("42"));
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->last().text, header(QStringLiteral("SearchCol")) +
                                      QStringLiteral("Error Number \t : 380\r\nDescription\t : Invalid value\r\nSource\t : Layer"));
}

TEST_F(GridErrorTrapTest, ConnectionErrorsGiveOneBlockAndOneErrInfoEach)
{
    auto connection = ado::Connection::create();
    // The first entry has no help file and help context 0. The second has both, so the ErrInfo
    // fields can be told apart.
    connection->errors().append({-2147467259, QStringLiteral(" no such table: staff "), 1, QStringLiteral("HY000"),
                                 QStringLiteral("Microsoft JET Database Engine"), {}, 0});
    connection->errors().append({3021, QStringLiteral("Either BOF or EOF is True"), 0, QStringLiteral("S1000"),
                                 QStringLiteral("ADODB.Recordset"), QStringLiteral("ado.hlp"), 7});
    GridInternals g = grid->internals();
    g.TrapWithConnection(QStringLiteral("DataSource"), [&] { return connection.get(); },
                         [] { runtime::raiseError(runtime::errInvalidProcedureCall); });

    ASSERT_EQ(boxes->count(), 1u);
    // One box holds a block per connection error: number, untrimmed description, native error, SQL
    // state and source, each followed by a blank line. The help fields are not in the box, and the
    // header is the same as for a plain error.
    EXPECT_EQ(boxes->last().text,
              header(QStringLiteral("DataSource")) +
                  QStringLiteral(" ADO Error #\t : -2147467259\r\n Description\t :  no such table: staff \r\n"
                                 " Native Error\t : 1\r\n SQL Status\t : HY000\r\n Source\t : Microsoft JET Database Engine\r\n\r\n"
                                 " ADO Error #\t : 3021\r\n Description\t : Either BOF or EOF is True\r\n"
                                 " Native Error\t : 0\r\n SQL Status\t : S1000\r\n Source\t : ADODB.Recordset\r\n\r\n"));
    // One ErrInfo is raised per connection error, and the last carries the second error's number,
    // source, help file and help context.
    ASSERT_EQ(grid->events().count(eventid::ErrInfo), 2);
    const auto& second = grid->events().last(eventid::ErrInfo)->args;
    EXPECT_EQ(second[0].toLong(), 3021);
    EXPECT_EQ(second[1].toString(), QStringLiteral("ADODB.Recordset"));
    EXPECT_EQ(second[3].toString(), QStringLiteral("ado.hlp"));
    EXPECT_EQ(second[4].toString(), QStringLiteral("7"));

    // With RaiseError on nothing is shown; ErrInfo is still raised per ADO error.
    boxes->clear();
    // With the global RaiseError flag on, the same failure shows no box but adds two more ErrInfo
    // events, four in all.
    g_RaiseError = kTrue;
    g.TrapWithConnection(QStringLiteral("DataSource"), [&] { return connection.get(); },
                         [] { runtime::raiseError(runtime::errInvalidProcedureCall); });
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 4);
}

TEST_F(GridErrorTrapTest, ConnectionWithoutErrorsReportsTheFailureItself)
{
    auto connection = ado::Connection::create();
    // An empty error collection makes the report fall back to the raised error itself: number 91,
    // its standard description and the source ADODB, with one ErrInfo.
    grid->internals().TrapWithConnection(QStringLiteral("DataSource"), [&] { return connection.get(); },
                                      [] { runtime::raiseError(runtime::errObjectNotSet, {}, QStringLiteral("ADODB")); });
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_TRUE(boxes->last().text.endsWith(QStringLiteral("Error Number \t : 91\r\nDescription\t : ") +
                                            runtime::standardErrorDescription(91) + QStringLiteral("\r\nSource\t : ADODB")));
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 1);
}
