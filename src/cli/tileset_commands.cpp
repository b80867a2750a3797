// The commands over the tileset data files: the two generation commands, the colours of a
// target picture, the nearest-colour ordering and the palette.
#include "assign/target_colors.h"
#include "base/command_error.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/picture_file.h"
#include "cli/picture_module.h"
#include "cli/quiet_mode.h"
#include "cli/tileset_data.h"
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

namespace {

// Turns the notices the palette functions hand back into one failure, a notice per line; an empty
// list passes and the command goes on.
void ThrowOnNotices(const PaletteNotices &notices)
{
    if (!notices.isEmpty())
        throw CommandError(notices.join(QStringLiteral("\r\n")));
}

// The options nearest and palette share. PaletteStateOf reads them back by these same names, so
// the two functions change together.
void DeclarePaletteOptions(CommandLine &line)
{
    line.addRequiredOption({QStringLiteral("tileset"),
                            QStringLiteral("the tileset: %1, or its number 0 to 7").arg(TilesetNames().join(", ")),
                            QStringLiteral("NAME")});
    line.addOption(
        {QStringLiteral("order"), QStringLiteral("the palette order: hue (the default) or lumina"), QStringLiteral("ORDER")});
    line.addDataFolderOption();
}

// A fresh palette state for --tileset, --order and --data, as the window starts and then is set;
// the data files it reads are checked first.
PaletteState PaletteStateOf(const CommandLine &line)
{
    // The tileset and the order are both checked before any data file is looked at, so a mistyped
    // option ends as a usage error and not as a complaint about missing files.
    const int item = TilesetNumberOf(line.required(QStringLiteral("tileset")));
    const QString order = line.value(QStringLiteral("order"), QStringLiteral("hue"));
    if (order != QLatin1String("hue") && order != QLatin1String("lumina"))
        throw UsageError(QStringLiteral("--order is hue or lumina, not \"%1\"").arg(order));
    PaletteState state;
    state.dataFolder = line.dataFolder();
    // The item number and the name are two forms of one choice, as are orderItem and order below;
    // each pair is set together so that code reading either form sees the same palette.
    state.tilesetItem = item;
    state.tileset = TilesetOfItem(item);
    state.orderItem = order == QLatin1String("lumina") ? OrderBrightness : OrderHue;
    state.order = order;
    QStringList files{PaletteOrderFileName(state.tileset, order), TileTableFileName(state.tileset)};
    // The hue order file is required for the lumina order too: lumina asks for its own order file,
    // the tile table and the hue file, while hue asks for two files, its order file being in the
    // list already.
    if (order != QLatin1String("hue"))
        files << PaletteOrderFileName(state.tileset, QStringLiteral("hue"));
    RequireTilesetFiles(state.dataFolder, state.tileset, files);
    return state;
}

// The count is printed after WriteDataFile has returned, so a write that throws reports no lines.
// Quiet mode drops the message, not the file.
void WriteLines(const QString &out, const QStringList &lines)
{
    WriteDataFile(out, lines);
    if (!Quiet())
        QTextStream(stdout) << lines.size() << " lines written to " << out << '\n';
}

void DeclareGenerateTable(CommandLine &line)
{
    line.addArgument(QStringLiteral("PICTURE"), QStringLiteral("the minimap colour picture: 16 wide, a row per tile group"));
    line.addArgument(QStringLiteral("OUT"), QStringLiteral("the table file to write"));
}

int GenerateTable(const CommandLine &line)
{
    const PixelGrid picture = LoadPictureByContent(line.argument(0));
    // The argument is worked out before WriteLines starts, so when GenerateTileTable throws, the
    // file at OUT has not been touched.
    WriteLines(line.argument(1), GenerateTileTable(picture));
    return 0;
}

void DeclareGenerateLumina(CommandLine &line)
{
    line.addArgument(QStringLiteral("ORDERFILE"), QStringLiteral("a palette order file"));
    line.addArgument(QStringLiteral("OUT"), QStringLiteral("the brightness order file to write"));
}

// The order file's lines are drawn as a palette picture, and the brightness order is then taken
// from that picture, not from the lines themselves.
int GenerateLumina(const CommandLine &line)
{
    const QString orderFile = line.argument(0);
    // isFile() is false for a folder as well as for a missing path, so both end here with a hint
    // at what to name instead of failing later in the read.
    if (!QFileInfo(orderFile).isFile())
        throw CommandError(QStringLiteral("The palette order file \"%1\" does not exist; name a file such as data/Jungle_hue.db")
                               .arg(orderFile));
    WriteLines(line.argument(1), GenerateBrightnessOrder(DrawPalette(ReadDataFile(orderFile), 0)));
    return 0;
}

void DeclareColours(CommandLine &line)
{
    line.addArgument(QStringLiteral("PICTURE"), QStringLiteral("the target picture"));
}

// Prints one line per entry, in the order ExtractTargetColors returns them; nothing is sorted or
// merged here.
int Colours(const CommandLine &line)
{
    const QVector<TargetColor> colors = ExtractTargetColors(LoadPictureByContent(line.argument(0)));
    QTextStream out(stdout);
    for (const TargetColor &color : colors)
        out << ColorCodeText(color.color) << ' ' << color.key << '\n';
    return 0;
}

void DeclareNearest(CommandLine &line)
{
    // Two spellings of one option; Nearest asks for the value by the first of them.
    line.addRequiredOption({{QStringLiteral("colour"), QStringLiteral("color")},
                            QStringLiteral("the colour code: six hexadecimal digits"),
                            QStringLiteral("RRGGBB")});
    DeclarePaletteOptions(line);
}

int Nearest(const CommandLine &line)
{
    const QString code = line.required(QStringLiteral("colour"));
    // Letter case is free, so ff8000 passes, while F80 and #FF8000 are refused. The check comes
    // before PaletteStateOf, so a bad code is reported without needing the tileset's data.
    if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{6}$")).match(code).hasMatch())
        throw UsageError(
            QStringLiteral("--colour takes six hexadecimal digits RRGGBB (red, green, blue, such as FF8000), not \"%1\"")
                .arg(code));
    PaletteState state = PaletteStateOf(line);
    const NearestOrdering ordering = OrderByDistance(state, code);
    // Notices end the command before the first line is printed, so a failed ordering leaves no
    // partial list on standard output.
    ThrowOnNotices(ordering.notices);
    QTextStream out(stdout);
    for (const DistanceCandidate &candidate : ordering.candidates)
        out << ColorCodeText(candidate.color) << ' ' << candidate.distance << '\n';
    return 0;
}

void DeclarePalette(CommandLine &line)
{
    DeclarePaletteOptions(line);
    line.addOption(
        {QStringLiteral("png"), QStringLiteral("also write the drawn palette as a PNG picture"), QStringLiteral("FILE")});
}

// BuildPalette draws into state.picture, and both the PNG and the listing are taken from that
// drawing. The colours printed are therefore the drawn pixels, not values parsed from the order
// file.
int Palette(const CommandLine &line)
{
    PaletteState state = PaletteStateOf(line);
    ThrowOnNotices(BuildPalette(state));
    // The order file's line count says how many cells to list. Folder and file name are joined as
    // they are, so the separator between them must already be part of one of the two.
    const qsizetype n = ReadDataFile(state.dataFolder + PaletteOrderFileName(state.tileset, state.order)).size();
    // The PNG is written before the listing, so a failed write ends the command with nothing
    // listed.
    if (const std::optional<QString> png = line.value(QStringLiteral("png"))) {
        const QString error = PictureModule().writePng(state.picture, *png);
        if (!error.isEmpty())
            throw CommandError(error);
    }
    QTextStream out(stdout);
    for (int i = 0; i < n; ++i) {
        // Cells run row by row, and the sample lies one pixel right of and below the cell's top
        // left corner. Cell 0 is read at (1, 1); cell number PaletteColumns starts the second row
        // and is read at (1, PaletteCell + 1).
        const QPoint sample(PaletteCell * (i % PaletteColumns) + 1, PaletteCell * (i / PaletteColumns) + 1);
        out << ColorCodeText(ColorValueOfRgb(state.picture.pixel(sample))) << '\n';
    }
    return 0;
}

} // namespace

// In this and the entries below, the first function declares the arguments and the second runs the
// command. The runner reads by the positions and names its partner declared, so a changed argument
// order must be changed in both.
const CliCommand kGenerateTableCommand{"generate-table", "write a table file from a minimap colour picture", DeclareGenerateTable,
                                       GenerateTable};
const CliCommand kGenerateLuminaCommand{"generate-lumina",
                                        "write a brightness order file from the palette of an order file drawn on black",
                                        DeclareGenerateLumina, GenerateLumina};
const CliCommand kColoursCommand{"colours", "list the distinct colours of a target picture: RRGGBB and brightness key",
                                 DeclareColours, Colours};
const CliCommand kNearestCommand{"nearest", "list a tileset's palette colours by closeness to a colour: RRGGBB and distance",
                                 DeclareNearest, Nearest};
const CliCommand kPaletteCommand{"palette", "list the cells of a tileset's drawn palette, one RRGGBB a cell", DeclarePalette,
                                 Palette};
