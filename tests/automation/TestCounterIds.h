#pragma once
// Identities of the test-only class served by the test counter library.
#include "platform/automation/Com.h"

namespace testcounter {
inline constexpr const char* kClassId = "{0D7F3A52-6E1B-4C8A-9B21-5A3C7E9D1F40}";
inline constexpr const char* kProgId = "HgTest.Counter";
constexpr automation::DispId kIncrement = 1;
} // namespace testcounter
