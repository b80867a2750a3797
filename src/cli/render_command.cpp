/*
 * Implements the render command: DeclareRender states the words it accepts, and RunRender checks
 * them, builds a RenderRequest, calls RenderMap and prints the report. The picture target carries
 * a function that writes PNG bytes to standard output, so the rendering code needs no knowledge of
 * the console. When the picture goes there, the report moves to stderr. Bad option values raise
 * UsageError before any rendering starts, and rendering failures are rethrown with the command
 * line's wording.
 */
#include "cli/render_command.h"

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/refusal_text.h"
#include "cli/test_pause.h"

#include "base/command_error.h"
#include "usecases/picture_destination.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// A whole number from min to max, or nothing.
std::optional<int> NumberIn(const QString &text, int min, int max)
{
    // toInt clears ok for text that is no number and for one too large for int, so both end as
    // nothing, just like a value out of range: with 1 to 32, "32" gives 32, while "33" and "abc"
    // give nothing.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= min && value <= max ? std::optional<int>(value) : std::nullopt;
}

void WriteToStandardOutput(const QByteArray &png)
{
#ifdef _WIN32
    // Standard output is a text stream there, which would turn the picture's LF bytes into CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Cleared first so that the message below cannot report an error left over from an earlier
    // call.
    errno = 0;
    // The flush belongs to the check: fwrite may only fill the buffer, and a full disk or closed
    // pipe then shows up when the buffer is written out.
    if (std::fwrite(png.constData(), 1, size_t(png.size()), stdout) != size_t(png.size()) || std::fflush(stdout) != 0)
        throw CommandError(
            QStringLiteral("Cannot write the picture to standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

QStringList RenderReportLines(const RenderReport &report, const QString &path)
{
    QStringList lines{QStringLiteral("rendered %1: %2 x %3 tiles of %4 (%5) at %6 x %7 pixels")
                          .arg(report.toStandardOutput ? QStringLiteral("to standard output") : QDir::toNativeSeparators(path))
                          .arg(report.width)
                          .arg(report.height)
                          .arg(report.tileset)
                          .arg(report.tilesetNumber)
                          .arg(report.pixelWidth)
                          .arg(report.pixelHeight)};
    // Printed even when the count is 0, unlike the top-bit line below, which appears only when
    // there is something to tell.
    lines << QStringLiteral("%1 tiles the tileset does not have (drawn as tile 0, as the game draws them)")
                 .arg(report.missingTiles);
    if (report.topBitTiles > 0)
        lines << QStringLiteral("%1 tile values with the top bit set (drawn by their other bits, as the game draws them)")
                     .arg(report.topBitTiles);
    return lines;
}

PictureTarget CommandLinePictureTarget(const QString &option, const QString &path, const QStringList &inputs, bool force)
{
    PictureTarget target{option, path, inputs, force};
    // Set for any path; the report's toStandardOutput later tells whether the picture went there.
    target.standardOutput = WriteToStandardOutput;
    // Tests stop a render when its new picture is complete, before it takes the old one's place.
    target.pauseBeforePlacing = TestPause("QUORVEL_TEST_PAUSE_IN_RENDER", "render");
    return target;
}

namespace {

// RunRender looks these options up by the same literal names and takes MAP as argument 0, so a
// renamed or reordered entry must change in both places.
void DeclareRender(CommandLine &line)
{
    line.addArgument(QStringLiteral("MAP"),
                     QStringLiteral("the .scm or .scx map to draw, with the imported terrain data of its own tileset"));
    line.addRequiredOption({QStringLiteral("out"),
                            QStringLiteral("the PNG picture to write, - for standard output (never the map)"),
                            QStringLiteral("PNG")});
    line.addOption({QStringLiteral("tilesize"),
                    QStringLiteral("pixels a tile, 1 to 32 (default 32, the game's own; smaller pictures average the pixels "
                                   "they cover)"),
                    QStringLiteral("N")});
    line.addOption({QStringLiteral("size"), QStringLiteral("fit the picture within N x N pixels"), QStringLiteral("N")});
    line.addOption({QStringLiteral("force"), QStringLiteral("replace a file that is no PNG picture or is write-protected")});
    line.addDataFolderOption();
}

int RunRender(const CommandLine &line)
{
    // Both options settle the picture's size, so the pair is refused before either value is read.
    if (line.isSet(QStringLiteral("tilesize")) && line.isSet(QStringLiteral("size")))
        throw UsageError(QStringLiteral("give --tilesize or --size, not both"));
    RenderSize size;
    // The condition also stores the result: an absent option leaves tileSize untouched, a valid
    // one sets it, and "0" yields nothing and so raises the error, quoting the text as typed.
    if (const std::optional<QString> text = line.value(QStringLiteral("tilesize"));
        text && !(size.tileSize = NumberIn(*text, 1, 32)))
        throw UsageError(QStringLiteral("--tilesize takes a whole number from 1 to 32, not \"%1\"").arg(*text));
    // Works the same way for fit, with 1 << 16 = 65536 as the largest value accepted.
    if (const std::optional<QString> text = line.value(QStringLiteral("size")); text && !(size.fit = NumberIn(*text, 1, 1 << 16)))
        throw UsageError(QStringLiteral("--size takes a whole number of pixels from 1 up, not \"%1\"").arg(*text));

    const QString map = line.argument(0), picture = line.required(QStringLiteral("out"));
    // The map is passed both as the source and as the target's one input, which lets the target be
    // compared with it.
    RenderRequest request{map,
                          CommandLinePictureTarget(QStringLiteral("--out"), picture, {map}, line.isSet(QStringLiteral("force"))),
                          line.dataFolder(), size};
    RenderReport report;
    try {
        report = RenderMap(request);
    } catch (const CommandError &error) {
        // The detail is put into the text here, while the refusal's real type is still at hand;
        // the new error is a plain CommandError, so passing it through CommandLineText again adds
        // no second detail.
        throw CommandError(CommandLineText(error));
    }
    const QStringList lines = RenderReportLines(report, picture);
    // The picture on standard output keeps it to itself.
    QTextStream(report.toStandardOutput ? stderr : stdout) << lines.join(QLatin1Char('\n')) << '\n';
    return 0;
}

} // namespace

const CliCommand kRenderCommand{"render", "draw a map's terrain as the game shows it into a PNG picture", DeclareRender,
                                RunRender};
