#include "platform/runtime/Format.h"
#include "platform/runtime/DateParts.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numeric.h"
#include <charconv>
#include <cmath>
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

std::vector<DateToken> readDatePattern(const QString& pattern)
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
    return tokens;
}

QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// Week of the year with Sunday as the first day and the week of 1 January as week 1.
int weekOfYear(const DateParts& p)
{
    const int jan1Weekday = (p.dayOfWeek - 1 - (p.dayOfYear - 1) % 7 + 7) % 7; // 0 = Sunday
    return (p.dayOfYear - 1 + jan1Weekday) / 7 + 1;
}

QString designator(const QString& form, bool pm)
{
    // The case of the pattern's own "AM/PM" or "A/P" is kept ("am/pm" gives "am").
    const qsizetype slash = form.indexOf(u'/');
    return pm ? form.mid(slash + 1) : form.left(slash);
}

QString formatDateSection(const DateParts& p, const QString& pattern)
{
    const std::vector<DateToken> tokens = readDatePattern(pattern);
    bool twelveHour = false;
    for (const DateToken& t : tokens)
        twelveHour = twelveHour || t.field == DateField::Designator;
    QString out;
    for (const DateToken& t : tokens) {
        switch (t.field) {
        case DateField::Literal: out += t.text; break;
        case DateField::Day:
            if (t.count == 1) out += QString::number(p.day);
            else if (t.count == 2) out += padded(p.day, 2);
            else if (t.count == 3) out += weekdayName(p.dayOfWeek).left(3);
            else out += weekdayName(p.dayOfWeek);
            break;
        case DateField::Month:
        case DateField::MonthOrMinute:
            if (t.count == 1) out += QString::number(p.month);
            else if (t.count == 2) out += padded(p.month, 2);
            else if (t.count == 3) out += monthName(p.month).left(3);
            else out += monthName(p.month);
            break;
        case DateField::Minute: out += padded(p.minute, t.count >= 2 ? 2 : 1); break;
        case DateField::Second: out += padded(p.second, t.count >= 2 ? 2 : 1); break;
        case DateField::Year:
            out += t.count == 2 ? padded(p.year % 100, 2) : padded(p.year, 4);
            break;
        case DateField::DayOfYear: out += QString::number(p.dayOfYear); break;
        case DateField::Hour:
        case DateField::Hour24: {
            int hour = p.hour;
            if (t.field == DateField::Hour && twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += padded(hour, t.count >= 2 ? 2 : 1);
            break;
        }
        case DateField::Designator: out += designator(t.text, p.hour >= 12); break;
        case DateField::Weekday: out += QString::number(p.dayOfWeek); break;
        case DateField::Week: out += QString::number(weekOfYear(p)); break;
        case DateField::Quarter: out += QString::number((p.month - 1) / 3 + 1); break;
        }
    }
    return out;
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
QString formatNumberSection(double magnitude, bool negative, const QString& pattern)
{
    const NumberPattern np = readNumberPattern(pattern);
    const auto& tokens = np.tokens;

    size_t pointIndex = tokens.size(), exponentIndex = tokens.size();
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].item == NumberItem::Point && pointIndex == tokens.size()) pointIndex = k;
        if (tokens[k].item == NumberItem::Exponent && exponentIndex == tokens.size()) exponentIndex = k;
    }
    const size_t integerEnd = std::min(pointIndex, exponentIndex);
    auto isDigit = [](const NumberToken& t) { return t.item == NumberItem::Zero || t.item == NumberItem::Hash; };
    std::vector<size_t> integerSlots, fractionSlots, exponentSlots;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (!isDigit(tokens[k]))
            continue;
        if (k < integerEnd) integerSlots.push_back(k);
        else if (k < exponentIndex) fractionSlots.push_back(k);
        else exponentSlots.push_back(k);
    }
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

QString formatTextSection(const QString& text, const QString& pattern)
{
    struct Item { bool placeholder; bool orSpace; QString literal; };
    std::vector<Item> items;
    bool lower = false, upper = false, leftToRight = false;
    for (qsizetype i = 0; i < pattern.size();) {
        QString lit;
        if (readLiteral(pattern, i, lit)) {
            items.push_back({false, false, lit});
            continue;
        }
        const QChar c = pattern[i++];
        if (c == u'@' || c == u'&') items.push_back({true, c == u'@', {}});
        else if (c == u'<') { lower = true; upper = false; }
        else if (c == u'>') { upper = true; lower = false; }
        else if (c == u'!') leftToRight = true;
        else items.push_back({false, false, QString(c)});
    }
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

QString formatAsText(const QString& text, const QString& pattern)
{
    const std::vector<QString> sections = splitSections(pattern);
    if (text.isEmpty() && sections.size() > 1 && !sections[1].isEmpty())
        return formatTextSection(text, sections[1]);
    return formatTextSection(text, sections[0]);
}

} // namespace

QString formatDate(double automationDate, const QString& pattern)
{
    if (pattern.isEmpty() || isGeneralDate(pattern))
        return dateText(automationDate);
    const QString p = expandNamed(pattern);
    switch (classify(p)) {
    case PatternKind::Number:
        return formatNumber(automationDate, p);
    case PatternKind::Text:
        return formatAsText(dateText(automationDate), p);
    default:
        break;
    }
    const DateParts parts = dateParts(automationDate);
    // Sections of a date pattern are not chosen by sign: the first one serves.
    return formatDateSection(parts, splitSections(p)[0]);
}

QString formatNumber(double value, const QString& pattern)
{
    if (pattern.isEmpty() || isGeneralNumber(pattern))
        return numberText(value);
    const QString p = expandNamed(pattern);
    switch (classify(p)) {
    case PatternKind::Date:
        return formatDate(value, p);
    case PatternKind::Text:
        return formatAsText(numberText(value), p);
    default:
        break;
    }
    if (!std::isfinite(value))
        return numberText(value);
    const std::vector<QString> sections = splitSections(p);
    // An empty or missing section falls back to the first; only the first shows a sign.
    auto section = [&sections](size_t n) -> const QString* {
        return n < sections.size() && !sections[n].isEmpty() ? &sections[n] : nullptr;
    };
    if (value == 0.0 && section(2))
        return formatNumberSection(0.0, false, *section(2));
    if (value < 0.0 && section(1))
        return formatNumberSection(-value, false, *section(1));
    return formatNumberSection(std::fabs(value), value < 0.0, sections[0]);
}

QString formatText(const QString& text, const QString& pattern)
{
    if (pattern.isEmpty() || isGeneralNumber(pattern) || isGeneralDate(pattern)) {
        double value = 0.0;
        if (isGeneralNumber(pattern) && tryToNumber(text, value))
            return numberText(value);
        if (isGeneralDate(pattern) && tryToDate(text, value))
            return dateText(value);
        return text;
    }
    const QString p = expandNamed(pattern);
    double value = 0.0;
    switch (classify(p)) {
    case PatternKind::Date:
        if (tryToDate(text, value) || tryToNumber(text, value))
            return formatDate(value, p);
        return text;
    case PatternKind::Number:
        if (tryToNumber(text, value))
            return formatNumber(value, p);
        return text;
    default:
        return formatAsText(text, p);
    }
}

} // namespace runtime
