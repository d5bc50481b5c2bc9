#include "control/data/FieldText.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

using automation::Variant;
using automation::VarType;

namespace {

enum class FieldClass { Numeric, Date, Text, Boolean, Other };

FieldClass classOf(int32_t type)
{
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17: case 18: case 19: case 20: case 21:
    case 131: case 139:
        return FieldClass::Numeric;
    case 7: case 133: case 134: case 135:
        return FieldClass::Date;
    case 8: case 128: case 129: case 130: case 200: case 201: case 202: case 203: case 204: case 205:
        return FieldClass::Text;
    case 11:
        return FieldClass::Boolean;
    default:
        return FieldClass::Other;
    }
}

// A value with a pattern, the way formatting a variant goes: a number or a date by its
// kind, any other value (a text the store could not convert, say) as text, which the
// pattern formats only when it reads as a number or a date and leaves unchanged otherwise.
QString formatValue(const Variant& value, const QString& pattern)
{
    if (value.type() == VarType::Date)
        return runtime::formatDate(value.toDate(), pattern);
    if (value.isNumber())
        return runtime::formatNumber(value.toDouble(), pattern);
    return runtime::formatText(value.toString(), pattern);
}

} // namespace

std::optional<QString> fieldCellText(int32_t type, const Variant& value, const QString& displayFormat,
                                     const QString& dateFormat)
{
    const bool null = value.isNull();
    switch (classOf(type)) {
    case FieldClass::Numeric:
        if (displayFormat.isEmpty())
            return null ? QStringLiteral("0") : value.toString();
        return null ? runtime::formatNumber(0, displayFormat) : formatValue(value, displayFormat);
    case FieldClass::Date:
        if (null)
            return QString();
        // A number no calendar can show is shown as it stands, as a text that is no date is.
        if (value.isNumber() && !runtime::isDateInRange(value.toDouble()))
            return value.toString();
        return formatValue(value, dateFormat);
    case FieldClass::Text:
        return null ? QString() : runtime::trim(value.toString());
    case FieldClass::Boolean:
        return (!null && value.toBool()) ? QStringLiteral("True") : QStringLiteral("False");
    case FieldClass::Other:
        break;
    }
    return std::nullopt;
}

} // namespace HalvernGridCtl
