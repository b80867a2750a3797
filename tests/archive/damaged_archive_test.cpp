/*
 * Builds small archives in memory, each with one kind of damage to its scenario, and checks that
 * reading them ends in an error naming the archive and the file. Each case yields a list of Block
 * entries, which raw_mpq::ArchiveOfBlocks turns into bytes and the fixture writes to a new map
 * file. That file is then read along two roads, TMpqControl and MpqArchive. A test with sound
 * archives of the same shapes comes first, since a reader that refused everything would otherwise
 * pass.
 */
#include "../support/command_failure.h"
#include "../support/raw_mpq_fixture.h"
#include "archive/mpq_archive.h"
#include "archive/mpq_control.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using raw_mpq::Block;

const QByteArray kScenario = "staredit\\scenario.chk";

// Repeatable letters, so a test can build the expected bytes again with the same call. The i / 97
// term shifts the pattern as it goes on: at i = 97 it gives (679 + 1) % 26 = 4, an 'E', where the
// plain pattern would give 'D'.
QByteArray Plain(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('A' + (i * 7 + i / 97) % 26);
    return bytes;
}

// Starts from 0, not from zlib's usual 1, so the result differs from an ordinary Adler-32 of the
// same bytes. Callers pass the compressed sector, not its plain text.
quint32 Adler(const QByteArray &bytes)
{
    return quint32(adler32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

// A file after the damaged one, so that reads past the damaged block's bytes stay inside the file.
Block Padding()
{
    return {"staredit\\wav\\pad.wav", QByteArray(70000, 'p'), 70000, 0x80000000u};
}

// The blocks come from a function, so each archive's data is built when the test reaches the case;
// what labels the failure output.
struct DamagedCase {
    const char *what;
    std::function<std::vector<Block>()> blocks;
};

// Each a map whose scenario StormLib once read past a buffer, asserted on, or returned with
// bytes it never decompressed; each must now be refused, naming the map.
const std::vector<DamagedCase> &Cases()
{
    static const std::vector<DamagedCase> cases = {
        {"stored single unit declaring more bytes than its size",
         [] {
             // The last value overrides the stored length in the block table: 60000 declared for
             // 60 real bytes. The 70000 bytes of padding are long enough to hold such an overrun.
             return std::vector<Block>{{kScenario, Plain(60), 60, 0x81000000u, 60000}, Padding()};
         }},
        {"stored single unit declaring fewer bytes than its size",
         [] {
             // The file claims 600 bytes but stores 60, and with no compression nothing can supply
             // the other 540.
             return std::vector<Block>{{kScenario, Plain(60), 600, 0x81000000u}, Padding()};
         }},
        {"compressed single unit whose mask reads as LZMA",
         [] {
             QByteArray stored = raw_mpq::ZlibSector(Plain(300));
             // The first byte of a compressed unit names its compression, so changing it alone
             // sends sound zlib data to another decompressor.
             stored[0] = '\x12';
             return std::vector<Block>{{kScenario, stored, 300, 0x81000200u}, Padding()};
         }},
        {"sector offset table of a length that is no whole number of words",
         [] {
             QByteArray stored = raw_mpq::SectoredFile({raw_mpq::ZlibSector(Plain(3000))});
             // The first word is the offset of the first sector and so the length of the table
             // itself. One sector needs two words, 8 bytes; adding 3 makes it 11.
             stored[0] = char(quint8(stored[0]) + 3);
             return std::vector<Block>{{kScenario, stored, 3000, 0x80000200u}, Padding()};
         }},
        {"compressed sector cut short (decompresses to fewer bytes)",
         [] {
             // 5000 bytes fill one sector of 4096 and one of 904. The first is made from 4000
             // bytes, so it unpacks without error yet 96 bytes short; the second is sound.
             const QByteArray whole = Plain(5000);
             const QByteArray shortSector = raw_mpq::ZlibSector(whole.left(4000));
             return std::vector<Block>{
                 {kScenario, raw_mpq::SectoredFile({shortSector, raw_mpq::ZlibSector(whole.mid(4096))}), 5000, 0x80000200u},
                 Padding()};
         }},
        {"compressed sector with a flipped byte",
         [] {
             QByteArray sector = raw_mpq::ZlibSector(Plain(3000));
             // The middle byte lies in the zlib stream, clear of the compression byte at the
             // front, so the damage shows during decompression.
             sector[sector.size() / 2] = char(sector[sector.size() / 2] ^ 0x10);
             return std::vector<Block>{{kScenario, raw_mpq::SectoredFile({sector}), 3000, 0x80000200u}, Padding()};
         }},
        {"compressed single unit declaring more stored bytes than the archive holds",
         [] {
             // No padding here: the declared 0xFFF00000 bytes are meant to run past the end of the
             // archive, not into a following file.
             return std::vector<Block>{{kScenario, raw_mpq::ZlibSector(Plain(300)), 300, 0x81000200u, 0xFFF00000}};
         }},
        {"compressed single unit declaring a size no compression reaches",
         [] {
             // Deflate reaches about 1000 to 1 at best, so some 300 stored bytes cannot become
             // 0x70000000, and the claim can be refused without allocating that much.
             return std::vector<Block>{{kScenario, raw_mpq::ZlibSector(Plain(300)), 0x70000000u, 0x81000200u}, Padding()};
         }},
        {"patch file whose patch header declares more bytes than StormLib's own",
         [] {
             QByteArray stored;
             raw_mpq::AppendWord(stored, 0x100); // the header's length
             raw_mpq::AppendWord(stored, 0x80000000u);
             raw_mpq::AppendWord(stored, 300);
             // Fills the header from its three words (12 bytes) up to the declared 0x100, then
             // adds 300 bytes of data.
             stored += QByteArray(0x100 - 12 + 300, 'h');
             return std::vector<Block>{{kScenario, stored, 300, 0x81100000u}, Padding()};
         }},
        {"sound samples (ADPCM) declaring a shift wider than a word",
         [] {
             // The length is given because the literal contains zero bytes, at which a plain C
             // string would end.
             QByteArray stored("\x40\x00\x7C\x00\x00", 5);
             stored += QByteArray(40, '\x11');
             return std::vector<Block>{{kScenario, stored, 400, 0x81000200u}, Padding()};
         }},
        {"sector whose checksum does not match",
         [] {
             const QByteArray sector = raw_mpq::ZlibSector(Plain(3000));
             // One bit of the sum is changed while the data stays sound, so nothing but the
             // checksum comparison can refuse this file.
             const std::vector<quint32> sums{Adler(sector) ^ 1};
             return std::vector<Block>{{kScenario, raw_mpq::SectoredFile({sector}, &sums), 3000, 0x84000200u}, Padding()};
         }},
    };
    return cases;
}

class DamagedArchiveTest : public ::testing::Test {
protected:
    // Gives each archive a new name, so no test opens a path that held another archive. The QFile
    // is closed on return, which puts the bytes on disk before a reader opens the path.
    QString write(const QByteArray &bytes)
    {
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("map%1.scx").arg(++m_count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(DamagedArchiveTest, SoundSectoredAndSingleUnitFilesOfTheSameShapesAreRead)
{
    const QByteArray plain = Plain(5000);
    // One sum for each compressed sector, in sector order: 4096 plain bytes, then the remaining
    // 904.
    const std::vector<quint32> sums{Adler(raw_mpq::ZlibSector(plain.left(4096))), Adler(raw_mpq::ZlibSector(plain.mid(4096)))};
    const QString path = write(raw_mpq::ArchiveOfBlocks({
        {kScenario, raw_mpq::SectoredFile({raw_mpq::ZlibSector(plain.left(4096)), raw_mpq::ZlibSector(plain.mid(4096))}, &sums),
         5000, 0x84000200u},
        {"single.txt", Plain(60), 60, 0x81000000u},
        {"packed.txt", raw_mpq::ZlibSector(Plain(300)), 300, 0x81000200u},
    }));
    TMpqControl control;
    EXPECT_EQ(control.ArchiveReadFile(path, kScenario), plain);
    EXPECT_EQ(control.ArchiveReadFile(path, "single.txt"), Plain(60));
    EXPECT_EQ(control.ArchiveReadFile(path, "packed.txt"), Plain(300));
}

TEST_F(DamagedArchiveTest, DamagedScenarioIsRefusedNamingTheMap)
{
    for (const DamagedCase &damaged : Cases()) {
        SCOPED_TRACE(damaged.what);
        const QString path = write(raw_mpq::ArchiveOfBlocks(damaged.blocks()));
        TMpqControl control;
        // Sets the name that messages use in place of the temporary path, as the next check on the
        // failure text expects.
        control.ShowArchiveAs(path, QStringLiteral("/maps/downloaded.scx"));
        const QString failure = FailureOf([&] { control.ArchiveReadFile(path, kScenario); });
        EXPECT_TRUE(failure.contains(QStringLiteral("\"/maps/downloaded.scx\""))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(QStringLiteral("scenario.chk"))) << failure.toStdString();
        // The same archive read the game archives' way.
        const QString again = FailureOf([&] { MpqArchive::OpenForReading(path)->read(kScenario, 1 << 20); });
        // The shown name was given to the control alone, so an archive opened directly names its
        // path on disk.
        EXPECT_TRUE(again.contains(QDir::toNativeSeparators(path))) << again.toStdString();
    }
}

TEST_F(DamagedArchiveTest, DeclaredSizesAboveTheCapAreRefusedBeforeAnyRead)
{
    // Declares 2147483632 bytes against a cap of 1048576 with only 100 stored. The expected "more
    // than" tells a refusal by the cap from a complaint about the damaged data.
    const QString path = write(raw_mpq::ArchiveOfBlocks({{"big.grp", Plain(100), 0x7FFFFFF0u, 0x80000200u}}));
    const QString failure = FailureOf([&] { MpqArchive::OpenForReading(path)->read("big.grp", 1 << 20); });
    EXPECT_TRUE(failure.contains(QStringLiteral("more than"))) << failure.toStdString();
}

} // namespace
