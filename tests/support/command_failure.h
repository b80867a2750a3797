#pragma once

#include <QString>
#include <functional>

// The message of the CommandError the action throws; empty when it throws none.
QString FailureOf(const std::function<void()> &action);
