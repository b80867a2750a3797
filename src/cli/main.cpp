#include "cli/commands.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// In the order of the help's list. A new command: its file, and a line here.
const CliCommand *const kCommands[] = {
    &kConvertCommand, &kInspectCommand, &kRenderCommand,        &kImportTilesetsCommand, &kColoursCommand,
    &kNearestCommand, &kPaletteCommand, &kGenerateTableCommand, &kGenerateLuminaCommand,
};

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // The commands' few threads allocate little; one heap spares each its own (about 0.15 ms
    // of a convert, most of it the mappings a new heap makes while the others fault pages in).
    mallopt(M_ARENA_MAX, 1);
#endif
    // No command draws text or shows anything: a plain application object serves them all.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CliCommand *ran = nullptr;
    const int code = RunCli(QCoreApplication::arguments().mid(1), kCommands, out, err, &ran);
    out.flush();
    err.flush();
    if (ran && ran->quickExit) {
        // What is left is output in buffers; tearing down Qt and the libraries' statics adds nothing.
        std::fflush(nullptr);
#ifdef _WIN32
        std::_Exit(code); // MinGW's library has no quick_exit
#else
        std::quick_exit(code);
#endif
    }
    return code;
}
