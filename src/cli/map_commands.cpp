/*
 * Writes a picture into a map's terrain and reports on maps, as two commands of the program. The
 * convert path first turns its words into checked values, throwing UsageError before the work
 * begins, then packs them into a ConvertRequest with hooks for messages, runs ConvertMap in a
 * scratch folder and, if asked, draws the scenario that came back. The inspect path also opens its
 * map through a scratch folder and prints its facts to standard output. In both, a CommandError
 * from the work passes through CommandLineText on its way to the caller.
 */
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/picture_file.h"
#include "cli/quiet_mode.h"
#include "cli/refusal_text.h"
#include "cli/render_command.h"
#include "cli/test_pause.h"
#include "cli/tileset_data.h"
#include "usecases/picture_destination.h"

#include "base/color_value.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "tileset/tileset_files.h"
#include "usecases/convert_map.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <functional>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Temporary files of earlier runs that were killed: the scratch folders in the temporary
// folder and what they noted beside the maps.
void RemoveLeftoversOfKilledRuns()
{
    RemoveLeftoverScratchFolders(QDir::tempPath());
}

// The game reads only the low three bits; editors and protectors may set the others.
QString TilesetLabel(int number)
{
    if (number < 8)
        return QStringLiteral("%1 (%2)").arg(TilesetNames().at(number)).arg(number);
    // The stored number stays visible: 12 prints as 12 with the name at 12 % 8 = 4, so the list is
    // not asked for an index above 7.
    return QStringLiteral("%1 (%2 by its low three bits)").arg(number).arg(TilesetNames().at(number % 8));
}

// Printable ASCII comes out as it is, spaces included, so "ERA " keeps its trailing one. A single
// other byte turns the whole name into hexadecimal: the bytes 01 41 42 43 print as 0x01414243.
// Where char is signed, bytes from 0x80 up are negative and caught by the first comparison; where
// it is unsigned, the second catches them.
QString PrintableName(const QByteArray &name)
{
    for (char c : name)
        if (c < 0x20 || c > 0x7E)
            return QStringLiteral("0x") + QString::fromLatin1(name.toHex());
    return QString::fromLatin1(name);
}

// The options without a third word, --dither and --fit, are flags read through isSet; the two that
// name a value are read through value.
void AddPictureMatchOptions(CommandLine &line)
{
    line.addOption({QStringLiteral("match"),
                    QStringLiteral("how the automatic fill finds a colour's palette colour: classic (the channel rule) or "
                                   "perceptual (nearest by CIEDE2000) (default: classic)"),
                    QStringLiteral("RULE")});
    line.addOption({QStringLiteral("dither"),
                    QStringLiteral("give every pixel a palette colour of its own, the rest of its error spread to its "
                                   "neighbours (automatic fill only)")});
    line.addOption({QStringLiteral("fit"), QStringLiteral("scale the picture to the map's size first, its aspect ratio kept")});
    line.addOption({QStringLiteral("fit-background"), QStringLiteral("the colour of the border --fit leaves (default: 000000)"),
                    QStringLiteral("RRGGBB")});
}

// What the picture options ask for, read before anything else is.
struct PictureMatch {
    ColorMatch match = ColorMatch::Classic;
    bool dither = false;
    bool fit = false;
    ColorValue fitBackground = 0;
};

