/*
 * Puts the picture work behind one table of plain function pointers, which a single exported
 * function hands out. Each wrapper calls the real code and turns a CommandError into returned or
 * assigned text, so a caller tests the text for being empty.
 */
#include "cli/picture_module_api.h"

#include "base/command_error.h"
#include "cli/pictures/run_tileset_import.h"
#include "pictures/formats/picture_decoders.h"
#include "pictures/formats/pixel_grid_image.h"

#include <QDir>
#include <QImageWriter>

namespace {

// The assignment runs after decoding has succeeded, so a failure leaves the caller's picture as it
// was.
QString DecodePictureBytes(const QByteArray &bytes, PictureFormat format, const QString &path, PixelGrid &picture)
{
    try {
        picture = DecodePicture(bytes, format, path);
        return {};
    } catch (const CommandError &error) {
        return error.message();
    }
}

QString WritePng(const PixelGrid &picture, const QString &path)
{
    // Naming the format keeps the path's extension from choosing it.
    QImageWriter writer(path, "png");
    if (writer.write(ImageOfPixelGrid(picture)))
        return {};
    return QStringLiteral("Cannot write the picture \"%1\": %2. Check that its folder exists and may be written to.")
        .arg(QDir::toNativeSeparators(path), writer.errorString());
}

// On success error is not touched, so the caller should pass it in empty.
int RunImportTilesets(const QStringList &sources, const QString &outFolder, bool quiet, QString &error)
{
    try {
        return RunTilesetImport(sources, outFolder, quiet);
    } catch (const CommandError &failure) {
        error = failure.message();
        return 1;
    }
}

// Filled by position, so the order must follow PictureModuleApi's fields.
const PictureModuleApi kApi{kPictureModuleVersion, DecodePictureBytes, WritePng, RunImportTilesets};

} // namespace

// C linkage keeps the name unmangled, matching the text in kPictureModuleEntry. The table is
// static: the pointer holds while the module stays loaded.
extern "C" Q_DECL_EXPORT const PictureModuleApi *QuorvelCliPictureModule()
{
    return &kApi;
}
