/*
 * Finds a tileset's group count from picture dimensions without decoding pixels. The minimap
 * picture is asked first, and the numbered sheets are counted when it is missing, unreadable or
 * not 16 wide.
 */
#include "tileset/tile_groups.h"

#include "tileset/tileset_files.h"

#include <QFile>
#include <QSize>
#include <QtEndian>
#include <algorithm>

namespace {

// Width and height from a PNG file's header chunk, which the format puts first.
std::optional<QSize> PngSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then width and height.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
    const quint32 width = qFromBigEndian<quint32>(bytes + 16), height = qFromBigEndian<quint32>(bytes + 20);
    // The upper limit also keeps both values within int.
    if (width == 0 || height == 0 || width > 1u << 20 || height > 1u << 20)
        return std::nullopt;
    return QSize(int(width), int(height));
}

} // namespace

std::optional<int> TilesetGroupCount(const QString &dataFolder, const QString &tileset)
{
    const QString folder = WithTrailingSeparator(dataFolder);
    if (const std::optional<QSize> minimap = PngSize(folder + tileset + QStringLiteral("_minimap.png")))
        if (minimap->width() == 16)
            return minimap->height();
    int pages = 0;
    // Counting stops at the first gap, so pages after a missing one are ignored.
    while (QFile::exists(folder + TileSheetFileName(tileset, pages + 1)))
        ++pages;
    if (pages == 0)
        return std::nullopt;
    const std::optional<QSize> last = PngSize(folder + TileSheetFileName(tileset, pages));
    if (!last || last->height() < 32)
        return std::nullopt;
    // Three pages with a last sheet 1600 high give 128 × 2 + 50 = 306.
    return 128 * (pages - 1) + std::min(last->height() / 32, 128);
}
