// Column aggregates: the smallest or largest value of a column, compared as text, numbers
// or dates, and the sum of its numeric cells. They only read cell texts.
#include "control/HalvernGrid.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numeric.h"
#include "platform/runtime/Text.h"

#include <cmath>

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

namespace {

// secondsBetween(a, b) as far as its sign goes; two dates without a time of day (whole days)
// are ordered as their numbers are, without converting them.
int64_t secondsApart(double a, double b)
{
    if (a == std::floor(a) && b == std::floor(b))
        return b > a ? 1 : (b < a ? -1 : 0);
    return runtime::secondsBetween(a, b);
}

// The date a cell's text stands for in a date comparison: only what the date format shows
// takes part (with "dd/MM/yyyy" the time of day does not), so the date is shown in the format
// and read back. A whole day (no time of day) shown as "dd/MM/yyyy" reads back as itself: the
// reader's days all lie in the years 100 to 9999, which that format writes in full, and it
// reads the day it writes day first.
class ShownDate {
public:
    explicit ShownDate(const QString& dateFormat)
        : dateFormat_(dateFormat), dayMonthYear_(dateFormat == QLatin1String("dd/MM/yyyy"))
    {
    }

    bool read(QStringView text, double& value) const
    {
        double date = 0;
        if (!runtime::tryToDate(text, date))
            return false;
        value = dayMonthYear_ && date == std::trunc(date) ? date
                                                           : runtime::toDate(runtime::formatDate(date, dateFormat_));
        return true;
    }

private:
    const QString& dateFormat_;
    bool dayMonthYear_;
};

} // namespace

// The steps of this file that read and write the control's state.
struct HalvernGrid::AggregateSteps {
    // At least one data row, and a data column.
    static bool canAggregate(const HalvernGrid& g, int32_t col)
    {
        return g.m_Rows > 1 && g.m_Cols > 1 && col > 0 && col < g.m_Cols;
    }

    // Calls visit with the trimmed text of every non-empty cell of the column, in row order,
    // read in place from the grid's cells.
    template <typename Visit>
    static void forEachFilledCell(HalvernGrid& g, int32_t col, Visit visit)
    {
        const grid::CellGrid::ColumnTexts cells = g.MSFlexGrid1->columnTexts(col);
        for (int32_t row = 1; row <= g.m_Rows - 1; ++row) {
            const QStringView text = runtime::trimView(cells.at(row));
            if (!text.isEmpty())
                visit(text);
        }
    }

    // Minimum and Maximum: one walk, told apart by which side of the best value wins.
    // A later value replaces the best only when strictly better, so the earlier row wins ties.
    static QString columnExtreme(HalvernGrid& g, const QString& reportName, int32_t col, int32_t dataType, VBool& success,
                          bool largest)
    {
        success = kFalse;
        QString result;
        g.Trap(reportName, [&] {
            if (!canAggregate(g, col))
                return;
            const auto better = [largest](auto difference) { return largest ? difference > 0 : difference < 0; };
            switch (dataType) {
            case mtString: {
                bool found = false;
                QStringView best;
                forEachFilledCell(g, col, [&](QStringView text) {
                    if (!found || better(text.compare(best))) {
                        best = text;
                        found = true;
                    }
                });
                result = best.toString();
                break;
            }
            case mtNumeric: {
                bool found = false;
                double best = 0;
                forEachFilledCell(g, col, [&](QStringView text) {
                    double value = 0;
                    if (!runtime::tryToNumber(text, value))
                        return;
                    if (!found || better(value - best)) {
                        best = value;
                        found = true;
                    }
                });
                result = found ? runtime::numberText(best) : QStringLiteral("0");
                break;
            }
            case mtDate: {
                bool found = false;
                double best = 0;
                const ShownDate shown(g.m_DateFormat);
                forEachFilledCell(g, col, [&](QStringView text) {
                    double value = 0;
                    if (!shown.read(text, value))
                        return;
                    if (!found || better(secondsApart(best, value))) {
                        best = value;
                        found = true;
                    }
                });
                // With no date in the column the answer is day 1 of the date calendar.
                result = runtime::formatDate(found ? best : 1.0, g.m_DateFormat);
                break;
            }
            default:
                break; // no comparison kind: nothing counts
            }
            success = kTrue;
        });
        return result;
    }
};

QString HalvernGrid::Minimum(int32_t Col, int32_t DataType, VBool& Success)
{
    return AggregateSteps::columnExtreme(*this, QStringLiteral("Minimum"), Col, DataType, Success, false);
}

QString HalvernGrid::Maximum(int32_t Col, int32_t DataType, VBool& Success)
{
    return AggregateSteps::columnExtreme(*this, QStringLiteral("Maximum"), Col, DataType, Success, true);
}

double HalvernGrid::Summation(int32_t Col, VBool& Success)
{
    Success = kFalse;
    double result = 0;
    Trap(QStringLiteral("Summation"), [&] {
        if (!AggregateSteps::canAggregate(*this, Col))
            return;
        double total = 0;
        AggregateSteps::forEachFilledCell(*this, Col, [&](QStringView text) {
            double value = 0;
            if (!runtime::tryToNumber(text, value))
                return;
            total = value + total;
            if (!std::isfinite(total))
                runtime::raiseError(runtime::errOverflow);
        });
        result = total;
        Success = kTrue;
    });
    return result;
}

} // namespace HalvernGridCtl
