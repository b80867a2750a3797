#include "../support/command_failure.h"
#include "../support/raw_mpq_fixture.h"
#include "tileset/game_file_source.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The game's archives are read through the same checks as maps: a damaged one is refused in
// words, naming the archive, and a size it declares is never allocated unread.
TEST(GameFileSource, DamagedGameArchivesAreRefusedInWordsNamingTheArchive)
{
    QTemporaryDir dir;
    const QByteArray cv5(52 * 4, 'c');
    const QByteArray sound = raw_mpq::ArchiveOfBlocks({{"tileset\\jungle.cv5", cv5, quint32(cv5.size()), 0x80000000u}});
    const GameFileSource good = GameFileSource::Open({Write(dir, "StarDat.mpq", sound)});
    EXPECT_EQ(good.read("jungle.cv5"), cv5);

    QByteArray cutHeader = sound;
    cutHeader[18] = char(0x7F); // the hash table's offset now lies past the end
    const QString cut = Write(dir, "BrooDat.mpq", cutHeader);
    const QString refused = FailureOf([&] { GameFileSource::Open({cut}); });
    EXPECT_TRUE(refused.contains(QDir::toNativeSeparators(cut))) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QRegularExpression(QStringLiteral("error \\d")))) << refused.toStdString();

    const QString huge = Write(
        dir, "patch_rt.mpq", raw_mpq::ArchiveOfBlocks({{"tileset\\jungle.vr4", QByteArray(64, 'v'), 0x7FFFFFF0u, 0x80000200u}}));
    const GameFileSource source = GameFileSource::Open({huge});
    const QString tooBig = FailureOf([&] { source.read("jungle.vr4"); });
    EXPECT_TRUE(tooBig.contains(QDir::toNativeSeparators(huge))) << tooBig.toStdString();
    EXPECT_TRUE(tooBig.contains(QStringLiteral("more than"))) << tooBig.toStdString();
}

} // namespace
