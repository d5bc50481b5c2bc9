#include "platform/runtime/Format.h"
#include "platform/runtime/DateParts.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numeric.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

namespace runtime {

namespace {

// ---- pattern reading shared by every kind -----------------------------------------

// The sections of a pattern, split at ";" outside quotes and escapes.
std::vector<QString> splitSections(const QString& pattern)
{
    std::vector<QString> sections(1);
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (quoted) {
            quoted = c != u'"';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            sections.back() += c;
            ++i;
            sections.back() += pattern[i];
            continue;
        } else if (c == u';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// Reads a literal at i ("\x" or a quoted run); false when there is none there.
bool readLiteral(const QString& pattern, qsizetype& i, QString& out)
{
    const QChar c = pattern[i];
    if (c == u'\\') {
        if (i + 1 < pattern.size())
            out += pattern[i + 1];
        i += 2;
        return true;
    }
    if (c == u'"') {
        qsizetype j = i + 1;
        while (j < pattern.size() && pattern[j] != u'"')
            out += pattern[j++];
        i = j + 1;
        return true;
    }
    return false;
}

bool startsWithNoCase(const QString& text, qsizetype at, QLatin1StringView word)
{
    return QStringView(text).mid(at).startsWith(word, Qt::CaseInsensitive);
}

enum class PatternKind { Empty, Text, Number, Date, Literal };

bool isDateLetter(QChar c)
{
    static const QString letters = QStringLiteral("dDyYhHMmnNsSwWqQt");
    return letters.contains(c);
}

PatternKind classify(const QString& pattern)
{
    if (pattern.isEmpty())
        return PatternKind::Empty;
    bool number = false, date = false;
    for (qsizetype i = 0; i < pattern.size();) {
        QString ignored;
        if (readLiteral(pattern, i, ignored))
            continue;
        const QChar c = pattern[i];
        if (c == u'@' || c == u'&')
            return PatternKind::Text;
        if (c == u'0' || c == u'#')
            number = true;
        else if (isDateLetter(c) || startsWithNoCase(pattern, i, QLatin1StringView("AM/PM"))
                 || startsWithNoCase(pattern, i, QLatin1StringView("A/P")))
            date = true;
        ++i;
    }
    if (number)
        return PatternKind::Number;
    return date ? PatternKind::Date : PatternKind::Literal;
}

// Named formats stand for a pattern of their own.
QString expandNamed(const QString& pattern)
{
    struct Named { const char* name; const char* pattern; };
    static const Named named[] = {
        {"Fixed", "0.00"},
        {"Standard", "#,##0.00"},
        {"Percent", "0.00%"},
        {"Scientific", "0.00E+00"},
        {"Currency", "$#,##0.00;($#,##0.00)"},
        {"Long Date", "dddd, d MMMM yyyy"},
        {"Medium Date", "dd-MMM-yy"},
        {"Short Date", "dd/MM/yyyy"},
        {"Long Time", "h:mm:ss tt"},
        {"Medium Time", "hh:mm tt"},
        {"Short Time", "HH:mm"},
    };
    for (const Named& n : named)
        if (pattern.compare(QLatin1StringView(n.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(n.pattern);
    return pattern;
}

bool isGeneralNumber(const QString& p) { return p.compare(QLatin1StringView("General Number"), Qt::CaseInsensitive) == 0; }
bool isGeneralDate(const QString& p) { return p.compare(QLatin1StringView("General Date"), Qt::CaseInsensitive) == 0; }

// ---- dates --------------------------------------------------------------------------

enum class DateField { Literal, Day, Month, MonthOrMinute, Minute, Year, DayOfYear, Hour, Hour24,
                       Second, Designator, Weekday, Week, Quarter };

struct DateToken {
    DateField field;
    int count = 0;
    QString text; // literal, or the designator's "AM/PM" form as written
};

struct DatePattern {
    std::vector<DateToken> tokens;
    bool twelveHour = false; // the pattern has an AM/PM designator
    // A pattern of day and month numbers, years and literals alone ("dd/MM/yyyy", "yyyy-M-d")
    // keeps its text for a day and a month of two digits, with the places of the numbers in it:
    // most days' texts are a copy of it with the places filled in. A "d" or "M" takes one digit
    // below 10, which shifts what follows; those days take the steps of the tokens.
    struct Place {
        DateField field; // Day, Month or Year
        int offset, width;
    };
    bool numbersOnly = false;
    bool narrowDay = false, narrowMonth = false;
    std::u16string twoDigitText;
    std::vector<Place> places;
};

// The prepared text of a pattern of numbers alone, as its tokens write a day whose day and
// month take two digits; nothing for any other pattern.
void prepareNumbersOnly(DatePattern& pattern)
{
    std::u16string text;
    std::vector<DatePattern::Place> places;
    bool narrowDay = false, narrowMonth = false;
    for (const DateToken& t : pattern.tokens) {
        if (t.field == DateField::Literal) {
            text += t.text.toStdU16String();
            continue;
        }
        const bool number = (t.field == DateField::Day || t.field == DateField::Month) && t.count <= 2;
        if (!number && t.field != DateField::Year)
            return;
        const int width = t.field == DateField::Year ? (t.count == 2 ? 2 : 4) : 2;
        places.push_back({t.field, int(text.size()), width});
        text.append(size_t(width), u'0');
        if (number && t.count < 2)
            (t.field == DateField::Day ? narrowDay : narrowMonth) = true;
    }
    pattern.numbersOnly = true;
    pattern.narrowDay = narrowDay;
    pattern.narrowMonth = narrowMonth;
    pattern.twoDigitText = std::move(text);
    pattern.places = std::move(places);
}

DatePattern readDatePattern(const QString& pattern)
{
    std::vector<DateToken> tokens;
    auto literal = [&tokens](const QString& text) {
        if (!tokens.empty() && tokens.back().field == DateField::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({DateField::Literal, 0, text});
    };
    for (qsizetype i = 0; i < pattern.size();) {
        QString text;
        if (readLiteral(pattern, i, text)) {
            literal(text);
            continue;
        }
        if (startsWithNoCase(pattern, i, QLatin1StringView("AM/PM"))) {
            tokens.push_back({DateField::Designator, 2, pattern.mid(i, 5)});
            i += 5;
            continue;
        }
        if (startsWithNoCase(pattern, i, QLatin1StringView("A/P"))) {
            tokens.push_back({DateField::Designator, 1, pattern.mid(i, 3)});
            i += 3;
            continue;
        }
        const QChar c = pattern[i];
        qsizetype j = i;
        while (j < pattern.size() && pattern[j] == c)
            ++j;
        const int count = int(j - i);
        const QChar lower = c.toLower();
        DateField field = DateField::Literal;
        if (lower == u'd') field = DateField::Day;
        else if (c == u'M') field = DateField::Month;
        else if (c == u'm') field = count >= 3 ? DateField::Month : DateField::MonthOrMinute;
        else if (lower == u'n') field = DateField::Minute;
        else if (lower == u'y') field = count == 1 ? DateField::DayOfYear : DateField::Year;
        else if (c == u'h') field = DateField::Hour;
        else if (c == u'H') field = DateField::Hour24;
        else if (lower == u's') field = DateField::Second;
        else if (c == u't') field = DateField::Designator;
        else if (lower == u'w') field = count == 1 ? DateField::Weekday : DateField::Week;
        else if (lower == u'q') field = DateField::Quarter;
        if (field == DateField::Literal) {
            literal(pattern.mid(i, count));
        } else if (field == DateField::Designator) {
            tokens.push_back({field, count >= 2 ? 2 : 1, count >= 2 ? QStringLiteral("AM/PM") : QStringLiteral("A/P")});
        } else if (field == DateField::Day && count > 4) {
            tokens.push_back({field, 4, {}}); // longer runs read as the full weekday name
        } else {
            tokens.push_back({field, count, {}});
        }
        i = j;
    }
    // "m" means minutes right after an hour or right before a second (literals between
    // them do not count), months elsewhere, so that "dd/mm/yyyy" and "hh:mm" both work.
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].field != DateField::MonthOrMinute)
            continue;
        bool minute = false;
        for (size_t b = k; b-- > 0;) {
            if (tokens[b].field == DateField::Literal)
                continue;
            minute = tokens[b].field == DateField::Hour || tokens[b].field == DateField::Hour24;
            break;
        }
        for (size_t a = k + 1; !minute && a < tokens.size(); ++a) {
            if (tokens[a].field == DateField::Literal)
                continue;
            minute = tokens[a].field == DateField::Second;
            break;
        }
        tokens[k].field = minute ? DateField::Minute : DateField::Month;
    }
    DatePattern compiled;
    compiled.tokens = std::move(tokens);
    for (const DateToken& t : compiled.tokens)
        compiled.twelveHour = compiled.twelveHour || t.field == DateField::Designator;
    prepareNumbersOnly(compiled);
    return compiled;
}

// A date section's text as it is built: on the stack, then copied into the text it is for.
class DateText {
public:
    void append(QStringView text) { buffer_.append(text.utf16(), text.size()); }
    // value with leading zeros to at least width digits.
    void appendPadded(int value, int width)
    {
        if (value < 0) {
            append(QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')));
            return;
        }
        char16_t digits[12];
        int n = 0;
        do {
            digits[n++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (int k = n; k < width; ++k)
            buffer_.append(u'0');
        while (n > 0)
            buffer_.append(digits[--n]);
    }
    void copyTo(QString& text) const
    {
        std::copy(buffer_.begin(), buffer_.end(), resizedForWriting(text, buffer_.size()));
    }

private:
    QVarLengthArray<char16_t, 64> buffer_;
};

// Week of the year with Sunday as the first day and the week of 1 January as week 1.
int weekOfYear(const DateParts& p)
{
    const int day = dayOfYear(p);
    const int jan1Weekday = (dayOfWeek(p) - 1 - (day - 1) % 7 + 7) % 7; // 0 = Sunday
    return (day - 1 + jan1Weekday) / 7 + 1;
}

QString designator(const QString& form, bool pm)
{
    // The case of the pattern's own "AM/PM" or "A/P" is kept ("am/pm" gives "am").
    const qsizetype slash = form.indexOf(u'/');
    return pm ? form.mid(slash + 1) : form.left(slash);
}

// value's last `digits` digits at out, zeros in front.
void putDigits(char16_t* out, int value, int digits)
{
    for (int k = digits; k-- > 0; value /= 10)
        out[k] = char16_t(u'0' + value % 10);
}

// writeDateSection's steps, token by token, kept out of it so that the prepared text pays for
// none of their state.
[[gnu::noinline]] void writeTokens(const DateParts& p, const DatePattern& pattern, QString& text)
{
    DateText out;
    for (const DateToken& t : pattern.tokens) {
        switch (t.field) {
        case DateField::Literal: out.append(t.text); break;
        case DateField::Day:
            if (t.count <= 2) out.appendPadded(p.day, t.count);
            else if (t.count == 3) out.append(weekdayName(dayOfWeek(p)).left(3));
            else out.append(weekdayName(dayOfWeek(p)));
            break;
        case DateField::Month:
        case DateField::MonthOrMinute:
            if (t.count <= 2) out.appendPadded(p.month, t.count);
            else if (t.count == 3) out.append(monthName(p.month).left(3));
            else out.append(monthName(p.month));
            break;
        case DateField::Minute: out.appendPadded(p.minute, t.count >= 2 ? 2 : 1); break;
        case DateField::Second: out.appendPadded(p.second, t.count >= 2 ? 2 : 1); break;
        case DateField::Year:
            if (t.count == 2) out.appendPadded(p.year % 100, 2);
            else out.appendPadded(p.year, 4);
            break;
        case DateField::DayOfYear: out.appendPadded(dayOfYear(p), 1); break;
        case DateField::Hour:
        case DateField::Hour24: {
            int hour = p.hour;
            if (t.field == DateField::Hour && pattern.twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out.appendPadded(hour, t.count >= 2 ? 2 : 1);
            break;
        }
        case DateField::Designator: out.append(designator(t.text, p.hour >= 12)); break;
        case DateField::Weekday: out.appendPadded(dayOfWeek(p), 1); break;
        case DateField::Week: out.appendPadded(weekOfYear(p), 1); break;
        case DateField::Quarter: out.appendPadded((p.month - 1) / 3 + 1, 1); break;
        }
    }
    out.copyTo(text);
}

// The one writer of a date section's text, into text (its buffer reused). quick false takes
// the tokens' steps for every day, for checking the prepared text against them.
void writeDateSection(const DateParts& p, const DatePattern& pattern, bool quick, QString& text)
{
    // The prepared text serves years of four digits or fewer, and day and month numbers that
    // take the two digits it has for them.
    if (quick && pattern.numbersOnly && p.year >= 1 && p.year <= 9999 && (p.day >= 10 || !pattern.narrowDay)
        && (p.month >= 10 || !pattern.narrowMonth)) {
        char16_t* out = resizedForWriting(text, qsizetype(pattern.twoDigitText.size()));
        std::copy(pattern.twoDigitText.begin(), pattern.twoDigitText.end(), out);
        for (const DatePattern::Place& place : pattern.places) {
            const int value = place.field == DateField::Day     ? p.day
                              : place.field == DateField::Month ? p.month
                              : place.width == 2                ? p.year % 100
                                                                : p.year;
            putDigits(out + place.offset, value, place.width);
        }
        return;
    }
    writeTokens(p, pattern, text);
}

// ---- numbers ------------------------------------------------------------------------

// A non-negative value as decimal digits: value = 0.d1d2...dn x 10^point, as far as its
// 15 significant digits go (digits empty for 0).
struct Decimal {
    QString digits;
    int point = 0;
};

Decimal toDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0.0)
        return d;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += QChar(text[i]);
    d.point = std::stoi(text.substr(e + 1)) + 1;
    while (d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

// Rounds half away from zero to keep `fraction` digits after the decimal point.
void roundDecimal(Decimal& d, int fraction)
{
    const int keep = d.point + fraction;
    if (keep >= d.digits.size())
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= u'5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == u'9') {
            d.digits[i] = u'0';
            --i;
        }
        if (i >= 0) {
            d.digits[i] = QChar(d.digits[i].unicode() + 1);
        } else {
            d.digits.prepend(u'1');
            ++d.point;
        }
    }
    while (d.digits.endsWith(u'0'))
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.point = 0;
}

QString integerDigits(const Decimal& d)
{
    if (d.point <= 0 || d.digits.isEmpty())
        return {};
    QString s = d.digits.left(d.point);
    while (s.size() < d.point)
        s += u'0';
    return s;
}

QString fractionDigits(const Decimal& d, int count)
{
    QString s;
    for (int i = 0; i < count; ++i) {
        const int index = d.point + i;
        s += index >= 0 && index < d.digits.size() ? d.digits[index] : QChar(u'0');
    }
    return s;
}

enum class NumberItem { Literal, Zero, Hash, Point, Comma, Percent, Exponent };

struct NumberToken {
    NumberItem item;
    QString text;        // literal text
    bool plus = false;   // exponent shows "+"
};

struct NumberPattern {
    std::vector<NumberToken> tokens;
    bool grouping = false;
    int scale = 0;        // powers of 1000 to divide by
    int percent = 0;
    bool hasPoint = false;
    // Where the parts stand: the first point and exponent (tokens.size() when absent) and
    // the digit placeholders before the point, between point and exponent, and after it.
    size_t pointIndex = 0, exponentIndex = 0;
    std::vector<size_t> integerSlots, fractionSlots, exponentSlots;
};

NumberPattern readNumberPattern(const QString& pattern)
{
    NumberPattern np;
    for (qsizetype i = 0; i < pattern.size();) {
        QString text;
        if (readLiteral(pattern, i, text)) {
            np.tokens.push_back({NumberItem::Literal, text});
            continue;
        }
        const QChar c = pattern[i];
        if (c == u'0') np.tokens.push_back({NumberItem::Zero, {}});
        else if (c == u'#') np.tokens.push_back({NumberItem::Hash, {}});
        else if (c == u'.' && !np.hasPoint) { np.tokens.push_back({NumberItem::Point, {}}); np.hasPoint = true; }
        else if (c == u',') np.tokens.push_back({NumberItem::Comma, {}});
        else if (c == u'%') { np.tokens.push_back({NumberItem::Percent, {}}); ++np.percent; }
        else if ((c == u'E' || c == u'e') && i + 1 < pattern.size() && (pattern[i + 1] == u'+' || pattern[i + 1] == u'-')) {
            np.tokens.push_back({NumberItem::Exponent, QString(c), pattern[i + 1] == u'+'});
            i += 2;
            continue;
        } else np.tokens.push_back({NumberItem::Literal, QString(c)});
        ++i;
    }
    // Commas: between integer digit placeholders they group thousands; right after the last
    // integer placeholder they divide by 1000 each; anywhere else they are literal.
    size_t integerEnd = np.tokens.size();
    for (size_t k = 0; k < np.tokens.size(); ++k)
        if (np.tokens[k].item == NumberItem::Point || np.tokens[k].item == NumberItem::Exponent) {
            integerEnd = k;
            break;
        }
    int lastPlaceholder = -1, firstPlaceholder = -1;
    for (size_t k = 0; k < integerEnd; ++k)
        if (np.tokens[k].item == NumberItem::Zero || np.tokens[k].item == NumberItem::Hash) {
            lastPlaceholder = int(k);
            if (firstPlaceholder < 0)
                firstPlaceholder = int(k);
        }
    for (size_t k = 0; k < np.tokens.size(); ++k) {
        NumberToken& t = np.tokens[k];
        if (t.item != NumberItem::Comma)
            continue;
        if (k < integerEnd && firstPlaceholder >= 0 && int(k) > firstPlaceholder && int(k) < lastPlaceholder) {
            np.grouping = true;
            t.item = NumberItem::Literal; // emitted by the grouping itself
            t.text.clear();
        } else if (k < integerEnd && lastPlaceholder >= 0 && int(k) > lastPlaceholder) {
            bool onlyCommasBetween = true;
            for (size_t b = size_t(lastPlaceholder) + 1; b < k; ++b)
                onlyCommasBetween = onlyCommasBetween && np.tokens[b].item == NumberItem::Comma;
            if (onlyCommasBetween) {
                ++np.scale;
                t.item = NumberItem::Literal;
                t.text.clear();
            } else {
                t = {NumberItem::Literal, QStringLiteral(",")};
            }
        } else {
            t = {NumberItem::Literal, QStringLiteral(",")};
        }
    }

    const auto& tokens = np.tokens;
    np.pointIndex = np.exponentIndex = tokens.size();
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].item == NumberItem::Point && np.pointIndex == tokens.size()) np.pointIndex = k;
        if (tokens[k].item == NumberItem::Exponent && np.exponentIndex == tokens.size()) np.exponentIndex = k;
    }
    const size_t digitsEnd = std::min(np.pointIndex, np.exponentIndex);
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].item != NumberItem::Zero && tokens[k].item != NumberItem::Hash)
            continue;
        if (k < digitsEnd) np.integerSlots.push_back(k);
        else if (k < np.exponentIndex) np.fractionSlots.push_back(k);
        else np.exponentSlots.push_back(k);
    }
    return np;
}

QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// Formats a magnitude with one section; `negative` tells whether a sign is wanted.
QString formatNumberSection(double magnitude, bool negative, const NumberPattern& np)
{
    const auto& tokens = np.tokens;
    const size_t pointIndex = np.pointIndex, exponentIndex = np.exponentIndex;
    const std::vector<size_t>& integerSlots = np.integerSlots;
    const std::vector<size_t>& fractionSlots = np.fractionSlots;
    const std::vector<size_t>& exponentSlots = np.exponentSlots;
    if (integerSlots.empty() && fractionSlots.empty()) {
        // No digits to show: the literals alone.
        QString out;
        for (const NumberToken& t : tokens)
            out += t.item == NumberItem::Percent ? QStringLiteral("%") : t.item == NumberItem::Point ? QStringLiteral(".") : t.text;
        return out;
    }

    Decimal d = toDecimal(magnitude);
    if (!d.digits.isEmpty())
        d.point += 2 * np.percent - 3 * np.scale;
    int exponent = 0;
    const bool scientific = exponentIndex < tokens.size();
    if (scientific && !d.digits.isEmpty()) {
        const int wanted = int(integerSlots.size());
        exponent = d.point - wanted;
        d.point = wanted;
        roundDecimal(d, int(fractionSlots.size()));
        if (d.point > wanted) { // rounding carried into a new digit
            ++exponent;
            d.point = wanted;
        }
    } else {
        roundDecimal(d, int(fractionSlots.size()));
    }
    const bool showSign = negative && !d.digits.isEmpty();

    // Integer digits, right to left into the placeholders; extra digits go to the leftmost.
    const QString intDigits = integerDigits(d);
    std::vector<QString> slotText(tokens.size());
    QString leading; // digits that have no placeholder of their own
    if (np.grouping) {
        int minimumWidth = 0;
        for (size_t n = 0; n < integerSlots.size(); ++n)
            if (tokens[integerSlots[n]].item == NumberItem::Zero) {
                minimumWidth = int(integerSlots.size() - n);
                break;
            }
        QString all = intDigits;
        while (all.size() < minimumWidth)
            all.prepend(u'0');
        slotText[integerSlots.front()] = grouped(all);
    } else {
        qsizetype next = intDigits.size();
        for (size_t n = integerSlots.size(); n-- > 0;) {
            const size_t k = integerSlots[n];
            if (next > 0)
                slotText[k] = intDigits[--next];
            else if (tokens[k].item == NumberItem::Zero)
                slotText[k] = QStringLiteral("0");
        }
        leading = intDigits.left(next);
        if (!integerSlots.empty())
            slotText[integerSlots.front()].prepend(leading);
    }

    // Decimal digits, trailing zeros dropped where the placeholder is "#".
    QString frac = fractionDigits(d, int(fractionSlots.size()));
    int shown = int(frac.size());
    while (shown > 0 && tokens[fractionSlots[shown - 1]].item == NumberItem::Hash && frac[shown - 1] == u'0')
        --shown;
    for (int n = 0; n < int(fractionSlots.size()); ++n)
        slotText[fractionSlots[n]] = n < shown ? QString(frac[n]) : QString();

    // Exponent digits: at least as many as its "0" placeholders.
    if (scientific) {
        int minimum = 0;
        for (size_t k : exponentSlots)
            minimum += tokens[k].item == NumberItem::Zero ? 1 : 0;
        QString e = QString::number(std::abs(exponent));
        while (e.size() < minimum)
            e.prepend(u'0');
        if (!exponentSlots.empty())
            slotText[exponentSlots.front()] = e;
    }

    QString out;
    if (showSign)
        out += u'-';
    for (size_t k = 0; k < tokens.size(); ++k) {
        const NumberToken& t = tokens[k];
        switch (t.item) {
        case NumberItem::Literal: out += t.text; break;
        case NumberItem::Percent: out += u'%'; break;
        case NumberItem::Comma: break;
        case NumberItem::Point:
            if (integerSlots.empty())
                out += intDigits; // ".00" still shows the whole part: 12.5 -> "12.50"
            if (shown > 0 || fractionSlots.empty())
                out += u'.';
            break;
        case NumberItem::Exponent:
            if (integerSlots.empty() && pointIndex == tokens.size())
                out += intDigits;
            out += t.text;
            if (exponent < 0) out += u'-';
            else if (t.plus) out += u'+';
            break;
        case NumberItem::Zero:
        case NumberItem::Hash: out += slotText[k]; break;
        }
    }
    return out;
}

// ---- texts --------------------------------------------------------------------------

struct TextPattern {
    struct Item { bool placeholder; bool orSpace; QString literal; };
    std::vector<Item> items;
    bool lower = false, upper = false, leftToRight = false;
};

TextPattern readTextPattern(const QString& pattern)
{
    TextPattern tp;
    for (qsizetype i = 0; i < pattern.size();) {
        QString lit;
        if (readLiteral(pattern, i, lit)) {
            tp.items.push_back({false, false, lit});
            continue;
        }
        const QChar c = pattern[i++];
        if (c == u'@' || c == u'&') tp.items.push_back({true, c == u'@', {}});
        else if (c == u'<') { tp.lower = true; tp.upper = false; }
        else if (c == u'>') { tp.upper = true; tp.lower = false; }
        else if (c == u'!') tp.leftToRight = true;
        else tp.items.push_back({false, false, QString(c)});
    }
    return tp;
}

QString formatTextSection(const QString& text, const TextPattern& tp)
{
    const auto& items = tp.items;
    const bool lower = tp.lower, upper = tp.upper, leftToRight = tp.leftToRight;
    const QString source = lower ? text.toLower() : upper ? text.toUpper() : text;

    std::vector<QString> parts(items.size());
    int firstSlot = -1, lastSlot = -1;
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].placeholder) {
            if (firstSlot < 0) firstSlot = int(k);
            lastSlot = int(k);
        } else {
            parts[k] = items[k].literal;
        }
    }
    QString extra;
    if (leftToRight) {
        qsizetype next = 0;
        for (size_t k = 0; k < items.size(); ++k) {
            if (!items[k].placeholder)
                continue;
            if (next < source.size()) parts[k] = source[next++];
            else if (items[k].orSpace) parts[k] = QStringLiteral(" ");
        }
        extra = source.mid(next);
        if (lastSlot >= 0) parts[lastSlot] += extra;
    } else {
        qsizetype next = source.size();
        for (size_t k = items.size(); k-- > 0;) {
            if (!items[k].placeholder)
                continue;
            if (next > 0) parts[k] = source[--next];
            else if (items[k].orSpace) parts[k] = QStringLiteral(" ");
        }
        extra = source.left(next);
        if (firstSlot >= 0) parts[firstSlot].prepend(extra);
    }
    QString out;
    for (const QString& p : parts)
        out += p;
    if (firstSlot < 0) // no placeholder at all: the text itself, then or after the literals
        out = leftToRight ? out + extra : extra + out;
    return out;
}

