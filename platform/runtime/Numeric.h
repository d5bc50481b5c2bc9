#pragma once
// Numeric test and conversion of texts, and the plain text form of numbers.
#include <QString>

namespace runtime {

// True when text is a number: optional surrounding spaces or tabs, a leading sign, digits
// with optional thousands separators, decimals, exponent ("  -1,234.5e3 "). Separators must
// group the whole part by three ("1,234,567"; "1,5" is not a number); no locale, no "&H",
// no trailing sign or brackets. "", " " and magnitudes beyond a Double are not numbers.
bool isNumeric(const QString& text);

// The value of a text that isNumeric accepts; Type mismatch (13) otherwise.
double toNumber(const QString& text);

// As toNumber, without raising: false when text is not a number.
bool tryToNumber(const QString& text, double& value);
bool tryToNumber(QStringView text, double& value);

// Plain text form of a Double: up to 15 significant digits, no trailing zeros, no
// thousands separators, "E+nn"/"E-nn" for very large or small magnitudes (1E+16, 1E-05).
QString numberText(double value);

} // namespace runtime