PictureMatch ReadPictureMatch(const CommandLine &line)
{
    PictureMatch chosen;
    if (const std::optional<QString> rule = line.value(QStringLiteral("match"))) {
        if (*rule == QLatin1String("perceptual"))
            chosen.match = ColorMatch::Perceptual;
        else if (*rule != QLatin1String("classic"))
            throw UsageError(QStringLiteral("--match takes classic or perceptual, not \"%1\"").arg(*rule));
    }
    chosen.dither = line.isSet(QStringLiteral("dither"));
    chosen.fit = line.isSet(QStringLiteral("fit"));
    if (const std::optional<QString> code = line.value(QStringLiteral("fit-background"))) {
        // Static, so the pattern is compiled only once. The anchors refuse a short code such as
        // FFF and one with a leading "#".
        static const QRegularExpression sixDigits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
        if (!sixDigits.match(*code).hasMatch())
            throw UsageError(QStringLiteral("--fit-background takes six hexadecimal digits RRGGBB, not \"%1\"").arg(*code));
        if (!chosen.fit)
            throw UsageError(QStringLiteral("--fit-background is the border of --fit; give --fit too"));
        chosen.fitBackground = ReadColorCode(*code);
    }
    // The chosen rule is compared, not whether the option was typed, so "--match classic" together
    // with --assign is accepted.
    if ((chosen.dither || chosen.match != ColorMatch::Classic) && line.isSet(QStringLiteral("assign")))
        throw UsageError(QStringLiteral("--match and --dither choose the automatic fill's colours; an --assign file gives "
                                        "them itself, so leave one out"));
    return chosen;
}

void DeclareConvert(CommandLine &line)
{
    line.addRequiredOption(
        {QStringLiteral("picture"),
         QStringLiteral("the target picture, one pixel a tile, as large as the map (PNG, or any format Qt reads)"),
         QStringLiteral("FILE")});
    line.addRequiredOption(
        {QStringLiteral("map"), QStringLiteral("the map to read (.scm or .scx); it stays as it is"), QStringLiteral("IN")});
    line.addRequiredOption(
        {QStringLiteral("out"),
         QStringLiteral("the map file to write: a map, or --map itself; no other input, nothing that is no file"),
         QStringLiteral("OUT")});
    line.addOption({QStringLiteral("force"),
                    QStringLiteral("replace an OUT that exists and is no map or is write-protected (and so a --render PNG)")});
    line.addOption(
        {QStringLiteral("tileset"),
         QStringLiteral("the tileset: %1, or its number 0 to 7 (default: the map's own)").arg(TilesetNames().join(", ")),
         QStringLiteral("NAME")});
    line.addOption({QStringLiteral("assign"),
                    QStringLiteral("an assignment file of RRGGBB,tile lines (default: fill automatically from the data folder)"),
                    QStringLiteral("FILE")});
    line.addOption({QStringLiteral("seed"),
                    QStringLiteral("the random seed of the automatic fill and of --vary, a whole number (default: the clock)"),
                    QStringLiteral("N")});
    line.addOption({QStringLiteral("vary"), QStringLiteral("give each pixel a tile of its colour's table line, at random")});
    line.addOption({QStringLiteral("render"),
                    QStringLiteral("also draw the written terrain as the game shows it into a PNG picture"),
                    QStringLiteral("PNG")});
    AddPictureMatchOptions(line);
    line.addDataFolderOption();
}

