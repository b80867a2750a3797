#pragma once

#include <QString>

// The version of Quorvel and quorvel-cli (the project's version, as the main window's
// version label shows it).
QString ProgramVersion();
