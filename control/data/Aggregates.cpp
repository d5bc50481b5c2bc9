// Column aggregates: the smallest or largest value of a column, compared as text, numbers
// or dates, and the sum of its numeric cells. They only read cell texts.
#include "control/HalvernGrid.h"
#include "platform/automation/RuntimeError.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numeric.h"
#include "platform/runtime/Text.h"

#include <cmath>

namespace HalvernGridCtl {

using automation::kFalse;
using automation::kTrue;

// The steps of this file that read and write the control's state.
struct HalvernGrid::AggregateSteps {

    // At least one data row, and a data column.
    static bool canAggregate(const HalvernGrid& g, int32_t col)
    {
        return g.m_Rows > 1 && g.m_Cols > 1 && col > 0 && col < g.m_Cols;
    }

    // Calls visit with the trimmed text of every non-empty cell of the column, in row order.
    template <typename Visit>
    static void forEachFilledCell(HalvernGrid& g, int32_t col, Visit visit)
    {
        for (int32_t row = 1; row <= g.m_Rows - 1; ++row) {
            const QString text = runtime::trim(g.MSFlexGrid1->textMatrix(row, col));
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
                forEachFilledCell(g, col, [&](const QString& text) {
                    if (!found || better(text.compare(result))) {
                        result = text; // kept as it goes: a failure later still returns the best so far
                        found = true;
                    }
                });
                break;
            }
            case mtNumeric: {
                bool found = false;
                double best = 0;
                forEachFilledCell(g, col, [&](const QString& text) {
                    if (!runtime::isNumeric(text))
                        return;
                    const double value = runtime::toNumber(text);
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
                forEachFilledCell(g, col, [&](const QString& text) {
                    if (!runtime::isDate(text))
                        return;
                    // Only what the date format shows takes part: with "dd/MM/yyyy" the time of day does not.
                    const double value = runtime::toDate(runtime::formatDate(runtime::toDate(text), g.m_DateFormat));
                    if (!found || better(runtime::secondsBetween(best, value))) {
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
        AggregateSteps::forEachFilledCell(*this, Col, [&](const QString& text) {
            if (!runtime::isNumeric(text))
                return;
            total = runtime::toNumber(text) + total;
            if (!std::isfinite(total))
                automation::raiseError(automation::errOverflow);
        });
        result = total;
        Success = kTrue;
    });
    return result;
}

} // namespace HalvernGridCtl