// ---- compiled patterns --------------------------------------------------------------

} // namespace

// A pattern read once: its kind and, per kind it can be used as, its sections' layouts.
struct CompiledPattern {
    QString source; // as the caller gave it
    bool generalNumber = false, generalDate = false;
    QString expanded; // a named format replaced by its pattern
    PatternKind kind = PatternKind::Empty;
    std::vector<QString> sections;
    DatePattern date;                  // the first section (date sections are not chosen by sign)
    std::vector<NumberPattern> numbers; // per section
    std::vector<TextPattern> texts;     // per section
};

namespace {

CompiledPattern compile(const QString& pattern)
{
    CompiledPattern c;
    c.source = pattern;
    c.generalNumber = isGeneralNumber(pattern);
    c.generalDate = isGeneralDate(pattern);
    c.expanded = expandNamed(pattern);
    c.kind = classify(c.expanded);
    c.sections = splitSections(c.expanded);
    // A pattern of literals alone serves as any kind.
    const bool literal = c.kind == PatternKind::Literal;
    if (c.kind == PatternKind::Date || literal)
        c.date = readDatePattern(c.sections[0]);
    for (const QString& section : c.sections) {
        if (c.kind == PatternKind::Number || literal)
            c.numbers.push_back(readNumberPattern(section));
        if (c.kind == PatternKind::Text || literal)
            c.texts.push_back(readTextPattern(section));
    }
    return c;
}

// The compiled form of a pattern, from the last few a thread used (a grid formats a column's
// cells with one pattern, a picker its value with two or three).
std::shared_ptr<const CompiledPattern> compiled(const QString& pattern)
{
    thread_local std::array<std::shared_ptr<const CompiledPattern>, 8> recent;
    for (size_t i = 0; i < recent.size() && recent[i]; ++i) {
        if (recent[i]->source == pattern) {
            std::rotate(recent.begin(), recent.begin() + ptrdiff_t(i), recent.begin() + ptrdiff_t(i) + 1);
            return recent[0];
        }
    }
    std::move_backward(recent.begin(), recent.end() - 1, recent.end());
    recent[0] = std::make_shared<const CompiledPattern>(compile(pattern));
    return recent[0];
}

QString formatAsText(const QString& text, const CompiledPattern& c)
{
    if (text.isEmpty() && c.sections.size() > 1 && !c.sections[1].isEmpty())
        return formatTextSection(text, c.texts[1]);
    return formatTextSection(text, c.texts[0]);
}

} // namespace