int RunConvert(const CommandLine &line)
{
    // Every word is checked before anything is read or written.
    const QString picturePath = line.required(QStringLiteral("picture")), mapPath = line.required(QStringLiteral("map")),
                  outPath = line.required(QStringLiteral("out"));
    const std::optional<QString> assignFile = line.value(QStringLiteral("assign"));
    std::optional<int> chosenTileset;
    if (const std::optional<QString> chosen = line.value(QStringLiteral("tileset")))
        chosenTileset = TilesetNumberOf(*chosen);
    std::optional<quint64> seed;
    if (const std::optional<QString> text = line.value(QStringLiteral("seed"))) {
        // The range is 0 to 18446744073709551615. Text such as "1.5" or a number beyond it leaves
        // ok false and is refused, where the conversion alone would give 0.
        bool ok = false;
        seed = text->toULongLong(&ok);
        if (!ok)
            throw UsageError(QStringLiteral("--seed takes a whole number from 0 up, not \"%1\"").arg(*text));
    }
    const QString dataFolder = line.dataFolder();
    // The fill's stream takes the seed as given; variety takes its own from the same number.
    const quint64 seedValue = seed ? *seed : quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    // An absent option compares unequal to "-", so only a typed dash is refused. The check stands
    // here because CommandLine::parse lets a lone "-" through as a value.
    for (const char *option : {"out", "render"})
        if (line.value(QLatin1String(option)) == QStringLiteral("-"))
            throw UsageError(QStringLiteral("--%1 takes a file name: convert writes no map or picture to standard output")
                                 .arg(QLatin1String(option)));
    for (const char *option : {"picture", "map", "assign"})
        if (line.value(QLatin1String(option)) == QStringLiteral("-"))
            throw UsageError(
                QStringLiteral("--%1 takes a file name: convert reads nothing from standard input").arg(QLatin1String(option)));
    const PictureMatch pictureMatch = ReadPictureMatch(line);
    const std::optional<QString> renderPath = line.value(QStringLiteral("render"));
    // Built even without --render, then from an empty name, and used only where renderPath is set.
    // No scratch folder exists yet, so that member is filled in later, on a copy.
    const PictureTarget renderTarget = CommandLinePictureTarget(QStringLiteral("--render"), renderPath.value_or(QString()),
                                                                {picturePath, mapPath, outPath, assignFile.value_or(QString())},
                                                                line.isSet(QStringLiteral("force")));
    // Done before ConvertMap runs, so a picture name refused here leaves the map unwritten as
    // well.
    if (renderPath)
        CheckedPictureDestination(renderTarget.option, *renderPath, renderTarget.inputs, dataFolder, renderTarget.force);

    ConvertRequest request;
    request.picture = picturePath;
    request.map = mapPath;
    request.out = outPath;
    request.assignFile = assignFile;
    request.tileset = chosenTileset;
    request.dataFolder = dataFolder;
    // Both are passed on: seed tells whether a number was given, seedValue is the one to use in
    // either case.
    request.seed = seed;
    request.seedValue = seedValue;
    request.vary = line.isSet(QStringLiteral("vary"));
    request.match = pictureMatch.match;
    request.dither = pictureMatch.dither;
    request.fit = pictureMatch.fit;
    request.fitBackground = pictureMatch.fitBackground;
    request.force = line.isSet(QStringLiteral("force"));
    request.readPicture = LoadPictureByContent;
    ConvertHooks hooks;
    // The warning goes to standard error, apart from the report on standard output. The lambda
    // refers to this function's dataFolder, so it must not outlive the call.
    hooks.groupsUnknown = [&](const QString &tileset) {
        if (!Quiet())
            QTextStream(stderr) << "warning: \"" << QDir::toNativeSeparators(dataFolder) << "\" holds no minimap picture or tile "
                                << "sheets of the tileset " << tileset
                                << ", so the tile values of the assignment file are checked against 0 to 65535 only\n";
    };
    hooks.demoTileset = [&](const QString &tileset) {
        QTextStream err(stderr);
        WarnOfDemoTileset(err, dataFolder, tileset);
    };
    // arg fills the lowest marker that is left, so the ten calls must keep the order of the
    // numbers: the picture's size, the scale to four significant digits, the placed size, its
    // corner, the map's size and the border colour.
    hooks.fitted = [](const PictureFitted &f) {
        if (!Quiet())
            QTextStream(stderr) << QStringLiteral("fit: the picture's %1 × %2 scaled by %3 to %4 × %5 at (%6, %7) in the map's "
                                                  "%8 × %9, border %10\n")
                                       .arg(f.picture.width())
                                       .arg(f.picture.height())
                                       .arg(f.scale, 0, 'g', 4)
                                       .arg(f.placed.width())
                                       .arg(f.placed.height())
                                       .arg(f.placed.x())
                                       .arg(f.placed.y())
                                       .arg(f.map.width())
                                       .arg(f.map.height())
                                       .arg(ColorCodeText(f.background));
    };
    // Tests stop a convert in the middle of its save, when all its temporary files exist.
    hooks.pauseInSave = TestPause("QUORVEL_TEST_PAUSE_IN_SAVE", "save");

    // A CommandError that leaves this block is thrown anew as a plain CommandError and exits 1. A
    // UsageError raised inside would lose its type, and with it the usage text and exit code 2, so
    // checks of the typed words belong above.
    try {
        // Shared by the conversion and the drawing, and destroyed both on return and when an
        // exception leaves the block.
        const ScratchFolder scratch;
        const ConvertReport report = ConvertMap(request, scratch, hooks);
        QTextStream out(stdout);
        QString silenced; // --quiet: the report of the work done goes nowhere
        if (Quiet())
            out.setString(&silenced);
        // The notice tells what the written map got, so it waits until the map is written.
        if (report.tilesetForced)
            out << "notice: " << kTilesetNoticeCaption << ": " << kTilesetNoticeText << '\n';
        out << QStringLiteral("converted %1: %2 colours, %3 tiles written, tileset %4, %5 s\n")
                   .arg(outPath)
                   .arg(report.colours)
                   .arg(report.tilesWritten)
                   .arg(TilesetLabel(report.tileset))
                   .arg(report.seconds, 0, 'f', 3);
        // Prints seedValue and not seed, so a number that came from the clock can be given back
        // with --seed.
        if (report.varied)
            out << QStringLiteral("tiles varied within their colours, seed %1\n").arg(seedValue);
        if (renderPath) {
            // Sends the map's report out before the drawing starts, so it stands ahead of anything
            // the drawing prints.
            out.flush();
            PictureTarget noted = renderTarget;
            noted.scratch = &scratch;
            // The map is already on disk here, so a failed drawing must say so. The new exception
            // is thrown within the outer try and passes through its handler too; the command exits
            // 1 although OUT was written.
            try {
                out << RenderReportLines(RenderScenario(report.scenario, dataFolder, noted, {}), *renderPath)
                           .join(QLatin1Char('\n'))
                    << '\n';
            } catch (const CommandError &error) {
                throw CommandError(QStringLiteral("The map \"%1\" was written; the picture was not: %2")
                                       .arg(QDir::toNativeSeparators(outPath), error.message()));
            }
        }
        return 0;
    } catch (const CommandError &error) {
        throw CommandError(CommandLineText(error));
    }
}

