#pragma once

#include <QString>

// StormLib's reason for a failure as part of a sentence: its own codes (from 1000 up) in words,
// the system's codes as the system words them.
QString StormLibErrorText(unsigned code);
