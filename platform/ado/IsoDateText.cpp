#include "platform/ado/IsoDateText.h"
#include "platform/automation/RuntimeError.h"
#include "platform/runtime/Dates.h"
#include <QRegularExpression>

namespace ado {

bool automationDateOfIsoText(const QString& text, double& date)
{
    static const QRegularExpression dateTime(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*(?:Z|[+-]\d{2}:?\d{2})?\s*$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^\s*(\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?\s*$)"));
    try {
        QRegularExpressionMatch m = dateTime.match(text);
        if (m.hasMatch()) {
            date = runtime::fromYmdHms(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                       m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
            return true;
        }
        m = timeOnly.match(text);
        if (m.hasMatch()) {
            date = runtime::fromYmdHms(1899, 12, 30, m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            return true;
        }
    } catch (const automation::RuntimeError&) {
        // a month 13 or an hour 25: not a date
    }
    return false;
}

} // namespace ado
