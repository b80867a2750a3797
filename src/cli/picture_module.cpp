#include "cli/picture_module.h"

#include "base/command_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

const PictureModuleApi &LoadPictureModule()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvel-cli-pictures"));
    static QLibrary library(path);
    const auto entry = reinterpret_cast<PictureModuleEntry>(library.resolve(kPictureModuleEntry));
    if (!entry)
        throw CommandError(QStringLiteral("The picture module of quorvel-cli cannot be loaded (%1). It belongs in the "
                                          "program's folder, next to quorvel-cli; build or install the program again.")
                               .arg(library.errorString()));
    const PictureModuleApi *api = entry();
    if (!api || api->version != kPictureModuleVersion)
        throw CommandError(QStringLiteral("The picture module \"%1\" belongs to another version of quorvel-cli; "
                                          "build or install the program again.")
                               .arg(QDir::toNativeSeparators(library.fileName())));
    return *api;
}

int RunImportTilesets(const QStringList &words)
{
    QString error;
    const int code = PictureModule().runCommand(QStringLiteral("import-tilesets"), words, error);
    if (!error.isEmpty())
        throw CommandError(error);
    return code;
}

const CliCommand kModuleCommands[] = {
    {"import-tilesets", "SOURCE... [--out DIR]   data files from the game's tileset files (a folder or MPQ archives)",
     RunImportTilesets},
};

} // namespace

const PictureModuleApi &PictureModule()
{
    static const PictureModuleApi &api = LoadPictureModule();
    return api;
}

std::span<const CliCommand> PictureModuleCommands()
{
    return kModuleCommands;
}
