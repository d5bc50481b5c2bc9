#pragma once
// ISO 8601 date texts as stored in the database ("yyyy-MM-dd", with an optional
// "[T ]hh:mm[:ss[.fff]]" and zone suffix, or a time alone) turned into automation dates.
// The zone suffix is ignored: the value is the date and time as written.
#include <QByteArrayView>
#include <QString>

namespace ado {

bool automationDateOfIsoText(QStringView text, double& date);
// The same for text as SQLite stores it (UTF-8), without making a QString of it first.
bool automationDateOfIsoText(QByteArrayView utf8, double& date);

// The calendar day and time of an ASCII text that automationDateOfIsoText reads as a date
// (not a time alone), for readers that want the day's numbers rather than an automation date.
// False for any other text.
struct IsoDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
bool isoDateTimeOfAsciiText(QByteArrayView ascii, IsoDateTime& parts);

} // namespace ado
