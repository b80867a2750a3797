#pragma once

#include "cli/picture_module_api.h"

// The picture module, loaded from the program's folder at the first call. Throws CommandError
// saying what is missing when it cannot be loaded.
const PictureModuleApi &PictureModule();
