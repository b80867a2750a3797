#pragma once

#include <functional>

// Tests stop a run at a named moment (when the environment variable is set), to end it with a
// signal there: the run says so on standard error ("paused in save") and waits for the signal.
// Empty when the variable is not set.
std::function<void()> TestPause(const char *variable, const char *moment);
