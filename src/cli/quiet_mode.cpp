/*
 * Keeps one process-wide flag, false until SetQuiet changes it, without locking.
 */
#include "cli/quiet_mode.h"

namespace {
bool g_quiet = false;
}

bool Quiet()
{
    return g_quiet;
}

void SetQuiet(bool quiet)
{
    g_quiet = quiet;
}