void DeclareInspect(CommandLine &line)
{
    line.addArgument(QStringLiteral("MAP"), QStringLiteral("the map file (.scm or .scx)"));
}

int RunInspect(const CommandLine &line)
{
    // Declared outside the try block because the report reads it after the scratch folder is gone.
    OpenedMap map;
    try {
        // Comes before this run's own scratch folder is created, so that one is not yet there to
        // be found.
        RemoveLeftoversOfKilledRuns();
        ScratchFolder scratch;
        map = OpenMapScenario(scratch, line.argument(0));
    } catch (const CommandError &error) {
        throw CommandError(CommandLineText(error));
    }
    QTextStream out(stdout);
    const std::optional<quint8> tileset = ReadTilesetNumber(map.scenario);
    const MapSize size = ReadMapSize(map.scenario);
    out << "map " << map.path << '\n';
    out << "scenario " << map.scenario.size() << " bytes\n";
    out << "tileset " << (tileset ? TilesetLabel(*tileset) : QStringLiteral("none")) << '\n';
    out << "size " << size.width << " x " << size.height << '\n';
    out << "required sections " << (HasRequiredSections(map.scenario) ? "present" : "missing") << '\n';
    for (const SectionHeader &section : SectionChain(map.scenario))
        out << "section " << PrintableName(section.name) << " at " << section.offset << " length " << section.declaredLength
            << '\n';
    return 0;
}

} // namespace

// The final true is quickExit, which ends the process without destroying static objects.
// RunConvert fits that rule because its streams and its scratch folder are locals, closed by the
// time it returns. The extern declaration in commands.h gives the constant external linkage; a
// const object without it could not be reached from main.cpp.
const CliCommand kConvertCommand{"convert", "write a picture into a map's terrain, a tile for each of its colours",
                                 DeclareConvert, RunConvert, true};
const CliCommand kInspectCommand{"inspect", "show a map's tileset, size and scenario sections", DeclareInspect, RunInspect, true};
