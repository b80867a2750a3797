#pragma once

#include "base/command_error.h"

#include <QString>

// A failure as the command line says it: a map refusal is its system message with the
// English detail in parentheses, any other failure its message.
QString CommandLineText(const CommandError &error);
