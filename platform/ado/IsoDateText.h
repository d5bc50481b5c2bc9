#pragma once
// ISO 8601 date texts as stored in the database ("yyyy-MM-dd", with an optional
// "[T ]hh:mm[:ss[.fff]]" and zone suffix, or a time alone) turned into automation dates.
// The zone suffix is ignored: the value is the date and time as written.
#include <QString>

namespace ado {

bool automationDateOfIsoText(const QString& text, double& date);

} // namespace ado
