// Fuzzes the picture reader of the window and quorvel-cli, every decoder behind it: any input
// either reads as a picture within the size limits or is refused with a message that names
// the file and gives a reason. The first byte picks the file's extension (the formats without
// a mark are found by it), the rest is the file.
//
//   picture_reader_fuzz --make-seeds=DIR   writes a small picture of every format as seeds
#include "base/command_error.h"
#include "pictures/formats/picture_file.h"
#include "pictures/picture_reader.h"

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char *const kExtensions[] = {"bmp", "wmf", "emf", "jfif", "rle", "dib", "win", "vst", "vda",  "tga", "icb", "tiff", "tif",
                                   "fax", "eps", "pcx", "pcc",  "scr", "rpf", "rla", "sgi", "rgba", "rgb", "bw",  "psd",  "pdd",
                                   "ppm", "pgm", "pbm", "cel",  "pic", "pcd", "cut", "psp", "png",  "gif", "ico"};
constexpr size_t kExtensionCount = sizeof kExtensions / sizeof kExtensions[0];

const QString &Folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/picture_reader_fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

bool WriteSeed(const char *folder, int index, const char *extension, const void *data, size_t size)
{
    size_t place = 0;
    while (place < kExtensionCount && std::strcmp(kExtensions[place], extension) != 0)
        ++place;
    const std::string name = std::string(folder) + "/seed-" + std::to_string(index) + "." + extension;
    FILE *out = std::fopen(name.c_str(), "wb");
    if (!out)
        return false;
    const unsigned char first = static_cast<unsigned char>(place);
    std::fwrite(&first, 1, 1, out);
    std::fwrite(data, 1, size, out);
    return std::fclose(out) == 0;
}

// A 2 by 2 Photoshop file, RGB in run-length rows, and a 2 by 2 Autodesk Animator picture:
// no library here writes them.
std::string PhotoshopSeed()
{
    std::string bytes("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\2\0\0\0\2\0\x08\0\3", 26);
    bytes += std::string(12, '\0');
    bytes += std::string("\0\1", 2);
    for (int row = 0; row < 6; ++row)
        bytes += std::string("\0\2", 2);
    for (int row = 0; row < 6; ++row)
        bytes += std::string(1, char(0xFF)) + char(40 * row);
    return bytes;
}

std::string AutodeskSeed()
{
    std::string bytes("\x19\x91\2\0\2\0\0\0\0\0\x08\0\4\0\0\0", 16);
    bytes += std::string(16, '\0');
    for (int i = 0; i < 768; ++i)
        bytes += char(i % 64);
    bytes += std::string("\0\1\2\3", 4);
    return bytes;
}

// One small picture per writable format, the first byte its extension's place.
int MakeSeeds(const char *folder)
{
    Magick::InitializeMagick(nullptr);
    struct Seed {
        const char *extension;
        const char *coder;
        Magick::CompressionType compression;
    };
    const Seed seeds[] = {
        {"bmp", "BMP", Magick::NoCompression},   {"jfif", "JPEG", Magick::NoCompression}, {"tga", "TGA", Magick::NoCompression},
        {"tif", "TIFF", Magick::LZWCompression}, {"fax", "FAX", Magick::NoCompression},   {"pcx", "PCX", Magick::NoCompression},
        {"sgi", "SGI", Magick::RLECompression},  {"rgba", "SGI", Magick::NoCompression},  {"ppm", "PPM", Magick::NoCompression},
        {"pgm", "PGM", Magick::NoCompression},   {"pbm", "PBM", Magick::NoCompression},   {"png", "PNG", Magick::NoCompression},
        {"gif", "GIF", Magick::NoCompression},   {"eps", "EPS", Magick::NoCompression},
    };
    int index = 0;
    for (const Seed &seed : seeds) {
        Magick::Image image(Magick::Geometry(6, 5), Magick::Color("red"));
        image.pixelColor(1, 1, Magick::Color("blue"));
        image.pixelColor(2, 3, Magick::Color(0, 30000, 0, 20000));
        image.matte(std::strcmp(seed.extension, "rgba") == 0);
        image.compressType(seed.compression);
        image.magick(seed.coder);
        Magick::Blob blob;
        image.write(&blob);
        if (!WriteSeed(folder, index++, seed.extension, blob.data(), blob.length()))
            return 1;
    }
    const std::string photoshop = PhotoshopSeed(), autodesk = AutodeskSeed();
    if (!WriteSeed(folder, index++, "psd", photoshop.data(), photoshop.size())
        || !WriteSeed(folder, index++, "cel", autodesk.data(), autodesk.size()))
        return 1;
    std::printf("%d seeds written to %s\n", index, folder);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "--make-seeds=", 13) == 0)
            std::exit(MakeSeeds((*argv)[i] + 13));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString path = Folder() + QStringLiteral("/input.") + QLatin1String(kExtensions[data[0] % kExtensionCount]);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    try {
        const PixelGrid picture = ReadPictureFile(path);
        if (picture.isNull() || picture.width() > (1 << 14) || picture.height() > (1 << 14))
            std::abort();
    } catch (const CommandError &error) {
        const QString prefix = PictureFailureMessage(path, QString());
        if (!error.message().startsWith(prefix) || error.message().size() <= prefix.size() + 3) {
            std::fprintf(stderr, "unclear refusal: %s\n", qPrintable(error.message()));
            std::abort();
        }
    }
    return 0;
}
