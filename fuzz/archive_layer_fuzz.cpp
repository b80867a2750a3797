// libFuzzer target over the whole archive layer, StormLib included: the input is a map file. It
// is opened, its scenario and listfile are read, the game archives' reader reads it, and the
// scenario is written back into a copy (remove, store, compaction, listfile put back, read back).
// Any input must end in a result or a CommandError; the source file never changes.
#include "archive/mpq_archive.h"
#include "archive/mpq_control.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/scratch_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kListfile = QStringLiteral("(listfile)");

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ReadAndWriteBack(const QString &source, const QString &out, const ScratchFolder &scratch)
{
    {
        TMpqControl control;
        if (control.ArchiveHasFile(source, kListfile))
            control.ArchiveReadFile(source, kListfile);
    }
    try {
        const std::unique_ptr<MpqArchive> archive = MpqArchive::OpenForReading(source);
        if (archive->has(kScenarioNameInArchive))
            archive->read(kScenarioNameInArchive, 1 << 24);
    } catch (const CommandError &) {
    }
    QFile::remove(out);
    const OpenedMap opened = OpenMapScenario(scratch, source);
    SaveMapScenario(scratch, opened.scenario, source, out);
    if (TMpqControl().ArchiveReadFile(out, kScenarioNameInArchive) != opened.scenario)
        std::abort(); // a save that reads back otherwise must have thrown
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    static ScratchFolder scratch{folder.path()};
    const QString source = QDir(folder.path()).filePath(QStringLiteral("fuzz.scx"));
    const QString out = QDir(folder.path()).filePath(QStringLiteral("out.scx"));
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(input);
    }
    try {
        ReadAndWriteBack(source, out, scratch);
    } catch (const CommandError &) {
    }
    if (Bytes(source) != input)
        std::abort(); // the source is never written
    return 0;
}