DateFormat::DateFormat(const QString& pattern, bool quick)
    : compiled_(compiled(pattern)), quick_(quick),
      writesSection_(!compiled_->generalDate
                     && (compiled_->kind == PatternKind::Date || compiled_->kind == PatternKind::Literal))
{
}

bool DateFormat::writesFromDayNumbers() const { return writesSection_ && compiled_->date.numbersOnly; }

void DateFormat::write(double automationDate, QString& text) const
{
    const CompiledPattern& c = *compiled_;
    if (writesSection_)
        writeDateSection(dateParts(automationDate), c.date, quick_, text);
    else if (c.kind == PatternKind::Number && !c.generalDate)
        text = formatNumber(automationDate, c.expanded);
    else if (c.kind == PatternKind::Text && !c.generalDate)
        text = formatAsText(dateText(automationDate), c);
    else
        text = dateText(automationDate);
}

void DateFormat::write(const DateParts& parts, QString& text) const
{
    if (!isCalendarDay(parts.year, parts.month, parts.day) || !isTimeOfDay(parts.hour, parts.minute, parts.second))
        raiseError(errInvalidProcedureCall, QStringLiteral("Invalid date or time"));
    if (writesSection_)
        writeDateSection(parts, compiled_->date, quick_, text);
    else
        write(fromYmdHms(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second), text);
}

