#pragma once

#include <QByteArrayView>
#include <QString>

// The picture formats the target picture's open dialog offers, and how a file is recognised
// as one of them: by its content first, then by its name's extension.
enum class PictureFormat {
    Unknown,
    Png,
    Bmp,          // .bmp, .dib, .rle (a run-length compressed bitmap)
    Jpeg,         // .jfif
    Tiff,         // .tif, .tiff, and .fax when it is a TIFF
    Fax,          // .fax: raw Group 3 fax lines
    Tga,          // .tga, .vst, .vda, .icb, .win
    Pcx,          // .pcx, .pcc, .scr
    Sgi,          // .sgi, .rgb, .rgba, .bw
    Psd,          // .psd, .pdd
    Pnm,          // .ppm, .pgm, .pbm
    Rla,          // .rla, .rpf
    Cut,          // .cut (Dr. Halo)
    PhotoCd,      // .pcd
    UtahRle,      // .rle when it is a Utah run-length picture
    AutodeskCel,  // .cel, .pic (Autodesk Animator)
    PaintShopPro, // .psp
    Metafile,     // .wmf, .emf
    PostScript,   // .eps
    // Not offered by the dialog, but recognised by content as they always were.
    Gif,
    Ico,
    WebP,
};

// The first bytes a recognition needs: the Photo CD mark lies furthest in.
inline constexpr qsizetype kPictureHeadSize = 2048 + 8;

// The format of a file whose first bytes are head (the whole file when shorter than
// kPictureHeadSize) and whose name is fileName. Content wins over the extension.
PictureFormat RecognisePictureFormat(QByteArrayView head, const QString &fileName);

// How a format is called in messages, e.g. "TGA".
QString PictureFormatName(PictureFormat format);
