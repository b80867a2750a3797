#pragma once

#include "base/command_error.h"

#include <QString>

// A failure as the window shows it: a map refusal is its system message, then the detail on a
// second line, both through the translation catalogue; any other failure its message.
QString WindowText(const CommandError &error);
