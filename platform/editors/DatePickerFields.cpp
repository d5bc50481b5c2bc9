/*
 * Splits a date pattern into literal and field pieces in one left-to-right pass, and moves a date
 * by one field's unit. Quoted text, escapes, AM/PM markers and runs of one letter are each taken
 * whole, and adjacent literal pieces merge into one. stepDate works on automation dates, adding
 * fractions of a day for time fields and going through QDate for months and years.
 */
#include "platform/editors/DatePickerFields.h"
#include "platform/runtime/Dates.h"
#include <QDateTime>
#include <algorithm>

namespace editors {

std::vector<DatePatternField> splitDatePattern(const QString& pattern)
{
    using K = DatePatternField::Kind;
    std::vector<DatePatternField> fields;
    // Merging keeps, for instance, a "/" and a quoted piece after it as one literal.
    const auto addLiteral = [&fields](const QString& piece) {
        if (!fields.empty() && fields.back().kind == K::Literal)
            fields.back().pattern += piece;
        else
            fields.push_back({K::Literal, piece});
    };
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            const int end = pattern.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote takes the rest of the pattern as literal.
            const int stop = end < 0 ? pattern.size() : end + 1;
            addLiteral(pattern.mid(i, stop - i));
            i = stop;
            continue;
        }
        bool designator = false;
        // "AM/PM" is tried before "A/P", and both match in any case.
        for (const char* marker : {"AM/PM", "A/P"}) {
            const QString text = QLatin1String(marker);
            if (pattern.mid(i, text.size()).compare(text, Qt::CaseInsensitive) == 0) {
                fields.push_back({K::AmPm, pattern.mid(i, text.size())});
                i += int(text.size());
                designator = true;
                break;
            }
        }
        if (designator)
            continue;
        if (c == QLatin1Char('\\')) {
            // The backslash and the one character after it form a literal; at the end of the
            // pattern only the backslash remains.
            addLiteral(pattern.mid(i, 2));
            i += 2;
            continue;
        }
        int run = i + 1;
        while (run < pattern.size() && pattern.at(run) == c)
            ++run;
        const QString piece = pattern.mid(i, run - i);
        const int width = run - i;
        i = run;
        K kind = K::Literal;
        switch (c.unicode()) {
        case 'X': kind = K::Callback; break;
        case 'd': kind = K::Day; break;
        case 'M': kind = K::Month; break;
        // A single y is stepped as a day.
        case 'y': kind = width == 1 ? K::Day : K::Year; break;
        case 'h': case 'H': kind = K::Hour; break;
        case 'n': case 's': kind = c == QLatin1Char('n') ? K::Minute : K::Second; break;
        case 'm': {
            // Minute after an hour or before a second, month otherwise, as the formatter reads it.
            K previous = K::Literal;
            for (auto it = fields.rbegin(); it != fields.rend(); ++it)
                if (it->kind != K::Literal) { previous = it->kind; break; }
            const QString rest = pattern.mid(i);
            const int nextLetter = int(std::find_if(rest.begin(), rest.end(), [](QChar ch) { return ch.isLetter(); }) - rest.begin());
            const bool secondNext = nextLetter < rest.size() && rest.at(nextLetter) == QLatin1Char('s');
            // Examples: "hh:mm" and "mm:ss" give minutes, while "dd/mm/yy" gives a month.
            kind = previous == K::Hour || secondNext ? K::Minute : K::Month;
            break;
        }
        case 't': case 'A': case 'a': case 'P': case 'p': kind = K::AmPm; break;
        default: break;
        }
        if (kind == K::Literal)
            addLiteral(piece);
        else
            fields.push_back({kind, piece});
    }
    return fields;
}

double stepDate(double date, DatePatternField::Kind kind, int delta)
{
    using K = DatePatternField::Kind;
    switch (kind) {
    case K::Day: return date + delta;
    case K::Hour: return date + delta / 24.0;
    case K::Minute: return date + delta / 1440.0;
    case K::Second: return date + delta / 86400.0;
    // Half a day, which switches between AM and PM.
    case K::AmPm: return date + delta * 0.5;
    case K::Month:
    case K::Year: {
        const QDateTime moment = runtime::toQDateTime(date);
        // QDate keeps the day within the new month, so 31 January plus one month is the last day
        // of February.
        const QDate day = kind == K::Month ? moment.date().addMonths(delta) : moment.date().addYears(delta);
        return runtime::fromQDateTime(QDateTime(day, moment.time()));
    }
    default: return date;
    }
}

} // namespace editors
