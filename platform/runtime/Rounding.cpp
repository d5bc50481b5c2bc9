/*
 * Turns doubles into whole numbers using round-half-to-even. It raises Overflow (6) for NaN, for
 * infinities, and for results outside the target integer type.
 */
#include "platform/runtime/Rounding.h"
#include "platform/runtime/RuntimeError.h"
#include <cmath>
#include <limits>

namespace runtime {

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        runtime::raiseError(runtime::errOverflow);
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff > 0.5)
        return floorValue + 1.0;
    if (diff < 0.5)
        return floorValue;
    // Only an exact half gets here. For -2.5 the floor is -3, and fmod(-3, 2) is -1, so the result
    // is -2.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

int32_t toLong(double value)
{
    const double r = roundHalfEven(value);
    // The range test runs on the rounded double before the cast. For example, 32767.5 rounds to
    // 32768, which fails the toInteger check.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        runtime::raiseError(runtime::errOverflow);
    return static_cast<int32_t>(r);
}

int16_t toInteger(double value)
{
    const double r = roundHalfEven(value);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        runtime::raiseError(runtime::errOverflow);
    return static_cast<int16_t>(r);
}

} // namespace runtime
