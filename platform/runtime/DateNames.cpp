/*
 * Maps month numbers 1 to 12, and weekday numbers 1 (Sunday) to 7, to fixed English names that do
 * not depend on the system's locale.
 */
#include "platform/runtime/DateParts.h"

namespace runtime {

QString monthName(int month)
{
    static const char* const names[] = {"January", "February", "March", "April", "May", "June", "July",
                                        "August", "September", "October", "November", "December"};
    // An index out of range, such as 0 or 13, gives an empty QString instead of reading past the
    // table.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString weekdayName(int dayOfWeek)
{
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromLatin1(names[dayOfWeek - 1]) : QString();
}

} // namespace runtime
