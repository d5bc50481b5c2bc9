#include "platform/runtime/Numeric.h"
#include "platform/runtime/RuntimeError.h"
#include <charconv>
#include <cmath>
#include <string>

namespace runtime {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads text into the plain ASCII form from_chars understands ("-1234.5e3"), or fails.
// Thousands separators must sit between digit groups of three ("1,234,567"), so that a
// text like "1,5" is not quietly read as fifteen.
bool normalise(QStringView text, std::string& out)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;
    if (i == end)
        return false;

    out.clear();
    if (text[i] == u'+' || text[i] == u'-') {
        if (text[i] == u'-')
            out.push_back('-');
        ++i;
    }

    int mantissaDigits = 0;
    int groupDigits = 0;    // digits since the start or the last separator
    bool sawSeparator = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            out.push_back(char(c.unicode()));
            ++mantissaDigits;
            ++groupDigits;
        } else if (c == u',') {
            if (groupDigits == 0 || (sawSeparator && groupDigits != 3) || (!sawSeparator && groupDigits > 3))
                return false;
            sawSeparator = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (sawSeparator && groupDigits != 3)
        return false;

    if (i < end && text[i] == u'.') {
        out.push_back('.');
        ++i;
        for (; i < end && isDigit(text[i]); ++i) {
            out.push_back(char(text[i].unicode()));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;

    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        out.push_back('e');
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            out.push_back(char(text[i].unicode()));
            ++i;
        }
        int exponentDigits = 0;
        for (; i < end && isDigit(text[i]); ++i) {
            out.push_back(char(text[i].unicode()));
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == end;
}

} // namespace

bool tryToNumber(const QString& text, double& value) { return tryToNumber(QStringView(text), value); }

bool tryToNumber(QStringView text, double& value)
{
    // A plain whole number of up to 15 digits ("-1234", the form numbers are shown in) is
    // exact in a double: no normalising needed.
    {
        qsizetype i = 0;
        const bool negative = !text.isEmpty() && text[0] == u'-';
        if (negative)
            ++i;
        const qsizetype digits = text.size() - i;
        if (digits > 0 && digits <= 15) {
            int64_t whole = 0;
            for (; i < text.size() && isDigit(text[i]); ++i)
                whole = whole * 10 + (text[i].unicode() - u'0');
            if (i == text.size()) {
                value = whole == 0 ? 0.0 : double(negative ? -whole : whole);
                return true;
            }
        }
    }
    std::string ascii;
    if (!normalise(text, ascii))
        return false;
    double parsed = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // Out-of-range magnitudes are not numbers: every accepted text must convert.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(parsed))
        return false;
    value = parsed == 0.0 ? 0.0 : parsed; // no negative zero
    return true;
}

bool isNumeric(const QString& text)
{
    double ignored = 0.0;
    return tryToNumber(text, ignored);
}

double toNumber(const QString& text)
{
    double value = 0.0;
    if (!tryToNumber(text, value))
        runtime::raiseError(runtime::errTypeMismatch);
    return value;
}

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0)
        return QStringLiteral("0");
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    double readBack = 0.0;
    if (std::fabs(value) >= 1e308 && std::from_chars(buffer, result.ptr, readBack).ec == std::errc::result_out_of_range) {
        // The largest Doubles round up past the largest Double at 15 digits, and that text would
        // not read back: cut the digits toward zero instead ("1.79769313486231E+308").
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
        std::string text(buffer, result.ptr);
        const size_t exponent = text.find('e');
        std::string mantissa = text.substr(0, exponent - 2); // 17 significant digits less two
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
        text = mantissa + text.substr(exponent);
        return QString::fromStdString(text).replace(u'e', u'E');
    }
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(u'e', u'E');
    return text;
}

} // namespace runtime