QString formatDate(double automationDate, const QString& pattern)
{
    if (pattern.isEmpty())
        return dateText(automationDate);
    QString text;
    DateFormat(pattern).write(automationDate, text);
    return text;
}

QString formatNumber(double value, const QString& pattern)
{
    if (pattern.isEmpty())
        return numberText(value);
    const std::shared_ptr<const CompiledPattern> c = compiled(pattern);
    if (c->generalNumber)
        return numberText(value);
    switch (c->kind) {
    case PatternKind::Date:
        return formatDate(value, c->expanded);
    case PatternKind::Text:
        return formatAsText(numberText(value), *c);
    default:
        break;
    }
    if (!std::isfinite(value))
        return numberText(value);
    // An empty or missing section falls back to the first; only the first shows a sign.
    auto section = [&c](size_t n) -> const NumberPattern* {
        return n < c->sections.size() && !c->sections[n].isEmpty() ? &c->numbers[n] : nullptr;
    };
    if (value == 0.0 && section(2))
        return formatNumberSection(0.0, false, *section(2));
    if (value < 0.0 && section(1))
        return formatNumberSection(-value, false, *section(1));
    return formatNumberSection(std::fabs(value), value < 0.0, c->numbers[0]);
}

QString formatText(const QString& text, const QString& pattern)
{
    if (pattern.isEmpty())
        return text;
    const std::shared_ptr<const CompiledPattern> c = compiled(pattern);
    double value = 0.0;
    if (c->generalNumber)
        return tryToNumber(text, value) ? numberText(value) : text;
    // A date pattern reads a number as the automation date it stands for, in every branch; a
    // number beyond the calendar is no date and stays the text it is.
    const auto asDate = [&] { return tryToDate(text, value) || (tryToNumber(text, value) && isDateInRange(value)); };
    if (c->generalDate)
        return asDate() ? dateText(value) : text;
    switch (c->kind) {
    case PatternKind::Date:
        if (asDate())
            return formatDate(value, c->expanded);
        return text;
    case PatternKind::Number:
        if (tryToNumber(text, value))
            return formatNumber(value, c->expanded);
        return text;
    default:
        return formatAsText(text, *c);
    }
}

} // namespace runtime
