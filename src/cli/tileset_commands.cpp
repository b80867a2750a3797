#include "cli/cli_args.h"

#include <span>

std::span<const CliCommand> TilesetCommands()
{
    return {};
}
