#pragma once

#include "shell/quorvel_main.h"

// Opens the window offscreen-friendly, loads the picture, fills it automatically, and
// saves what the window shows. Returns the process exit code.
int TakeScreenshot(const TForm1::Options &options, const QString &picturePath, const QString &outputPath);
