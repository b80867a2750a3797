/*
 * Finds the picture module's entry function in a library beside the program and hands its function
 * table to callers, after a version check.
 */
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
    // The version is compared before any function pointer is used, since a module built with
    // another number may have a different table layout.
    if (!api || api->version != kPictureModuleVersion)
        throw CommandError(QStringLiteral("The picture module \"%1\" belongs to another version of quorvel-cli; "
                                          "build or install the program again.")
                               .arg(QDir::toNativeSeparators(library.fileName())));
    return *api;
}

} // namespace

const PictureModuleApi &PictureModule()
{
    // A load that throws leaves this static unset, so the next call tries again; after a success
    // every call reuses the table.
    static const PictureModuleApi &api = LoadPictureModule();
    return api;
}
