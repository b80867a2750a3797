/*
 * Names the format of a picture file from its first bytes and, only when these match no known
 * mark, from the extension of its name. The content tests run in a fixed order and the first match
 * wins, so the weakest one, for PCX, stands last. Fax, TGA, RLA and CUT have no content test and
 * are found by extension alone. GIF, ICO, WebP and Utah RLE are the reverse: no extension leads to
 * them.
 */
#include "pictures/picture_format.h"

#include <QFileInfo>
#include <QHash>

namespace {

// The length is tested first because sliced() requires the range to lie inside the view; a head
// too short for the mark simply does not match.
bool StartsWith(QByteArrayView head, QByteArrayView mark, qsizetype at = 0)
{
    return head.size() >= at + mark.size() && head.sliced(at, mark.size()) == mark;
}

// Gives 0 past the end, so the tests below can look at single bytes of a short file without a
// length check each.
quint8 ByteAt(QByteArrayView head, qsizetype at)
{
    return at < head.size() ? quint8(head[at]) : 0;
}

PictureFormat FormatOfContent(QByteArrayView head)
{
    using namespace Qt::Literals::StringLiterals;
    if (StartsWith(head, "\x89PNG\r\n\x1a\n"))
        return PictureFormat::Png;
    if (StartsWith(head, "BM"))
        return PictureFormat::Bmp;
    if (StartsWith(head, "\xff\xd8\xff"))
        return PictureFormat::Jpeg;
    // The _ba suffix keeps the zero byte in the mark: a view made from a plain literal stops at
    // the first zero, which would leave "MM" alone to pass as a TIFF. The marks with "+" are those
    // of BigTIFF.
    if (StartsWith(head, "II*\0"_ba) || StartsWith(head, "MM\0*"_ba) || StartsWith(head, "II+\0"_ba)
        || StartsWith(head, "MM\0+"_ba))
        return PictureFormat::Tiff;
    if (StartsWith(head, "8BPS"))
        return PictureFormat::Psd;
    if (StartsWith(head, "\x01\xda"))
        return PictureFormat::Sgi;
    // The mark ends at byte 2055, so this test needs nearly all of kPictureHeadSize; a shorter
    // head cannot match.
    if (StartsWith(head, "PCD_IPI", 2048))
        return PictureFormat::PhotoCd;
    if (StartsWith(head, "Paint Shop Pro Image File"))
        return PictureFormat::PaintShopPro;
    // The last alternative needs both its parts: 01 00 00 00 alone is too common a start, so "
    // EMF" must also stand at byte 40.
    if (StartsWith(head, "\xd7\xcd\xc6\x9a") || StartsWith(head, "\x01\x00\x09\x00"_ba) || StartsWith(head, "\x02\x00\x09\x00"_ba)
        || (StartsWith(head, "\x01\x00\x00\x00"_ba) && StartsWith(head, " EMF", 40)))
        return PictureFormat::Metafile;
    if (StartsWith(head, "%!PS") || StartsWith(head, "\xc5\xd0\xd3\xc6"))
        return PictureFormat::PostScript;
    if (StartsWith(head, "\x19\x91"))
        return PictureFormat::AutodeskCel;
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a"))
        return PictureFormat::Gif;
    if (StartsWith(head, "RIFF") && StartsWith(head, "WEBP", 8))
        return PictureFormat::WebP;
    // The four leading bytes are a weak mark, so the image count in bytes 4 and 5 must not be
    // zero, and byte 9, reserved in the first directory entry, must be zero.
    if (StartsWith(head, "\0\0\1\0"_ba) && (ByteAt(head, 4) | ByteAt(head, 5)) != 0 && ByteAt(head, 9) == 0)
        return PictureFormat::Ico;
    if (StartsWith(head, "\x52\xcc"))
        return PictureFormat::UtahRle;
    // P1 to P6 must be followed by white space or a comment, so text such as "P5x" is not taken
    // for a picture. In a file of two bytes ByteAt gives 0, which is not in the set either.
    if (ByteAt(head, 0) == 'P' && ByteAt(head, 1) >= '1' && ByteAt(head, 1) <= '6'
        && QByteArrayView(" \t\r\n#").contains(char(ByteAt(head, 2))))
        return PictureFormat::Pnm;
    // PCX has only a weak mark: maker 10, a known version, run-length encoding or none, and a
    // bit depth it defines.
    const quint8 version = ByteAt(head, 1);
    // A head of 128 bytes or more that begins 0a 05 01 08 passes: version 5, run-length encoded, 8
    // bits. Version 1 is left out.
    const quint8 depth = ByteAt(head, 3);
    if (head.size() >= 128 && ByteAt(head, 0) == 0x0a && (version == 0 || (version >= 2 && version <= 5)) && ByteAt(head, 2) <= 1
        && (depth == 1 || depth == 2 || depth == 4 || depth == 8))
        return PictureFormat::Pcx;
    return PictureFormat::Unknown;
}

// Looks only at the part after the last dot, in lower case, so "MAP.TGA" gives Tga. A name without
// an extension gives Unknown.
PictureFormat FormatOfExtension(const QString &fileName)
{
    // "rle" can stand for Bmp because a Utah picture of that name has already been recognised by
    // its content.
    static const QHash<QString, PictureFormat> formats{
        {"png", PictureFormat::Png},         {"bmp", PictureFormat::Bmp},          {"dib", PictureFormat::Bmp},
        {"rle", PictureFormat::Bmp},         {"jfif", PictureFormat::Jpeg},        {"tif", PictureFormat::Tiff},
        {"tiff", PictureFormat::Tiff},       {"fax", PictureFormat::Fax},          {"tga", PictureFormat::Tga},
        {"vst", PictureFormat::Tga},         {"vda", PictureFormat::Tga},          {"icb", PictureFormat::Tga},
        {"win", PictureFormat::Tga},         {"pcx", PictureFormat::Pcx},          {"pcc", PictureFormat::Pcx},
        {"scr", PictureFormat::Pcx},         {"sgi", PictureFormat::Sgi},          {"rgb", PictureFormat::Sgi},
        {"rgba", PictureFormat::Sgi},        {"bw", PictureFormat::Sgi},           {"psd", PictureFormat::Psd},
        {"pdd", PictureFormat::Psd},         {"ppm", PictureFormat::Pnm},          {"pgm", PictureFormat::Pnm},
        {"pbm", PictureFormat::Pnm},         {"rla", PictureFormat::Rla},          {"rpf", PictureFormat::Rla},
        {"cut", PictureFormat::Cut},         {"pcd", PictureFormat::PhotoCd},      {"cel", PictureFormat::AutodeskCel},
        {"pic", PictureFormat::AutodeskCel}, {"psp", PictureFormat::PaintShopPro}, {"wmf", PictureFormat::Metafile},
        {"emf", PictureFormat::Metafile},    {"eps", PictureFormat::PostScript},
    };
    return formats.value(QFileInfo(fileName).suffix().toLower(), PictureFormat::Unknown);
}

} // namespace

