#pragma once

#include "cli/command_line.h"

// The commands of quorvel-cli, each defined in the file of its kind; main.cpp lists them.
extern const CliCommand kConvertCommand;
extern const CliCommand kInspectCommand;
extern const CliCommand kRenderCommand;
extern const CliCommand kImportTilesetsCommand;
extern const CliCommand kColoursCommand;
extern const CliCommand kNearestCommand;
extern const CliCommand kPaletteCommand;
extern const CliCommand kGenerateTableCommand;
extern const CliCommand kGenerateLuminaCommand;
