#pragma once

#include "cli/cli_args.h"
#include "cli/picture_module_api.h"

#include <span>

// The picture module, loaded from the program's folder at the first call. Throws CommandError
// saying what is missing when it cannot be loaded.
const PictureModuleApi &PictureModule();

// The commands that run inside the module, forwarded to it.
std::span<const CliCommand> PictureModuleCommands();