PictureFormat RecognisePictureFormat(QByteArrayView head, const QString &fileName)
{
    const PictureFormat byContent = FormatOfContent(head);
    return byContent != PictureFormat::Unknown ? byContent : FormatOfExtension(fileName);
}

// The switch has a case for each enumerator and no default, so a compiler that checks switches can
// point out a new format without a name.
QString PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Unknown: return QStringLiteral("unknown");
    case PictureFormat::Png: return QStringLiteral("PNG");
    case PictureFormat::Bmp: return QStringLiteral("BMP");
    case PictureFormat::Jpeg: return QStringLiteral("JPEG");
    case PictureFormat::Tiff: return QStringLiteral("TIFF");
    case PictureFormat::Fax: return QStringLiteral("Group 3 fax");
    case PictureFormat::Tga: return QStringLiteral("TGA");
    case PictureFormat::Pcx: return QStringLiteral("PCX");
    case PictureFormat::Sgi: return QStringLiteral("SGI");
    case PictureFormat::Psd: return QStringLiteral("Photoshop");
    case PictureFormat::Pnm: return QStringLiteral("PBM/PGM/PPM");
    case PictureFormat::Rla: return QStringLiteral("RLA");
    case PictureFormat::Cut: return QStringLiteral("Dr. Halo CUT");
    case PictureFormat::PhotoCd: return QStringLiteral("Photo CD");
    case PictureFormat::UtahRle: return QStringLiteral("Utah RLE");
    case PictureFormat::AutodeskCel: return QStringLiteral("Autodesk Animator");
    case PictureFormat::PaintShopPro: return QStringLiteral("Paint Shop Pro");
    case PictureFormat::Metafile: return QStringLiteral("Windows metafile");
    case PictureFormat::PostScript: return QStringLiteral("Encapsulated PostScript");
    case PictureFormat::Gif: return QStringLiteral("GIF");
    case PictureFormat::Ico: return QStringLiteral("ICO");
    case PictureFormat::WebP: return QStringLiteral("WebP");
    }
    return {};
}
