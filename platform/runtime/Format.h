#pragma once
// Text formatting with a format pattern: dates, numbers and "@"/"&" text patterns. No
// dependence on the system's locale: English month and day names, "." decimal point, ","
// thousands separator, "/" and ":" printed as they stand.
//
// Date patterns (letters outside quotes):
//   d dd ddd dddd   day 5, 05, Sun, Sunday          M MM MMM MMMM  month 3, 03, Mar, March
//   yy yyyy         year 24, 2024 (yyy as yyyy)     y              day of the year 1..366
//   h hh            hour, 12-hour when the pattern has an AM/PM designator, else 24-hour
//   H HH            hour, always 24-hour            n nn           minute
//   m mm            minute after an hour or before a second, month otherwise ("dd/mm/yyyy")
//   s ss            second                          tt t           AM/PM, A/P
//   AM/PM am/pm A/P a/p   designator in that case   w ww q        weekday (Sunday 1), week, quarter
//   Weeks start on Sunday; the week holding 1 January is week 1.
// Number patterns: 0 (digit or zero), # (digit or nothing), "." (decimal point), "," between
//   digit placeholders (thousands separators) or right before the decimal point (divide by
//   1000), "%" (times 100), E+ E- e+ e- (exponent), up to three sections "positive;negative;zero".
//   Rounding is half away from zero on the value's 15-digit decimal form (1.005 -> "1.01").
//   The decimal point is left out when no decimal digit follows it ("#.##" gives "5" for 5).
// Text patterns: "@" a character or a space, "&" a character or nothing, "<" lower case, ">"
//   upper case, "!" fill placeholders left to right (they fill right to left otherwise); the
//   characters of a text beyond the placeholders stand at the first placeholder (right to left)
//   or after the last one ("!"). A second section "...;..." is used for an empty text.
// In every kind: "\x" and "..." are literal; any other character stands for itself.
// Named formats: "General Number", "Fixed", "Standard", "Percent", "Scientific", "Currency",
//   "General Date", "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time",
//   "Short Time" (any letter case).
#include "platform/runtime/DateParts.h"
#include <QString>
#include <memory>

namespace runtime {

// An automation date with a pattern; an empty pattern gives dateText. A number pattern
// formats the date's value as a number. Overflow (6) for a value no calendar can show.
QString formatDate(double automationDate, const QString& pattern);

struct CompiledPattern;

// A pattern read once for formatting many dates with it, each into a text whose buffer the
// caller reuses (a load's date cells): the text formatDate gives. A pattern of day and month
// numbers, years and literals alone ("dd/MM/yyyy", "yyyy-M-d") writes most days as a copy of
// its prepared text with the numbers filled in.
class DateFormat {
public:
    // quick false writes every date by the pattern's tokens one by one, for checking the
    // prepared text against them.
    explicit DateFormat(const QString& pattern, bool quick = true);

    void write(double automationDate, QString& text) const;
    // The date of these parts, as dateParts gives them; the same text as for that date.
    void write(const DateParts& parts, QString& text) const;

    // The pattern is made of day and month numbers, years and literals alone.
    bool writesFromDayNumbers() const;

private:
    std::shared_ptr<const CompiledPattern> compiled_;
    bool quick_;
    bool writesSection_; // a date section, not a number, a text or the general date
};

// A number with a pattern; an empty pattern gives numberText. A date pattern formats the
// number as an automation date, a text pattern formats its numberText.
QString formatNumber(double value, const QString& pattern);

// A text with a pattern, as formatting a text value does: a text pattern formats the text; a
// date pattern (named ones too) formats a text that isDate accepts, or a number within the
// automation date range, as that date; a number
// pattern formats a text that isNumeric accepts as that number; any other text comes back
// unchanged, as it does with an empty pattern.
QString formatText(const QString& text, const QString& pattern);

} // namespace runtime
