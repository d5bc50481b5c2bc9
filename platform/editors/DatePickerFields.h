#pragma once
// The fields of a date pattern (the run-time Format service's language), as the date
// picker steps and displays them: runs of one pattern letter, "..." and \x literals, other
// characters literal, and runs of X as callback fields whose text the owner supplies.
#include <QString>
#include <vector>

namespace editors {

struct DatePatternField {
    enum Kind { Literal, Day, Month, Year, Hour, Minute, Second, AmPm, Callback };
    Kind kind;
    QString pattern; // the field's piece of the pattern, as written
};

std::vector<DatePatternField> splitDatePattern(const QString& pattern);

// Whether the picker can step or type into the field.
inline bool isEditableField(const DatePatternField& field) { return field.kind != DatePatternField::Literal; }

// The date moved by delta units of the field's kind; the day of the month is kept within the
// new month. Returns the date unchanged for literals and callback fields.
double stepDate(double date, DatePatternField::Kind kind, int delta);

} // namespace editors
