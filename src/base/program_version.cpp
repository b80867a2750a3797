/*
 * Wraps the QUORVEL_VERSION string literal in a QString.
 */
#include "base/program_version.h"

QString ProgramVersion()
{
    return QStringLiteral(QUORVEL_VERSION);
}
