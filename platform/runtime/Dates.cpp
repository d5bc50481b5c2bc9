#include "platform/runtime/Dates.h"
#include "platform/runtime/DateParts.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include <QDate>
#include <QTime>
#include <cmath>
#include <vector>

namespace runtime {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The proleptic Gregorian calendar day of a day number, without going through QDate (whose
// every part read converts the day again; a load formats a date on every row). Years count
// astronomically here (year 0 exists); QDate's, and ours outside, skip from -1 to 1.
struct CivilDay {
    int64_t year;
    int month, day;
};

CivilDay civilDay(int64_t daysSinceEpoch)
{
    // Counted from 1 March of year 0, in 400-year eras of 146097 days each.
    const int64_t z = daysSinceEpoch + 693899;
    const int64_t era = floorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayFromMarch = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayFromMarch + 2) / 153;
    CivilDay c;
    c.day = int(dayFromMarch - (153 * monthFromMarch + 2) / 5 + 1);
    c.month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    c.year = yearOfEra + era * 400 + (c.month <= 2 ? 1 : 0);
    return c;
}

// The day number of a proleptic Gregorian day (the inverse of civilDay).
int64_t dayNumber(int64_t year, int month, int day)
{
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = floorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayFromMarch = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayFromMarch;
    return era * 146097 + dayOfEra - 693899;
}

// Out of line: the texts are built only when a date is refused, not on every call.
[[noreturn, gnu::cold, gnu::noinline]] void raiseInvalidDateTime(int year, int month, int day, int hour, int minute, int second)
{
    runtime::raiseError(runtime::errInvalidProcedureCall, QStringLiteral("Invalid date or time %1-%2-%3 %4:%5:%6")
                                                              .arg(year).arg(month).arg(day)
                                                              .arg(hour).arg(minute).arg(second));
}

} // namespace

// An automation date keeps the time of day as a positive fraction even before the epoch
// (-1.25 is 29 December 1899 06:00), so the value is not a linear time scale. Everything
// below works on whole seconds since the epoch on a linear scale.
int64_t linearSeconds(double date)
{
    if (!std::isfinite(date) || std::fabs(date) > 3.0e6)
        runtime::raiseError(runtime::errOverflow);
    const double whole = std::trunc(date);
    const double linearDays = whole + std::fabs(date - whole);
    return static_cast<int64_t>(std::llround(linearDays * double(kSecondsPerDay)));
}

