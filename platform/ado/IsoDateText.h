#pragma once
// ISO 8601 date texts as stored in the database ("yyyy-MM-dd", with an optional
// "[T ]hh:mm[:ss[.fff]]" and zone suffix, or a time alone) turned into automation dates.
// The zone suffix is ignored: the value is the date and time as written.
#include "platform/runtime/DateParts.h"
#include <QByteArrayView>
#include <QString>

namespace ado {

bool automationDateOfIsoText(QStringView text, double& date);
// The same for text as SQLite stores it (UTF-8), without making a QString of it first.
bool automationDateOfIsoText(QByteArrayView utf8, double& date);

// The calendar day and time of a text that automationDateOfIsoText reads (a time alone is on
// 30 December 1899), for readers that want the day's numbers rather than an automation date.
// False for any other text.
bool isoDateTimeOfText(QStringView text, runtime::DateParts& parts);
bool isoDateTimeOfText(QByteArrayView utf8, runtime::DateParts& parts);

} // namespace ado
