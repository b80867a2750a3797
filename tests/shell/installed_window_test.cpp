/*
 * Compares screenshots of an installed window to tell which data folder it read, the program's or
 * the user's own. The owner's import of the demo tilesets has to come first, before the copy is
 * shared and locked; the later runs are the user's. A screenshot with the folder named by --data
 * is the yardstick for one taken without it, before and after the user's import.
 */
#include "../support/installed_copy.h"
#include "demo_tilesets.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int kJungle = 4;

std::string Text(const CliRun &run)
{
    return (run.out + run.err).toStdString();
}

TEST(InstalledWindow, ShowsThePaletteOfTheUsersImportOverTheInstalledDemoData)
{
    InstalledCopy copy({"Quorvel", "quorvel-cli", "quorvel-cli-pictures.so"});
    if (!copy.unusable().isEmpty())
        GTEST_SKIP() << copy.unusable().toStdString();
    const QString shared = copy.sharedFolder();
    WriteDemoTilesets(shared + "demo-tilesets", 20);
    const CliRun demo =
        copy.RunAsOwner("quorvel-cli", {"import-tilesets", shared + "demo-tilesets", "--out", copy.programData()});
    ASSERT_EQ(demo.exitCode, 0) << Text(demo);
    // This tileset has to give another palette than the demo one, or the screenshots before and
    // after the import could not differ.
    WriteDemoTilesetFiles(shared + "game", kJungle, MakeDemoTileset(kJungle, 12, false));
    copy.Share();
    copy.Lock();

    // The window as it starts, drawn into a file: the palette shows which data folder it read.
    int shots = 0;
    auto window = [&](const QStringList &args) {
        // A new name for each run keeps a failed run from passing off an earlier picture as its
        // own.
        const QString file = shared + QStringLiteral("window-%1.png").arg(++shots);
        const CliRun run = copy.RunAsUser("Quorvel", QStringList{"--screenshot", file} + args);
        EXPECT_EQ(run.exitCode, 0) << Text(run);
        return QImage(file);
    };
    const QImage installed = window({"--data", copy.programData()});
    // Two null images compare equal, so without this check failed screenshots would satisfy the
    // comparison below.
    ASSERT_FALSE(installed.isNull());
    EXPECT_EQ(window({}), installed) << "nothing imported yet";

    const CliRun import = copy.RunAsUser("quorvel-cli", {"import-tilesets", shared + "game"});
    ASSERT_EQ(import.exitCode, 0) << Text(import);
    const QImage own = window({});
    EXPECT_NE(own, installed);
    EXPECT_EQ(own, window({"--data", copy.userData()}));
}

} // namespace
