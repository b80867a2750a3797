/*
 * Runs an action and returns a thrown CommandError's message; other exceptions pass through.
 */
#include "command_failure.h"

#include "base/command_error.h"

QString FailureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const CommandError &error) {
        return error.message();
    }
    return {};
}
