#include "cli/cli_args.h"
#include "shell/command_error.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

// Each file of commands contributes its table; the names are listed here once.
std::span<const CliCommand> TilesetCommands();
std::span<const CliCommand> MapCommands();
std::span<const CliCommand> ImportCommands();

namespace {

void PrintUsage(QTextStream &out)
{
    out << "usage: quorvel-cli COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (auto table : {TilesetCommands(), MapCommands(), ImportCommands()})
        for (const CliCommand &command : table)
            out << "  " << command.name << ' ' << command.usage << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing palettes needs QGuiApplication's font and image machinery, but never a display.
    // The map commands draw nothing; a plain QCoreApplication spares them the platform plugin
    // and the font set-up, most of their run time.
    bool drawsNothing = false;
    for (const CliCommand &command : MapCommands())
        drawsNothing = drawsNothing || (argc > 1 && std::strcmp(argv[1], command.name) == 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = drawsNothing ? std::make_unique<QCoreApplication>(argc, argv)
                                                               : std::make_unique<QGuiApplication>(argc, argv);
    QTextStream err(stderr);

    QStringList words = QCoreApplication::arguments().mid(1);
    if (words.isEmpty() || words.first() == QLatin1String("--help") || words.first() == QLatin1String("help")) {
        QTextStream out(stdout);
        PrintUsage(out);
        return words.isEmpty() ? 2 : 0;
    }
    const QString name = words.takeFirst();
    for (auto table : {TilesetCommands(), MapCommands(), ImportCommands()}) {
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
            if (drawsNothing) {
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
