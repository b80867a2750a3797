#include "base/command_error.h"
#include "cli/cli_args.h"
#include "cli/picture_module.h"
#include "tileset/data_folders.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

// Each file of commands contributes its table; the names are listed here once.
std::span<const CliCommand> TilesetCommands();
std::span<const CliCommand> MapCommands();

namespace {

void PrintUsage(QTextStream &out)
{
    out << "usage: quorvel-cli COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (auto table : {TilesetCommands(), MapCommands(), PictureModuleCommands()})
        for (const CliCommand &command : table)
            out << "  " << command.name << ' ' << command.usage << '\n';
    out << '\n' << DataFolderHelp();
}

} // namespace

int main(int argc, char **argv)
{
    bool mapCommand = false;
    for (const CliCommand &command : MapCommands())
        mapCommand = mapCommand || (argc > 1 && std::strcmp(argv[1], command.name) == 0);
    // No command draws text or shows anything: a plain application object serves them all.
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    QStringList words = QCoreApplication::arguments().mid(1);
    if (words.isEmpty() || words.first() == QLatin1String("--help") || words.first() == QLatin1String("help")) {
        QTextStream out(stdout);
        PrintUsage(out);
        return words.isEmpty() ? 2 : 0;
    }
    if (words.first() == QLatin1String("--version")) {
        QTextStream(stdout) << "quorvel-cli " << QUORVEL_VERSION << '\n';
        return 0;
    }
    const QString name = words.takeFirst();
    for (auto table : {TilesetCommands(), MapCommands(), PictureModuleCommands()}) {
        for (const CliCommand &command : table) {
            if (name != QLatin1String(command.name))
                continue;
            int code = 1;
            try {
                code = command.run(words);
            } catch (const CommandError &error) {
                err << "quorvel-cli " << name << ": " << error.message() << '\n';
            }
            // The command has written, closed and renamed everything it makes; what is left
            // is output in buffers. Tearing down Qt and the libraries' statics adds nothing, so
            // the map commands skip it.
            if (mapCommand) {
                err.flush();
                std::fflush(nullptr);
                std::quick_exit(code);
            }
            return code;
        }
    }
    err << "quorvel-cli: unknown command '" << name << "'\n";
    PrintUsage(err);
    return 2;
}
