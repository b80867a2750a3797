#include "cli/cli_args.h"
#include "cli/picture_module_api.h"

#include "base/command_error.h"
#include "pictures/formats/picture_file.h"
#include "pictures/formats/pixel_grid_image.h"

#include <QDir>
#include <QImageWriter>
#include <span>

std::span<const CliCommand> ImportCommands();

namespace {

QString ReadPicture(const QString &path, PixelGrid &picture)
{
    try {
        picture = PixelGridOfImage(ReadPictureFile(path));
        return {};
    } catch (const CommandError &error) {
        return error.message();
    }
}

QString WritePng(const PixelGrid &picture, const QString &path)
{
    QImageWriter writer(path, "png");
    if (writer.write(ImageOfPixelGrid(picture)))
        return {};
    return QStringLiteral("Cannot write picture \"%1\": %2").arg(QDir::toNativeSeparators(path), writer.errorString());
}

int RunCommand(const QString &name, const QStringList &words, QString &error)
{
    for (const CliCommand &command : ImportCommands()) {
        if (name != QLatin1String(command.name))
            continue;
        try {
            return command.run(words);
        } catch (const CommandError &failure) {
            error = failure.message();
            return 1;
        }
    }
    error = QStringLiteral("the picture module has no command \"%1\"").arg(name);
    return 2;
}

const PictureModuleApi kApi{kPictureModuleVersion, ReadPicture, WritePng, RunCommand};

} // namespace

extern "C" Q_DECL_EXPORT const PictureModuleApi *QuorvelCliPictureModule()
{
    return &kApi;
}
