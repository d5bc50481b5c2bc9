#pragma once
// Whole-number conversions shared by every layer: round to nearest with halves to even,
// and the 16/32-bit conversions that raise Overflow (6) out of range.
#include <cstdint>

namespace runtime {

// 100.5 -> 100, 101.5 -> 102, -2.5 -> -2. NaN and infinities raise Overflow.
double roundHalfEven(double value);

// roundHalfEven, then range-checked; Overflow (6) when the result does not fit.
int32_t toLong(double value);
int16_t toInteger(double value);

// A size in twips as the whole twips a component takes (roundHalfEven, as a Long).
inline int32_t wholeTwips(double twips) { return toLong(twips); }

} // namespace runtime