double fromLinearSeconds(int64_t seconds)
{
    const int64_t days = floorDiv(seconds, kSecondsPerDay);
    const double fraction = double(seconds - days * kSecondsPerDay) / double(kSecondsPerDay);
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

DateParts dateParts(double date)
{
    const int64_t seconds = linearSeconds(date);
    const int64_t days = floorDiv(seconds, kSecondsPerDay);
    const int64_t secondOfDay = seconds - days * kSecondsPerDay;
    const CivilDay day = civilDay(days);
    DateParts parts;
    parts.year = int(day.year > 0 ? day.year : day.year - 1); // astronomicalYear's inverse
    parts.month = day.month;
    parts.day = day.day;
    parts.hour = int(secondOfDay / 3600);
    parts.minute = int(secondOfDay / 60 % 60);
    parts.second = int(secondOfDay % 60);
    return parts;
}

int dayOfWeek(const DateParts& parts)
{
    // Day 0 was a Saturday.
    const int64_t daysFromSunday = dayNumber(astronomicalYear(parts.year), parts.month, parts.day) + 6;
    return int(daysFromSunday - floorDiv(daysFromSunday, 7) * 7) + 1;
}

int dayOfYear(const DateParts& parts)
{
    static constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leapDay = parts.month > 2 && isLeapYear(astronomicalYear(parts.year));
    return kDaysBeforeMonth[parts.month - 1] + parts.day + (leapDay ? 1 : 0);
}

namespace {

// fromYmdHms for parts already checked; the date reader calls it for every date it reads.
inline double automationDate(const DateParts& p)
{
    const int64_t days = dayNumber(astronomicalYear(p.year), p.month, p.day);
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        return double(days); // what fromLinearSeconds gives for the day's first second
    return fromLinearSeconds(days * kSecondsPerDay + p.hour * 3600 + p.minute * 60 + p.second);
}

} // namespace

double fromYmdHms(int year, int month, int day, int hour, int minute, int second)
{
    if (!isCalendarDay(year, month, day) || !isTimeOfDay(hour, minute, second))
        raiseInvalidDateTime(year, month, day, hour, minute, second);
    return automationDate(DateParts{year, month, day, hour, minute, second});
}

double fromQDateTime(const QDateTime& value)
{
    if (!value.isValid())
        runtime::raiseError(runtime::errInvalidProcedureCall, QStringLiteral("Invalid date"));
    const QDate d = value.date();
    const QTime t = value.time();
    return fromYmdHms(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QDateTime toQDateTime(double date)
{
    const DateParts p = dateParts(date);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

double today()
{
    const QDate d = QDate::currentDate();
    return fromYmdHms(d.year(), d.month(), d.day());
}

double now() { return fromQDateTime(QDateTime::currentDateTime()); }

int64_t secondsBetween(double a, double b) { return linearSeconds(b) - linearSeconds(a); }

bool isDateInRange(double date) { return date >= -657434.0 && date <= 2958465.99999999; }

QString dateText(double date)
{
    const DateParts p = dateParts(date);
    const bool hasTime = p.hour != 0 || p.minute != 0 || p.second != 0;
    const bool hasDate = p.year != 1899 || p.month != 12 || p.day != 30;
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(p.hour, 2, 10, QLatin1Char('0'))
                             .arg(p.minute, 2, 10, QLatin1Char('0'))
                             .arg(p.second, 2, 10, QLatin1Char('0'));
    if (!hasDate && hasTime)
        return time;
    const QString day = QStringLiteral("%1/%2/%3")
                            .arg(p.day, 2, 10, QLatin1Char('0'))
                            .arg(p.month, 2, 10, QLatin1Char('0'))
                            .arg(p.year, 4, 10, QLatin1Char('0'));
    return hasTime ? day + u' ' + time : day;
}

// ---- the date test ----------------------------------------------------------------

namespace {

struct Token {
    enum Kind { Number, Word, Colon } kind;
    QString text;
    int value = 0;
};

// Words a date text may hold besides numbers: month and weekday names, AM/PM, and the "T"
// of ISO 8601 between date and time.
bool tokenize(QStringView text, std::vector<Token>& tokens)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            qsizetype j = i;
            while (j < text.size() && text[j].unicode() >= '0' && text[j].unicode() <= '9')
                ++j;
            if (j - i > 4)
                return false;
            Token t{Token::Number, text.mid(i, j - i).toString()};
            t.value = t.text.toInt();
            tokens.push_back(t);
            i = j;
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            qsizetype j = i;
            while (j < text.size() && ((text[j] >= u'a' && text[j] <= u'z') || (text[j] >= u'A' && text[j] <= u'Z')))
                ++j;
            tokens.push_back(Token{Token::Word, text.mid(i, j - i).toString().toLower()});
            i = j;
        } else if (c == u':') {
            tokens.push_back(Token{Token::Colon, QStringLiteral(":")});
            ++i;
        } else if (c == u' ' || c == u'\t' || c == u'/' || c == u'-' || c == u'.' || c == u',') {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

int monthOfWord(const QString& word)
{
    for (int m = 1; m <= 12; ++m) {
        const QString full = monthName(m).toLower();
        if (word == full || (word.size() == 3 && full.startsWith(word)))
            return m;
    }
    if (word == u"sept")
        return 9;
    return 0;
}

bool isWeekdayWord(const QString& word)
{
    for (int d = 1; d <= 7; ++d) {
        const QString full = weekdayName(d).toLower();
        if (word == full || (word.size() == 3 && full.startsWith(word)))
            return true;
    }
    return false;
}

int expandYear(const Token& t)
{
    if (t.text.size() > 2)
        return t.value;
    return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}

// A day a date text may name: a calendar day of the years 100 to 9999.
bool validDay(int y, int m, int d)
{
    return y >= 100 && y <= 9999 && isCalendarDay(y, m, d);
}

// Three plain numbers with no order given: day first unless only month first makes a date
// (12/25/2024).
void orderDayFirst(int year, int& day, int& month)
{
    if (!validDay(year, month, day) && validDay(year, day, month))
        std::swap(day, month);
}

// The numbers of a text of the "dd/MM/yyyy" shape (two digits, "/", two digits, "/", four
// digits), as the control writes dates; false for a text of any other shape.
bool readDayMonthYearShape(QStringView text, int& day, int& month, int& year)
{
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return false;
    day = asciiDigitsAt(text, 0, 2);
    month = asciiDigitsAt(text, 3, 2);
    year = asciiDigitsAt(text, 6, 4);
    return (day | month | year) >= 0;
}

// The parts of a date text by its tokens, before the day is checked. order, when given, names
// which of three plain numbers is the day, the month and the year ("dMy", "Mdy", "yMd", ...);
// without it the year comes first when written with more than two digits, else the day,
// unless only month first makes a date. Out of line, so that the reader's quick branch does
// not set up this one's frame.
[[gnu::noinline]] bool readTokens(QStringView text, QStringView order, DateParts& parts)
{
    std::vector<Token> tokens;
    if (!tokenize(text, tokens) || tokens.empty())
        return false;

    // The time: n:n[:n] with an optional AM/PM after it.
    bool hasTime = false;
    int& hour = parts.hour;
    int& minute = parts.minute;
    int& second = parts.second;
    std::vector<Token> rest;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const bool startsTime = tokens[i].kind == Token::Number && i + 2 < tokens.size()
                                && tokens[i + 1].kind == Token::Colon && tokens[i + 2].kind == Token::Number;
        if (!startsTime) {
            rest.push_back(tokens[i]);
            continue;
        }
        if (hasTime || tokens[i].text.size() > 2 || tokens[i + 2].text.size() > 2)
            return false;
        hasTime = true;
        hour = tokens[i].value;
        minute = tokens[i + 2].value;
        i += 2;
        if (i + 2 < tokens.size() && tokens[i + 1].kind == Token::Colon && tokens[i + 2].kind == Token::Number) {
            if (tokens[i + 2].text.size() > 2)
                return false;
            second = tokens[i + 2].value;
            i += 2;
        }
        if (i + 1 < tokens.size() && tokens[i + 1].kind == Token::Word
            && (tokens[i + 1].text == u"am" || tokens[i + 1].text == u"pm")) {
            if (hour < 1 || hour > 12)
                return false;
            const bool pm = tokens[i + 1].text == u"pm";
            hour = hour % 12 + (pm ? 12 : 0);
            ++i;
        }
    }
    if (!isTimeOfDay(hour, minute, second))
        return false;

    std::vector<Token> numbers;
    int month = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const Token& t = rest[i];
        if (t.kind == Token::Colon)
            return false;
        if (t.kind == Token::Number) {
            numbers.push_back(t);
            continue;
        }
        if (t.text == u"t" && hasTime)
            continue; // ISO 8601 "2024-05-01T10:30"
        if (isWeekdayWord(t.text))
            continue;
        const int m = monthOfWord(t.text);
        if (m == 0 || month != 0)
            return false;
        month = m;
    }

    int year = 0, day = 0;
    if (numbers.empty() && month == 0) {
        parts.year = 1899; // a time alone is on day 0
        parts.month = 12;
        parts.day = 30;
        return hasTime;
    }
    if (month != 0) {
        // A month name with a day and a year in either order ("01 Feb 2024", "Feb 1, 2024").
        if (numbers.size() != 2)
            return false;
        const Token& a = numbers[0];
        const Token& b = numbers[1];
        if (a.text.size() > 2 && b.text.size() <= 2) {
            year = expandYear(a);
            day = b.value;
        } else if (a.text.size() <= 2) {
            day = a.value;
            year = expandYear(b);
        } else {
            return false;
        }
    } else {
        if (numbers.size() != 3)
            return false;
        const Token& a = numbers[0];
        const Token& b = numbers[1];
        const Token& c = numbers[2];
        if (!order.isEmpty()) {
            for (qsizetype i = 0; i < 3; ++i) {
                const Token& t = numbers[size_t(i)];
                if (order[i] == u'y') {
                    year = expandYear(t);
                } else if (t.text.size() > 2) {
                    return false;
                } else if (order[i] == u'd') {
                    day = t.value;
                } else {
                    month = t.value;
                }
            }
        } else if (a.text.size() > 2) { // year first: yyyy/MM/dd, yyyy-MM-dd
            if (b.text.size() > 2 || c.text.size() > 2)
                return false;
            year = a.value;
            month = b.value;
            day = c.value;
        } else { // day first unless only month first makes a date (12/25/2024)
            if (b.text.size() > 2)
                return false;
            year = expandYear(c);
            day = a.value;
            month = b.value;
            orderDayFirst(year, day, month);
        }
    }
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return true;
}

// The date of parts read from a text whose time of day is checked, when they name a day.
bool dateOfParts(const DateParts& parts, double& result)
{
    if (!validDay(parts.year, parts.month, parts.day))
        return false;
    result = automationDate(parts);
    return true;
}

// The one date reader. The "dd/MM/yyyy" shape the control writes is read without tokens: the
// same three numbers the tokens give, ordered as they order them. (Its parts are apart from
// the tokens' so that they can stay in registers.)
bool parseDate(QStringView text, double& result, QStringView order = {})
{
    int day = 0, month = 0, year = 0;
    if (order.isEmpty() && readDayMonthYearShape(text, day, month, year)) {
        orderDayFirst(year, day, month);
        return dateOfParts(DateParts{year, month, day, 0, 0, 0}, result);
    }
    DateParts parts;
    return readTokens(text, order, parts) && dateOfParts(parts, result);
}

} // namespace

bool tryToDate(QStringView text, double& date) { return parseDate(text, date); }

bool tryToDate(const QString& text, double& date) { return tryToDate(QStringView(text), date); }

bool tryToDateInOrder(const QString& text, QStringView order, double& date)
{
    const bool permutation = order.size() == 3 && order.contains(u'd') && order.contains(u'M') && order.contains(u'y');
    return permutation && parseDate(text, date, order);
}

bool isDate(const QString& text)
{
    double ignored = 0.0;
    return tryToDate(QStringView(text), ignored);
}

double toDate(const QString& text)
{
    double date = 0.0;
    if (!tryToDate(QStringView(text), date))
        runtime::raiseError(runtime::errTypeMismatch);
    return date;
}

} // namespace runtime
