/*
 * Whether a run stops is decided when the hook is made, not when it is called; the closure keeps
 * just the moment pointer, so that text must outlive it.
 */
#include "cli/test_pause.h"

#include <QtGlobal>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

std::function<void()> TestPause(const char *variable, const char *moment)
{
    if (!qEnvironmentVariableIsSet(variable))
        return {};
    return [moment] {
        std::fprintf(stderr, "paused in %s\n", moment);
        std::fflush(stderr);
#ifdef Q_OS_UNIX
        // pause() returns after a signal handler has run, so the loop goes back to waiting.
        for (;;)
            ::pause();
#endif
    };
}
