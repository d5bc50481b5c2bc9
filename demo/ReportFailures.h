#pragma once
// The demo's handlers run under this guard: a run-time failure ends the handler and is shown
// to the user in a message box instead of ending the program.
#include <functional>

void reportFailures(const std::function<void()>& handler);
