// libFuzzer target over the listfile write-back. Input: two bytes (little endian) giving the
// listfile's length, the listfile, then the archive. Any archive must give false with the file
// untouched, or true with StormLib reading the listfile back as given and its checksums holding.
// `listfile_restore_fuzz --make-seeds=DIR` writes a small seed corpus into DIR and stops.
#include "archive/listfile_restore.h"
#include "archive_fixture.h"
#include "base/command_error.h"
#include "raw_mpq_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <StormLib.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Builds what LLVMFuzzerTestOneInput takes apart, low length byte first: a listfile of 53 bytes
// starts the input with 35 00 in hex. The length must stay below 65536 to fit the two bytes.
QByteArray Input(const QByteArray &listfile, const QByteArray &archive)
{
    QByteArray input;
    input += char(listfile.size() & 0xFF);
    input += char(listfile.size() >> 8);
    return input + listfile + archive;
}

// What StormLib says of the listfile: its content and the flags of its verification.
struct Read {
    QByteArray bytes;
    DWORD verify = 0;
};

// Reads the listfile through StormLib, so that the result is judged by a reader other than the
// code under test. Gives nothing when the archive or the listfile does not open, the size is out
// of range or the read falls short.
std::optional<Read> StormListfile(const QString &path)
{
    HANDLE archive = nullptr, file = nullptr;
    if (!SFileOpenArchive(QFile::encodeName(path).constData(), 0, MPQ_OPEN_READ_ONLY, &archive))
        return std::nullopt;
    std::optional<Read> result;
    if (SFileOpenFileEx(archive, "(listfile)", SFILE_OPEN_FROM_MPQ, &file)) {
        DWORD high = 0;
        const DWORD size = SFileGetFileSize(file, &high);
        // A two-byte length cannot exceed 65535, so a restored listfile fits under this limit, and
        // a damaged size cannot cause a huge allocation.
        if (size != SFILE_INVALID_SIZE && high == 0 && size <= 0x10000) {
            QByteArray bytes(qsizetype(size), Qt::Uninitialized);
            DWORD read = 0;
            // An end-of-file error is accepted as long as the whole size arrived; a short read
            // leaves the result empty.
            if ((SFileReadFile(file, bytes.data(), size, &read, nullptr) || GetLastError() == ERROR_HANDLE_EOF) && read == size)
                result = Read{bytes, 0};
        }
        SFileCloseFile(file);
    }
    // Verification finds the file by name in the archive, so it must come before the archive is
    // closed.
    if (result)
        result->verify = SFileVerifyFile(archive, "(listfile)", SFILE_VERIFY_FILE_CRC | SFILE_VERIFY_FILE_MD5);
    SFileCloseArchive(archive);
    return result;
}

// Aborting makes libFuzzer keep the input as a crash. As this never returns, the caller may use a
// value right after checking it.
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "listfile_restore_fuzz: %s\n", what);
    std::abort();
}

void MakeSeeds(const QString &folder)
{
    QDir().mkpath(folder);
    // 53 bytes against the 6 of the list most seeds start with, so the write-back has to deal with
    // a longer listfile; none.txt names a file that the archives are not given.
    const QByteArray own = "staredit\\wav\\b.wav\r\nstaredit\\scenario.chk\r\nnone.txt\r\n";
    const std::vector<std::pair<QByteArray, QByteArray>> files = {{"staredit\\scenario.chk", "VER \x02\x00\x00\x00\xCD\x00"},
                                                                  {"staredit\\wav\\b.wav", QByteArray(40, 'w')}};
    std::vector<std::pair<const char *, QByteArray>> seeds = {
        {"plain", Input(own, raw_mpq::Archive(files, "a\r\nb\r\n"))},
        {"attributes", Input(own, raw_mpq::Archive(files, "a\r\nb\r\n", true))},
        {"prefixed", Input(own, raw_mpq::Archive(files, "a\r\nb\r\n", true, 512))},
        {"same", Input("a\r\nb\r\n", raw_mpq::Archive(files, "a\r\nb\r\n"))},
        {"empty-listfile", Input(QByteArray(), raw_mpq::Archive(files, "x\r\n", true))},
    };
    QTemporaryDir scratch;
    const QString made = scratch.filePath("made.scm");
    // This seed is left out when the archive cannot be made; the others are still written.
    if (MakeArchive(made,
                    {{"staredit\\scenario.chk", "VER \x02\x00\x00\x00\xCD\x00"}, {"staredit\\wav\\b.wav", QByteArray(60, 's')}}))
        seeds.push_back({"stormlib", Input(own, FileBytes(made))});
    for (const auto &[name, bytes] : seeds)
        WriteBytes(QDir(folder).filePath(QString::fromLatin1(name)), bytes);
    std::printf("%zu seeds in %s\n", seeds.size(), qPrintable(folder));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Runs before any fuzzing; the exit after writing the seeds keeps the fuzzer from starting. 13
    // is the length of the option up to and including the equals sign.
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "--make-seeds=", 13) == 0) {
            MakeSeeds(QString::fromLocal8Bit((*argv)[i] + 13));
            std::exit(0);
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Both length bytes must be there, or size - 2 below would wrap round to a huge number.
    if (size < 2)
        return 0;
    // A length beyond the input is cut to what is left: 53 with a size of 40 becomes 38, and the
    // archive is then empty.
    const std::size_t length = std::min<std::size_t>(data[0] | std::size_t(data[1]) << 8, size - 2);
    const QByteArray listfile(reinterpret_cast<const char *>(data) + 2, qsizetype(length));
    const QByteArray archive(reinterpret_cast<const char *>(data) + 2 + length, qsizetype(size - 2 - length));

    // One folder serves the whole process, and each input replaces the archive of the one before.
    static QTemporaryDir folder;
    const QString path = folder.filePath("fuzz.scm");
    if (!WriteBytes(path, archive))
        Fail("cannot write the archive");
    bool restored = false;
    try {
        restored = RestoreListfile(path, listfile);
    } catch (const CommandError &) {
        // Damaged archives are to be refused with false, so an exception counts as a failure here.
        Fail("a CommandError on a writable file");
    }
    if (!restored) {
        if (FileBytes(path) != archive)
            Fail("false, but the file changed");
        return 0;
    }
    const std::optional<Read> back = StormListfile(path);
    if (!back)
        Fail("true, but StormLib does not read the listfile");
    if (back->bytes != listfile)
        Fail("true, but the listfile reads back other bytes");
    // Only the two mismatch flags count. Other bits may be set, such as those saying that a
    // checksum exists, and an archive without checksums passes.
    if (back->verify & (VERIFY_FILE_CHECKSUM_ERROR | VERIFY_FILE_MD5_ERROR))
        Fail("true, but the listfile fails its CRC32 or MD5");
    return 0;
}
