/*
 * Walks the run-length codes behind the 128-byte header without storing a pixel, counting the
 * bytes they unpack to until the header's total is reached. What is left after that point is then
 * judged as a possible colour table.
 */
#include "pictures/formats/pcx_length.h"

namespace {

constexpr qsizetype kHeaderSize = 128;
constexpr qsizetype kColourTableSize = 1 + 768;

int Word(const QByteArray &bytes, qsizetype at)
{
    return quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8);
}

} // namespace

QString PcxShortfall(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderSize)
        return QStringLiteral("the PCX header is cut off");
    const int height = Word(bytes, 10) - Word(bytes, 6) + 1;
    // Planes times bytes a line times lines: 3 planes of 100 bytes over 50 lines need 15000.
    const qint64 needed = qint64(quint8(bytes[65])) * Word(bytes, 66) * qMax(height, 0);
    const bool encoded = bytes[2] == 1;
    qint64 decoded = 0;
    qsizetype at = kHeaderSize;
    while (decoded < needed && at < bytes.size()) {
        const quint8 code = quint8(bytes[at++]);
        if (encoded && (code & 0xC0) == 0xC0) {
            if (at == bytes.size())
                break;
            // The repeated value itself is skipped, so 0xC5 and its value byte count as 5.
            ++at;
            decoded += code & 0x3F;
        } else {
            ++decoded;
        }
    }
    if (decoded < needed)
        return QStringLiteral("the picture is damaged: its pixel lines end after %1 of %2 bytes").arg(decoded).arg(needed);
    const qsizetype rest = bytes.size() - at;
    if (rest > 0 && rest < kColourTableSize && quint8(bytes[1]) == 5)
        return QStringLiteral("the picture is damaged: its colour table is cut off");
    return {};
}
