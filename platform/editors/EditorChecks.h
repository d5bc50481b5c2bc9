/*
 * Raises Invalid property value for a negative property value, and Invalid property array index
 * for an item index outside 0 to count - 1.
 */
#pragma once
// Argument checks the components share.
#include "platform/runtime/RuntimeError.h"

namespace editors {

inline void requireNonNegative(int64_t value, const char* property)
{
    if (value < 0)
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: %1 cannot be negative (%2)").arg(QLatin1String(property)).arg(value));
}

inline void requireItemIndex(int64_t index, int64_t count)
{
    // With count 0 every index fails, and the message gives the range as 0 to -1.
    if (index < 0 || index >= count)
        runtime::raiseError(runtime::errInvalidPropertyArrayIndex,
                               QStringLiteral("Invalid property array index: %1 is not an item number (0 to %2)").arg(index).arg(count - 1));
}

} // namespace editors
