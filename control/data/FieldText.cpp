#include "control/data/FieldText.h"
#include "platform/ado/IsoDateText.h"
#include "platform/runtime/DateParts.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

#include <algorithm>
#include <string_view>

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

// The whole-number types whose stored integers of a Long's range read as that Long.
bool isWholeNumberType(int32_t type)
{
    switch (type) {
    case 2: case 3: case 16: case 17: case 18: case 19: case 20: case 21:
        return true;
    default:
        return false;
    }
}

// An ASCII text, into text's own buffer.
void assignAscii(std::string_view ascii, QString& text)
{
    std::copy(ascii.begin(), ascii.end(), runtime::resizedForWriting(text, qsizetype(ascii.size())));
}

// Text as fromUtf8 then trim give it: a space is one byte in UTF-8 and part of no other
// character. The bytes are widened into text's own buffer, which a load reuses cell after
// cell, as they are checked for being ASCII; a text that is not is decoded instead.
void assignTrimmedText(QByteArrayView utf8, QString& text)
{
    qsizetype start = 0, end = utf8.size();
    while (start < end && utf8[start] == ' ')
        ++start;
    while (end > start && utf8[end - 1] == ' ')
        --end;
    const QByteArrayView trimmed = utf8.sliced(start, end - start);
    char16_t* out = runtime::resizedForWriting(text, trimmed.size());
    uchar seen = 0;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const uchar c = uchar(trimmed[i]);
        seen |= c;
        out[i] = c;
    }
    if (seen >= 0x80)
        text = QString::fromUtf8(trimmed);
}

// A whole number's digits as QString::number writes them, into text's own buffer.
void assignWholeNumber(int64_t value, QString& text)
{
    char16_t digits[24];
    int count = 0;
    uint64_t rest = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    do {
        digits[count++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        digits[count++] = u'-';
    std::reverse_copy(digits, digits + count, runtime::resizedForWriting(text, count));
}

} // namespace

bool storedCellText(int32_t type, const ado::StoredValue& stored, const QString& displayFormat,
                    const DateCellFormat& dateFormat, QString& text)
{
    using Kind = ado::StoredValue::Kind;
    if (stored.kind == Kind::None)
        return false;
    const bool null = stored.kind == Kind::Null;
    switch (classOf(type)) {
    case FieldClass::Numeric:
        if (!displayFormat.isEmpty())
            return false;
        if (null) {
            assignAscii("0", text);
            return true;
        }
        if (stored.kind == Kind::Integer && isWholeNumberType(type) && stored.integer >= INT32_MIN &&
            stored.integer <= INT32_MAX) {
            assignWholeNumber(stored.integer, text);
            return true;
        }
        return false;
    case FieldClass::Date: {
        if (null) {
            assignAscii("", text);
            return true;
        }
        // Date and time stamp columns hold ISO texts; a text that is not one keeps the general way.
        if (stored.kind != Kind::Text || (type != 7 && type != 135))
            return false;
        // Written from the day's numbers as read, with no automation date between.
        runtime::DateParts day;
        if (!ado::isoDateTimeOfText(stored.text, day))
            return false;
        dateFormat.write(day, text);
        return true;
    }
    case FieldClass::Text:
        if (null) {
            assignAscii("", text);
            return true;
        }
        if (stored.kind != Kind::Text)
            return false;
        assignTrimmedText(stored.text, text);
        return true;
    case FieldClass::Boolean:
        if (null || stored.kind == Kind::Integer || stored.kind == Kind::Real) {
            const bool yes = stored.kind == Kind::Integer ? stored.integer != 0 : (!null && stored.real != 0.0);
            assignAscii(yes ? "True" : "False", text);
            return true;
        }
        return false;
    case FieldClass::Other:
        break;
    }
    return false;
}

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
