// quorvel-demo-kit: writes the synthetic demo tileset files, the demo map and the demo picture,
// and installs the demo data into a data folder.
#include "demo_map.h"
#include "demo_tilesets.h"

#include "base/command_error.h"
#include "tileset/game_formats.h"
#include "tileset/import/tileset_import.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int kDemoGroups = 48;
constexpr int kJungle = 4;
constexpr int kMapSize = 64;

// An absent option and an empty value both give an empty string, which callers take as not asked
// for. The first occurrence counts, and a name at the very end throws.
QString OptionValue(const QStringList &args, const QString &name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return {};
    if (at + 1 >= args.size())
        throw CommandError(name + QLatin1String(" needs a value"));
    return args.at(at + 1);
}

// Jungle demo colours from dark to light, a few evenly spread, black left out.
std::vector<quint32> PictureLevels(int groups)
{
    // The group count is part of the seed, so it has to be the one used for the written tilesets;
    // then the picture's colours are those of the Jungle files.
    const DemoTilesetFiles files = MakeDemoTileset(kJungle, groups, false);
    const GameTileset tileset =
        ReadGameTileset({QStringLiteral("jungle.cv5"), QStringLiteral("jungle.vx4"), QStringLiteral("jungle.vr4"),
                         QStringLiteral("jungle.wpe"), files.cv5, files.vx4, files.vr4, files.wpe, false});
    std::vector<ColorValue> colors = BrightnessOrder(DistinctColors(MinimapColorPicture(tileset)));
    std::erase(colors, ColorValue(0));
    std::vector<quint32> levels;
    const int count = 6;
    // Leaves out the darkest fifth and spreads six picks over the rest, ending on the last colour.
    // With 101 colours the indices are 20, 36, 52, 68, 84 and 100. At least one colour has to
    // remain, since size() - 1 is unsigned.
    for (int i = 0; i < count; ++i)
        levels.push_back(colors[(colors.size() - 1) / 5 + size_t(i) * (colors.size() - 1) * 4 / 5 / (count - 1)]);
    return levels;
}

// The path is made absolute first, so a bare file name resolves to the current folder. A folder
// that already exists is no error.
void EnsureParent(const QString &path)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw CommandError(dir + QLatin1String(": cannot be created"));
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QGuiApplication, which picks its platform when constructed. A value
    // set by the user is left in place; otherwise the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        const QString tilesets = OptionValue(args, QStringLiteral("--tilesets"));
        const QString map = OptionValue(args, QStringLiteral("--map"));
        const QString picture = OptionValue(args, QStringLiteral("--picture"));
        const QString data = OptionValue(args, QStringLiteral("--data"));
        const QString groupsText = OptionValue(args, QStringLiteral("--groups"));
        // Stays true when --groups is absent, since toInt alone can clear it; text that is not a
        // number is then refused like one out of range.
        bool ok = true;
        const int groups = groupsText.isEmpty() ? kDemoGroups : groupsText.toInt(&ok);
        if (!ok || groups < 2 || groups > 4096)
            throw CommandError(QStringLiteral("--groups takes a number from 2 to 4096"));
        // --data needs --tilesets because the install reads from that folder. Wrong usage returns
        // 2, a failed step returns 1.
        if ((tilesets.isEmpty() && map.isEmpty() && picture.isEmpty()) || (!data.isEmpty() && tilesets.isEmpty())) {
            err << "usage: quorvel-demo-kit [--tilesets DIR [--data DIR]] [--groups N] [--map FILE.scm] [--picture FILE.png]\n";
            return 2;
        }
        // Goes before the install, which reads these files back.
        if (!tilesets.isEmpty())
            WriteDemoTilesets(tilesets, groups);
        if (!data.isEmpty()) {
            const QStringList kept = InstallDemoData(tilesets, data);
            if (!kept.isEmpty())
                QTextStream(stdout) << "keeping the imported data of " << kept.join(QLatin1String(", ")) << " in " << data
                                    << '\n';
        }
        if (!map.isEmpty()) {
            EnsureParent(map);
            // 2 * 16 is the first tile of group 2, at sixteen tiles to a group; group 1 would give
            // a black map.
            WriteDemoMap(map, MakeDemoScenario(kMapSize, kMapSize, kJungle, 2 * 16));
        }
        if (!picture.isEmpty()) {
            EnsureParent(picture);
            // The format is named, so the file is a PNG whatever its extension. The colours are
            // worked out in memory and need no tileset files on disk.
            if (!MakeDemoPicture(kMapSize, kMapSize, PictureLevels(groups)).save(picture, "PNG"))
                throw CommandError(picture + QLatin1String(": cannot be written"));
        }
        return 0;
    } catch (const CommandError &error) {
        err << "quorvel-demo-kit: " << error.message() << '\n';
        return 1;
    }
}
