// How near the minimap a convert gives comes to its picture: mean CIEDE2000 per pixel, as it
// is and with both pictures blurred (Gaussian, sigma 1 pixel, in linear light), for the
// classic and the perceptual match, dithering, ImageMagick's -remap with and without
// Floyd-Steinberg onto the same palette, and the floor (each pixel's nearest by CIEDE2000).
// Then --fit against a picture resized by ImageMagick, and the convert's time with and without
// dithering, side by side.
//
// picture_match_bench [--pictures DIR] [--runs N]
//   --pictures DIR  also write every result, and each picture beside its minimaps, into DIR
// The photograph, icon and logo come from the python-matplotlib-data package (install-deps.sh
// --all); the gradient, flat logo and pixel art are drawn here.
#include "archive/mpq_control.h"
#include "assign/error_diffusion.h"
#include "assign/perceptual_match.h"
#include "demo_map.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "tileset/data_file.h"
#include "tileset/palette.h"
#include "tileset/tile_table.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

namespace {

// Side in pixels of the pictures and in tiles of the map, so one pixel meets one tile. The
// ImageMagick commands below spell the same size as "128x128", and Compare ends the program if the
// two drift apart.
constexpr int kSize = 128;
// Goes into the demo scenario, while the palette and tile table are chosen by the name "Jungle" in
// Setting; the two must stand for the same tileset.
constexpr int kJungle = 4;
const QString kSampleData = QStringLiteral("/usr/share/matplotlib/mpl-data/sample_data/");

QTextStream &Out()
{
    // One shared buffered stream: text printed through it keeps its order, but shows up after a
    // flush, hence the flush after each finished row.
    static QTextStream out(stdout);
    return out;
}

[[noreturn]] void Fail(const QString &why)
{
    // The rows printed so far must leave the buffer before the error, which goes straight to
    // stderr.
    Out().flush();
    std::fprintf(stderr, "picture_match_bench: %s\n", qPrintable(why));
    std::exit(1);
}

// Returns what the program wrote to standard error, not to standard output; the --fit section
// reads its report from there. A failure ends the benchmark, so callers have nothing to check.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait is false both when the program could not start and when it is still running after
    // two minutes. The exit status tells a crash apart, since the exit code means nothing then.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        Fail(program + ' ' + arguments.join(' ') + ": " + QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromLocal8Bit(process.readAllStandardError());
}

