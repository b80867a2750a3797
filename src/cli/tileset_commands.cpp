#include "assign/target_colors.h"
#include "base/command_error.h"
#include "cli/cli_args.h"
#include "cli/picture_file.h"
#include "cli/picture_module.h"
#include "tileset/data_file.h"
#include "tileset/data_folders.h"
#include "tileset/data_generation.h"
#include "tileset/nearest_order.h"
#include "tileset/palette.h"
#include "tileset/palette_state.h"
#include "tileset/tileset_files.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <span>

namespace {

QString PositionalAt(const QStringList &words, int at, const char *what)
{
    if (at >= words.size())
        throw CommandError(QStringLiteral("missing %1").arg(QLatin1String(what)));
    return words.at(at);
}

void ThrowOnNotices(const PaletteNotices &notices)
{
    if (!notices.isEmpty())
        throw CommandError(notices.join(QStringLiteral("\r\n")));
}

// A fresh palette state for --tileset, --order and --data, as the window starts and then is set.
PaletteState PaletteStateOf(const CliArgs &cli)
{
    const std::optional<QString> tileset = cli.option(QStringLiteral("tileset"));
    if (!tileset)
        throw CommandError(QStringLiteral("--tileset NAME is needed (%1, or 0 to 7)").arg(TilesetNames().join(", ")));
    const std::optional<int> item = TilesetIndexOf(*tileset);
    if (!item)
        throw CommandError(QStringLiteral("unknown tileset '%1' (%2, or 0 to 7)").arg(*tileset, TilesetNames().join(", ")));
    const QString order = cli.option(QStringLiteral("order"), QStringLiteral("hue"));
    if (order != QLatin1String("hue") && order != QLatin1String("lumina"))
        throw CommandError(QStringLiteral("--order is hue or lumina, not '%1'").arg(order));
    PaletteState state;
    state.dataFolder = WithTrailingSeparator(cli.option(QStringLiteral("data"), DefaultDataFolder(DataUse::Read)));
    state.tilesetItem = *item;
    state.tileset = TilesetOfItem(*item);
    state.orderItem = order == QLatin1String("lumina") ? OrderBrightness : OrderHue;
    state.order = order;
    return state;
}

int GenerateTableCommand(const QStringList &args)
{
    const QStringList words = CliArgs(args).positional();
    const PixelGrid picture = LoadPictureByContent(PositionalAt(words, 0, "PICTURE"));
    const QString out = PositionalAt(words, 1, "OUT");
    const QStringList lines = GenerateTileTable(picture);
    WriteDataFile(out, lines);
    QTextStream(stdout) << lines.size() << " lines written to " << out << '\n';
    return 0;
}

int GenerateLuminaCommand(const QStringList &args)
{
    const QStringList words = CliArgs(args).positional();
    const QString orderFile = PositionalAt(words, 0, "ORDERFILE");
    const QString out = PositionalAt(words, 1, "OUT");
    if (!QFileInfo(orderFile).isFile())
        throw CommandError(MissingPaletteFileMessage(orderFile));
    const QStringList lines = GenerateBrightnessOrder(DrawPalette(ReadDataFile(orderFile), 0));
    WriteDataFile(out, lines);
    QTextStream(stdout) << lines.size() << " lines written to " << out << '\n';
    return 0;
}

int ColoursCommand(const QStringList &args)
{
    const QStringList words = CliArgs(args).positional();
    const QVector<TargetColor> colors = ExtractTargetColors(LoadPictureByContent(PositionalAt(words, 0, "PICTURE")));
    QTextStream out(stdout);
    for (const TargetColor &color : colors)
        out << ColorCodeText(color.color) << ' ' << color.key << '\n';
    return 0;
}

int NearestCommand(const QStringList &args)
{
    const CliArgs cli(args);
    const QString code = cli.option(QStringLiteral("colour")).value_or(cli.option(QStringLiteral("color"), QString()));
    if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{6}$")).match(code).hasMatch())
        throw CommandError(QStringLiteral("--colour RRGGBB is needed: six hexadecimal digits"));
    PaletteState state = PaletteStateOf(cli);
    const NearestOrdering ordering = OrderByDistance(state, code);
    ThrowOnNotices(ordering.notices);
    QTextStream out(stdout);
    for (const DistanceCandidate &candidate : ordering.candidates)
        out << ColorCodeText(candidate.color) << ' ' << candidate.distance << '\n';
    return 0;
}

int PaletteCommand(const QStringList &args)
{
    const CliArgs cli(args);
    PaletteState state = PaletteStateOf(cli);
    ThrowOnNotices(BuildPalette(state));
    const qsizetype n = ReadDataFile(state.dataFolder + PaletteOrderFileName(state.tileset, state.order)).size();
    if (const std::optional<QString> png = cli.option(QStringLiteral("png"))) {
        const QString error = PictureModule().writePng(state.picture, *png);
        if (!error.isEmpty())
            throw CommandError(error);
    }
    QTextStream out(stdout);
    for (int i = 0; i < n; ++i) {
        const QPoint sample(PaletteCell * (i % PaletteColumns) + 1, PaletteCell * (i / PaletteColumns) + 1);
        out << ColorCodeText(ColorValueOfRgb(state.picture.pixel(sample))) << '\n';
    }
    return 0;
}

const CliCommand kTilesetCommands[] = {
    {"generate-table", "PICTURE OUT   table file from a minimap colour picture (16 wide, a row per tile group)",
     GenerateTableCommand},
    {"generate-lumina", "ORDERFILE OUT   brightness order file from the palette of an order file drawn on black",
     GenerateLuminaCommand},
    {"colours", "PICTURE   the distinct colours of a target picture in row order: RRGGBB and brightness key",
     ColoursCommand},
    {"nearest", "--tileset NAME --colour RRGGBB [--order hue|lumina] [--data DIR]   palette colours by closeness: RRGGBB and distance",
     NearestCommand},
    {"palette", "--tileset NAME [--order hue|lumina] [--data DIR] [--png FILE]   the drawn palette, one RRGGBB a cell",
     PaletteCommand},
};

} // namespace

std::span<const CliCommand> TilesetCommands()
{
    return kTilesetCommands;
}