// The ImageMagick 6 command by its own name first: a "convert" earlier on the path may be another program.
QString ImageMagick()
{
    for (const char *name : {"convert-im6.q16", "magick", "convert"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    // Fail does not return, so no value is needed after it.
    Fail("ImageMagick is missing: tools/install-deps.sh --all installs it");
}

// ---- Measuring ----

using LinearPicture = std::vector<std::array<double, 3>>;

// Row by row, pixel (x, y) at y * width + x, each channel in linear light; alpha is dropped.
// Blurred and MeanDifference rely on this layout.
LinearPicture Linear(const QImage &image)
{
    LinearPicture result(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            result[size_t(y) * size_t(image.width()) + size_t(x)] = {LinearOfSrgbByte(qRed(p)), LinearOfSrgbByte(qGreen(p)),
                                                                     LinearOfSrgbByte(qBlue(p))};
        }
    return result;
}

// A Gaussian splits into a pass across and a pass down, which gives the same result as the square
// kernel with 14 samples per pixel instead of 49.
LinearPicture Blurred(const LinearPicture &picture, int width, int height)
{
    // Three sigmas: the weight at distance 3 is exp(-4.5), about 0.011 of the centre's, so little
    // is lost by stopping there.
    constexpr int radius = 3;
    std::array<double, 2 * radius + 1> weights{};
    double sum = 0;
    // Before scaling the weights are 1 at the centre, then 0.607, 0.135 and 0.011 to either side,
    // about 2.51 in all.
    for (int i = -radius; i <= radius; ++i)
        sum += weights[size_t(i + radius)] = std::exp(-0.5 * i * i);
    // Scaled to add up to 1, so that a flat area keeps its colour and the blur shifts no
    // brightness; the centre ends near 0.40.
    for (double &w : weights)
        w /= sum;
    auto pass = [&](const LinearPicture &in, bool across) {
        // A picture of its own for each pass: written in place, later pixels would read neighbours
        // that are already blurred.
        LinearPicture out(in.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::array<double, 3> total{};
                for (int i = -radius; i <= radius; ++i) {
                    // Beyond the border the edge pixel is repeated: at x = 0 the offsets -3 to 0
                    // all read column 0. The weights thus still add up to 1 there.
                    const int sx = across ? std::clamp(x + i, 0, width - 1) : x,
                              sy = across ? y : std::clamp(y + i, 0, height - 1);
                    const std::array<double, 3> &p = in[size_t(sy) * size_t(width) + size_t(sx)];
                    for (int k = 0; k < 3; ++k)
                        total[size_t(k)] += weights[size_t(i + radius)] * p[size_t(k)];
                }
                out[size_t(y) * size_t(width) + size_t(x)] = total;
            }
        return out;
    };
    return pass(pass(picture, true), false);
}

// Pixels are paired by index, so both pictures need the same size, which Compare checks first, and
// at least one pixel, as the sum is divided by the count.
double MeanDifference(const LinearPicture &a, const LinearPicture &b)
{
    double total = 0;
    for (size_t i = 0; i < a.size(); ++i)
        total += Ciede2000(CieLabOfLinear(a[i][0], a[i][1], a[i][2]), CieLabOfLinear(b[i][0], b[i][1], b[i][2]));
    return total / double(a.size());
}

// Lower is nearer. Dithering mixes a colour from neighbouring pixels, which raises the plain score
// and shows its gain in the blurred one.
struct Score {
    double plain = 0, blurred = 0;
};

Score Compare(const QImage &result, const QImage &picture)
{
    if (result.size() != picture.size())
        Fail(QStringLiteral("a result of %1 × %2 for a picture of %3 × %4")
                 .arg(result.width())
                 .arg(result.height())
                 .arg(picture.width())
                 .arg(picture.height()));
    const LinearPicture a = Linear(result), b = Linear(picture);
    // The blur works on the linear values, before the conversion to Lab inside MeanDifference,
    // because light adds up linearly and Lab does not.
    return {MeanDifference(a, b),
            MeanDifference(Blurred(a, result.width(), result.height()), Blurred(b, result.width(), result.height()))};
}

// ---- The setting: the demo Jungle tileset and a 128 × 128 map ----

struct Setting {
    // Holds the map, the palette strip, the pictures and each result, and is deleted with the
    // Setting. It cannot be copied, so a Setting is passed by reference.
    QTemporaryDir folder;
    QString cli, data, map, paletteImage;
    // In the order of the palette file; FlatLogo picks its colours by position in it.
    QVector<ColorValue> palette;
    // Tile value to palette colour, the reverse of what a convert does; convert() reads written
    // maps through it.
    QHash<quint16, QRgb> colourOfTile;

    Setting()
    {
        cli = QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli");
        data = QStringLiteral(QUORVEL_BIN_DIR "/data/");
        map = folder.filePath("map.scm");
        WriteDemoMap(map, MakeDemoScenario(kSize, kSize, kJungle, 32));
        // The mask keeps the 24 colour bits, so that entries compare and convert as plain colours.
        for (const QString &line : ReadDataFile(data + PaletteOrderFileName("Jungle", "hue")))
            palette.append(ReadPaletteColor(line) & 0xFFFFFF);
        // Each palette colour's tiles, to read a written map back as the colours it stands for.
        const QString tablePath = data + TileTableFileName("Jungle");
        const TileTable table(ReadDataFile(tablePath), tablePath);
        for (ColorValue colour : palette) {
            const ColorTiles tiles = ReadColorTilesOf(table, colour);
            for (const QString &entry : tiles.entries) {
                const quint16 value = quint16(ReadTileEntry(entry, colour, table).tileValue());
                // The same tile listed twice for one colour does no harm. Under two colours it
                // could not be read back to a single one, and the scores would depend on which
                // came last.
                if (colourOfTile.contains(value) && colourOfTile[value] != RgbOfColorValue(colour))
                    Fail(QStringLiteral("tile %1 stands for two colours").arg(value));
                colourOfTile[value] = RgbOfColorValue(colour);
            }
        }
        // One pixel per palette colour, for ImageMagick's -remap, which takes its palette from the
        // colours of a picture. PNG keeps them exact.
        QImage strip(int(palette.size()), 1, QImage::Format_RGB32);
        for (int i = 0; i < palette.size(); ++i)
            strip.setPixel(i, 0, RgbOfColorValue(palette[i]));
        paletteImage = folder.filePath("palette.png");
        strip.save(paletteImage);
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    QString runConvert(const QString &picture, const QStringList &options) const
    {
        // Each run writes to this same path, so a result must be read before the next run starts.
        const QString out = path("out.scm");
        // Without this, a map left by the previous run could be taken for this run's result.
        QFile::remove(out);
        // The seed is the same for each run, and the caller's options come after the fixed ones.
        return Run(cli, QStringList{"convert", "--picture", picture, "--map", map, "--out", out, "--data", data, "--seed", "1"}
                            + options);
    }

    // The convert's minimap: each written tile as its palette colour.
    QImage convert(const QString &picture, const QStringList &options, QString *said = nullptr) const
    {
        const QString out = path("out.scm");
        const QString err = runConvert(picture, options);
        // Callers that do not need the program's messages leave this null.
        if (said)
            *said = err;
        const QByteArray scenario = TMpqControl().ArchiveReadFile(out, kScenarioNameInArchive);
        const std::optional<qsizetype> at = FindSection(scenario, "MTXM");
        if (!at)
            Fail("the written map has no MTXM");
        QImage minimap(kSize, kSize, QImage::Format_RGB32);
        // The section starts with a four-byte name and a four-byte size; the tile words follow,
        // hence the 8.
        const uchar *words = reinterpret_cast<const uchar *>(scenario.constData() + *at + 8);
        for (int i = 0; i < kSize * kSize; ++i) {
            // Words are stored low byte first: the bytes 34 12 (hex) give 0x1234. Putting them
            // together by hand needs neither alignment nor a little-endian machine.
            const quint16 value = quint16(words[2 * i] | words[2 * i + 1] << 8);
            // A lookup of an unknown tile in this const method would quietly yield 0, and the
            // pixel would be scored as black.
            if (!colourOfTile.contains(value))
                Fail(QStringLiteral("tile %1 of the written map is no palette colour's").arg(value));
            // Tiles run row by row: i = 130 is x = 2, y = 1.
            minimap.setPixel(i % kSize, i / kSize, colourOfTile[value]);
        }
        return minimap;
    }

    QImage remap(const QString &picture, bool dither) const
    {
        const QString out = path("remapped.png");
        // "None" has to be said, since -remap dithers by default. TrueColor and PNG24 keep the
        // output from being stored with a palette or as greyscale.
        Run(ImageMagick(), {picture, "-dither", dither ? "FloydSteinberg" : "None", "-remap", paletteImage, "-type", "TrueColor",
                            "PNG24:" + out});
        // A file that cannot be read gives a null picture, whose size Compare then refuses.
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }

    // Each pixel on its own, with no error passed on: by CIEDE2000 this is the floor of the table,
    // by OKLab the "OKLab nearest" column.
    QImage nearest(const QImage &picture, bool okLab) const
    {
        const PerceptualPalette perceptual(palette);
        DiffusionOptions plainOkLab;
        plainOkLab.chromaWeight = 1;
        QImage result(picture.size(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const ColorValue c = ColorValueOfRgb(picture.pixel(x, y));
                // One pixel carries no error: the diffusion's OKLab choice, plain Euclidean.
                result.setPixel(x, y,
                                okLab ? DiffuseOntoPalette(PixelGrid(1, 1, RgbOfColorValue(c)), palette, plainOkLab).pixel(0, 0)
                                      : RgbOfColorValue(perceptual.nearest(c)));
            }
        return result;
    }

    // Calls the diffusion directly, without quorvel-cli or a map, so that options can be tried
    // that the convert runs here do not pass.
    QImage diffused(const QImage &picture, const DiffusionOptions &options) const
    {
        PixelGrid grid(picture.width(), picture.height());
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                grid.setPixel(x, y, picture.pixel(x, y));
        const PixelGrid result = DiffuseOntoPalette(grid, palette, options);
        QImage image(picture.size(), QImage::Format_RGB32);
        // Format_RGB32 expects the top byte to be 0xFF, so it is set whatever the grid holds
        // there.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                image.setPixel(x, y, result.pixel(x, y) | 0xFF000000u);
        return image;
    }
};

// ---- The pictures ----

QImage Gradient()
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    // No channel leaves its range: at 127 red is 254 and green is 1, and blue runs from 0 to 254
    // along the diagonal.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            image.setPixel(x, y, qRgb(2 * x, 255 - 2 * y, (x + y) % 256));
    return image;
}

QImage FlatLogo(const QVector<ColorValue> &palette)
{
    // A few flat colours with sharp edges, two of them the palette's own.
    QImage image(kSize, kSize, QImage::Format_RGB32);
    // Positions a third and two thirds into the palette: with 90 colours, entries 30 and 60. The
    // palette must not be empty.
    image.fill(RgbOfColorValue(palette[palette.size() / 3]));
    QPainter painter(&image);
    // With a pen, each rectangle would get an outline and grow by a pixel.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(RgbOfColorValue(palette[2 * palette.size() / 3])));
    painter.drawRect(10, 10, 50, 108);
    painter.setBrush(QColor(230, 40, 60));
    painter.drawRect(70, 20, 48, 40);
    painter.setBrush(QColor(250, 250, 240));
    painter.drawRect(70, 70, 48, 48);
    painter.setBrush(QColor(20, 60, 160));
    // Lies inside the first rectangle, so it has to be drawn after it.
    painter.drawRect(20, 40, 30, 30);
    return image;
}

QImage PixelArt()
{
    // A 16 × 16 sprite of six colours, each of its pixels an 8 × 8 square.
    const QRgb colours[] = {qRgb(30, 30, 40),  qRgb(240, 200, 60), qRgb(200, 60, 40),
                            qRgb(80, 160, 70), qRgb(90, 120, 220), qRgb(250, 245, 230)};
    // A fixed seed, and the engine's raw output rather than a library distribution: the standard
    // fixes the engine's sequence, so the sprite is the same with every standard library.
    std::mt19937 engine(4);
    QImage image(kSize, kSize, QImage::Format_RGB32);
    // Colours are drawn for the left 8 columns; column 0 also paints column 15, and column 7
    // paints column 8.
    for (int sy = 0; sy < 16; ++sy)
        for (int sx = 0; sx < 8; ++sx) {
            const QRgb c = colours[engine() % 6];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    image.setPixel(sx * 8 + x, sy * 8 + y, c);
                    image.setPixel((15 - sx) * 8 + x, sy * 8 + y, c); // mirrored, as sprites are
                }
        }
    return image;
}

// The name labels the table row and begins the names of the saved results; the file is the path
// handed to the programs.
struct Picture {
    QString name;
    QString file;
};

QVector<Picture> Pictures(const Setting &s)
{
    QVector<Picture> pictures;
    auto save = [&](const QString &name, const QImage &image) {
        const QString file = s.path(name + ".png");
        image.save(file);
        pictures.append({name, file});
    };
    const QString im = ImageMagick();
    auto fromPackage = [&](const QString &name, const QString &source, const QStringList &steps) {
        // Checked here so that the message names the package to install, rather than passing on
        // ImageMagick's own error.
        if (!QFileInfo::exists(kSampleData + source))
            Fail(kSampleData + source + " is missing: tools/install-deps.sh --all installs python-matplotlib-data");
        // The resize keeps the shape, so a side may come out shorter than 128; the extent then
        // pads it to the exact size that the map and Compare need. The centre gravity replaces the
        // one a step may have set before.
        const QString file = s.path(name + ".png");
        // Resized by area in linear light, as --fit does; a picture of another shape is centred on black.
        Run(im,
            QStringList{kSampleData + source, "-background", "white", "-flatten"} + steps
                + QStringList{"-colorspace", "RGB", "-filter", "Box", "-resize", "128x128", "-colorspace", "sRGB", "-background",
                              "black", "-gravity", "center", "-extent", "128x128", "-type", "TrueColor", "PNG24:" + file});
        pictures.append({name, file});
    };
    // Takes rows 40 to 551 of the 512 × 600 photograph. +repage forgets the crop's offset, which
    // the later placing would otherwise take into account.
    fromPackage("photograph", "grace_hopper.jpg", {"-gravity", "north", "-crop", "512x512+0+40", "+repage"});
    fromPackage("icon", "Minduka_Present_Blue_Pack.png", {});
    fromPackage("logo", "logo2.png", {});
    save("gradient", Gradient());
    save("flat-logo", FlatLogo(s.palette));
    save("pixel-art", PixelArt());
    return pictures;
}

QImage Side(const QVector<QImage> &images, int zoom)
{
    // Four white pixels between pictures and none after the last: four pictures at zoom 2 give 4 *
    // 260 - 4 = 1036 pixels.
    QImage sheet(images.size() * (kSize * zoom + 4) - 4, kSize * zoom, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // The target rectangle does the enlarging; without a smoothing hint the painter repeats
    // pixels, so the dither pattern stays sharp.
    for (int i = 0; i < images.size(); ++i)
        painter.drawImage(QRect(i * (kSize * zoom + 4), 0, kSize * zoom, kSize * zoom), images[i]);
    return sheet;
}

// Sorts its own copy. Needs at least one value; for an even count it takes the upper of the middle
// two, for 15 the eighth.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object exists, as that is when Qt loads the platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QString pictureDir;
    int runs = 15;
    for (int i = 1; i < args.size(); ++i) {
        // An option given last, without its value, fails this test and ends in the usage message.
        if (args[i] == "--pictures" && i + 1 < args.size())
            pictureDir = args[++i];
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            Fail("usage: picture_match_bench [--pictures DIR] [--runs N]");
    }
    if (!pictureDir.isEmpty())
        QDir().mkpath(pictureDir);

    // Comes before the pictures: they are written into its folder, and the flat logo uses its
    // palette.
    const Setting s;
    const QVector<Picture> pictures = Pictures(s);
    Out() << "Palette: the demo Jungle tileset's " << s.palette.size() << " colours; pictures " << kSize << " × " << kSize
          << ".\n"
          << "Mean CIEDE2000 per pixel against the picture, as it is / both blurred (Gaussian, sigma 1, linear light)\n\n";
    // Beside the convert's own: variants of the diffusion that were measured against its defaults.
    DiffusionOptions linearFull, sierra, fullError, plainChroma;
    // Each variant changes just the fields set here; the others stay at the defaults of
    // DiffusionOptions.
    linearFull.space = DiffusionSpace::LinearLight;
    linearFull.strength = 1;
    linearFull.chromaWeight = 1;
    sierra.kernel = DiffusionKernel::Sierra;
    fullError.strength = 1;
    plainChroma.chromaWeight = 1;
    // Same order as the results below. The checks and the side-by-side sheet pick results by
    // position, so a new method belongs at the end of both lists.
    const QStringList methods = {"classic",       "perceptual", "dithered", "IM remap",   "IM remap FS", "floor",
                                 "OKLab nearest", "linear FS",  "Sierra",   "full error", "plain chroma"};
    Out() << QStringLiteral("%1").arg("picture", -12);
    for (const QString &m : methods)
        Out() << QStringLiteral(" | %1").arg(m, -16);
    Out() << "\n";

    bool perceptualNearFloor = true, ditherBeatsImageMagick = true;
    for (const Picture &p : pictures) {
        const QImage picture = QImage(p.file).convertToFormat(QImage::Format_RGB32);
        // The first three come from quorvel-cli and are read back from the written map, the next
        // two from ImageMagick, and the rest are worked out in this process.
        const QVector<QImage> results = {s.convert(p.file, {}),           s.convert(p.file, {"--match", "perceptual"}),
                                         s.convert(p.file, {"--dither"}), s.remap(p.file, false),
                                         s.remap(p.file, true),           s.nearest(picture, false),
                                         s.nearest(picture, true),        s.diffused(picture, linearFull),
                                         s.diffused(picture, sierra),     s.diffused(picture, fullError),
                                         s.diffused(picture, plainChroma)};
        std::vector<Score> scores;
        Out() << QStringLiteral("%1").arg(p.name, -12);
        for (const QImage &r : results) {
            scores.push_back(Compare(r, picture));
            Out() << QStringLiteral(" | %1 / %2").arg(scores.back().plain, 6, 'f', 2).arg(scores.back().blurred, 6, 'f', 2);
        }
        Out() << "\n";
        Out().flush();
        // Perceptual against the floor, unblurred: with a floor of 4.00, up to 4.12 passes. One
        // picture above its limit turns the answer to NO for good, though the exit code stays 0.
        perceptualNearFloor = perceptualNearFloor && scores[1].plain <= scores[5].plain * 1.03;
        // The two dithered results, convert's and ImageMagick's, are compared blurred; a tie
        // counts as not better.
        ditherBeatsImageMagick = ditherBeatsImageMagick && scores[2].blurred < scores[4].blurred;
        if (!pictureDir.isEmpty()) {
            // Spaces become dashes: "icon" with "IM remap FS" is saved as icon-IM-remap-FS.png.
            for (int i = 0; i < methods.size(); ++i)
                results[i].save(QDir(pictureDir).filePath(p.name + "-" + QString(methods[i]).replace(' ', '-') + ".png"));
            picture.save(QDir(pictureDir).filePath(p.name + ".png"));
            Side({picture, results[0], results[1], results[2]}, 2).save(QDir(pictureDir).filePath(p.name + "-side.png"));
        }
    }
    Out() << "\nperceptual within 3 % of the floor on every picture: " << (perceptualNearFloor ? "yes" : "NO") << "\n"
          << "dithered below ImageMagick's Floyd-Steinberg, blurred, on every picture: "
          << (ditherBeatsImageMagick ? "yes" : "NO") << "\n\n";

    // --fit from the full-size photograph, against the same match on the photograph resized by
    // ImageMagick (area in linear light) and placed as --fit places it.
    {
        const QString full = kSampleData + "grace_hopper.jpg";
        const QString resized = s.path("photograph-resized.png");
        QString said;
        // Each convert returns its minimap as a picture in memory, so the next run may overwrite
        // the map file.
        const QImage fitted = s.convert(full, {"--fit", "--match", "perceptual"}, &said);
        const QImage fittedDither = s.convert(full, {"--fit", "--dither"});
        Run(ImageMagick(), {full, "-colorspace", "RGB", "-scale", "128x128", "-colorspace", "sRGB", "-background", "black",
                            "-gravity", "center", "-extent", "128x128", "-type", "TrueColor", "PNG24:" + resized});
        const QImage reference = QImage(resized).convertToFormat(QImage::Format_RGB32);
        // Both sides are scored against the same resized picture, so the gap between them shows
        // what --fit's own resizing and placing adds.
        const Score viaFit = Compare(fitted, reference),
                    direct = Compare(s.convert(resized, {"--match", "perceptual"}), reference);
        const Score viaFitDither = Compare(fittedDither, reference),
                    directDither = Compare(s.convert(resized, {"--dither"}), reference);
        // Takes the text after the first "fit: " of the messages, or nothing if there is none. The
        // percentages are relative: 4.20 against 4.00 gives 5.0 % more.
        Out() << "--fit of the 512 × 600 photograph (" << said.section("fit: ", 1).trimmed() << ")\n"
              << QStringLiteral("  perceptual: %1 / %2 against the resized picture's own %3 / %4: %5 % more\n")
                     .arg(viaFit.plain, 0, 'f', 2)
                     .arg(viaFit.blurred, 0, 'f', 2)
                     .arg(direct.plain, 0, 'f', 2)
                     .arg(direct.blurred, 0, 'f', 2)
                     .arg(100 * (viaFit.plain / direct.plain - 1), 0, 'f', 1)
              << QStringLiteral("  dithered:   %1 / %2 against the resized picture's own %3 / %4: %5 % more (blurred)\n\n")
                     .arg(viaFitDither.plain, 0, 'f', 2)
                     .arg(viaFitDither.blurred, 0, 'f', 2)
                     .arg(directDither.plain, 0, 'f', 2)
                     .arg(directDither.blurred, 0, 'f', 2)
                     .arg(100 * (viaFitDither.blurred / directDither.blurred - 1), 0, 'f', 1);
        Out().flush();
    }

    // Time: whole convert processes, classic and dithered taking turns.
    Out() << "Convert of a 128 × 128 picture, whole process, median of " << runs << " runs each, taking turns\n";
    for (const Picture &p : pictures) {
        std::vector<double> classic, dithered, perceptual;
        for (int i = 0; i < runs; ++i) {
            // The turns change within each run, so a slow moment of the machine is shared out. The
            // pairs carry pointers, so the times land in the vectors above even though the pairs
            // are copies.
            for (auto [options, times] : {std::pair{QStringList{}, &classic}, std::pair{QStringList{"--dither"}, &dithered},
                                          std::pair{QStringList{"--match", "perceptual"}, &perceptual}}) {
                QElapsedTimer clock;
                clock.start();
                // The plain run rather than convert(), which would add reading the map back to the
                // time; starting and ending the process is included.
                s.runConvert(p.file, options);
                times->push_back(double(clock.nsecsElapsed()) / 1e6);
            }
        }
        // The factor is the ratio of the two medians, not a median of ratios run by run.
        Out() << QStringLiteral("  %1 classic %2 ms, dithered %3 ms (%4 ×), perceptual %5 ms\n")
                     .arg(p.name, -12)
                     .arg(Median(classic), 0, 'f', 1)
                     .arg(Median(dithered), 0, 'f', 1)
                     .arg(Median(dithered) / Median(classic), 0, 'f', 2)
                     .arg(Median(perceptual), 0, 'f', 1);
        Out().flush();
    }
    return 0;
}
