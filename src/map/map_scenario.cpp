#include "map/map_scenario.h"

#include "archive/listfile_restore.h"
#include "archive/mpq_control.h"
#include "assign/tile_variety.h"
#include "base/color_value.h"
#include "base/command_error.h"
#include "base/native_path.h"
#include "base/private_files.h"
#include "map/map_write_lock.h"
#include "map/save_target.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "map/signal_cleanup.h"
#include "map/tile_lookup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <io.h>
#endif

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString ErrnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Looks before it reads the clock, so a file already there is found even with waitMs 0. The 100 ms
// steps can overrun the limit: with waitMs 250 the looks come at about 0, 100, 200 and 300 ms, and
// the last one gives up.
bool WaitForFile(const QString &path, int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path)) {
        if (clock.elapsed() >= waitMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The file's bytes; throws the sentence begun by `what`, ending in the system's reason.
QByteArray ReadWhole(const QString &path, const QString &what)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // readAll returns what it got when a read breaks off, so error() is asked as well; otherwise a
    // cut-off file would pass for a whole one.
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        throw CommandError(what + file.errorString());
    return bytes;
}

// Writes every byte or gives the system's reason (a full disk is "No space left on device").
QString WriteAll(QFileDevice &file, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    // One write may take fewer bytes than asked: if 4096 of 10000 go through, the next call starts
    // at 4096 with 5904 left. Writing to the descriptor itself keeps the errno of the failing call
    // at hand.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno and could repeat without end, so it is reported as a
        // full disk.
        if (written <= 0)
            return ErrnoText(written < 0 ? errno : ENOSPC);
        done += written;
    }
    return {};
#else
    return file.write(bytes) == bytes.size() && file.flush() ? QString() : file.errorString();
#endif
}

void SyncToDisk(const QString &path, const QString &shown)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
#ifdef Q_OS_LINUX
    const bool ok = fd >= 0 && ::fdatasync(fd) == 0;
#else
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
#endif
    const int code = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw CommandError(
            QStringLiteral("Cannot save the map \"%1\": writing it to disk failed: %2").arg(Native(shown), ErrnoText(code)));
#else
    // FlushFileBuffers under the C library's name: the bytes reach the disk before the rename.
    QFile file(path);
    errno = 0;
    const bool ok = file.open(QIODevice::ReadWrite) && ::_commit(file.handle()) == 0;
    const int code = errno;
    if (!ok)
        throw CommandError(QStringLiteral("Cannot save the map \"%1\": writing it to disk failed: %2")
                               .arg(Native(shown), code ? ErrnoText(code) : file.errorString()));
#endif
}

// The hidden copy of the opened map beside the file the save writes; the save works on it and
// it replaces that file at the end. Until then it, and the file StormLib compacts it into, are
// removed on every way out: failure, SIGINT or SIGTERM, or (noted in the scratch folder) the
// next start after a SIGKILL.
class WorkingCopy {
public:
    WorkingCopy(const ScratchFolder &scratch, const QString &source, const QString &target, const QString &shown)
        : m_scratch(scratch), m_shown(shown)
    {
        const QString folder = QFileInfo(target).absolutePath();
        QString error;
        m_created.path = CreatePrivateFile(HiddenSibling(target, QStringLiteral("quorvel-XXXXXX.tmp")), 4, error);
        m_file.setFileName(m_created.path);
        if (m_created.path.isEmpty() || !m_file.open(QIODevice::WriteOnly))
            throw CommandError(QStringLiteral("Cannot save the map \"%1\": no temporary file can be made in \"%2\": %3; "
                                              "check that the folder can be written")
                                   .arg(Native(shown), Native(folder), m_created.path.isEmpty() ? error : m_file.errorString()));
        m_temporaries = QStringList{m_created.path} + CompactionTemporaryPaths(m_created.path);
        for (const QString &temporary : std::as_const(m_temporaries))
            m_removed.emplace_back(temporary, RemovedOnSignal::File);
        m_scratch.NoteOutsideFiles(m_temporaries);

        const QByteArray bytes =
            ReadWhole(source, QStringLiteral("Cannot save the map \"%1\": the opened map \"%2\" cannot be read: ")
                                  .arg(Native(shown), Native(source)));
        const QString failure = WriteAll(m_file, bytes);
        if (!failure.isEmpty())
            throw CommandError(QStringLiteral("Cannot save the map \"%1\": copying the opened map into \"%2\" failed: %3; "
                                              "free some space there and save again")
                                   .arg(Native(shown), Native(folder), failure));
        m_file.close();
    }
    ~WorkingCopy()
    {
        for (const QString &temporary : CompactionTemporaryPaths(m_created.path))
            QFile::remove(temporary);
        try {
            m_scratch.ForgetOutsideFiles(m_temporaries);
        } catch (const CommandError &) {
            // The note names files that are gone by now; a later start passes over them.
        }
    }

    QString path() const { return m_created.path; }

    // The file the save writes gets the permissions of the one it replaces, or those of a new file.
    void replace(const QString &target)
    {
        const QFileInfo replaced(target);
        if (!QFile::setPermissions(m_created.path, replaced.exists() ? ModePermissions(target) : NewFilePermissions()))
            throw CommandError(QStringLiteral("Cannot save the map \"%1\": its permissions cannot be set").arg(Native(m_shown)));
        // The new bytes reach the disk before the rename makes them the map; otherwise a crash
        // could leave the destination renamed to a file whose data never arrived.
        SyncToDisk(m_created.path, m_shown);
        // One rename: the destination is either the old map or the new one, never a part.
        if (QString reason; !RenameReplacing(m_created.path, target, &reason))
            throw CommandError(
                QStringLiteral("Cannot save the map \"%1\": replacing it failed: %2").arg(Native(m_shown), reason));
        m_created.kept = true;
        m_removed.clear();
    }

private:
    const ScratchFolder &m_scratch;
    QString m_shown;
    // The hidden file itself goes on every way out but the rename into place; it is declared
    // before m_file, so that the file is closed before it is removed.
    struct OwnedFile {
        QString path;
        bool kept = false;
        ~OwnedFile()
        {
            if (!kept && !path.isEmpty())
                QFile::remove(path);
        }
    } m_created;
    QFile m_file;
    QStringList m_temporaries;
    std::vector<RemovedOnSignal> m_removed;
};

// StormLib could not write the compacted archive (a disk without room for a second copy).
struct CompactionFailed {};

// Unused room a save leaves rather than spend the time of writing the archive anew.
constexpr qint64 kRoomLeftUncompacted = 4096;

} // namespace

OpenedMap OpenMapScenario(const ScratchFolder &scratch, const QString &mapPath, int waitMs)
{
    TMpqControl control;
    if (!control.ArchiveHasFile(mapPath, kScenarioNameInArchive))
        throw MapRefusal(MapRefusalKind::NoScenario, {.file = mapPath});
    const QString scratchFile = scratch.scenarioFile();
    QFile::remove(scratchFile);
    control.ArchiveCopyOut(mapPath, kScenarioNameInArchive, scratch.path(), false);
    if (!WaitForFile(scratchFile, waitMs))
        throw CommandError(QStringLiteral("The scenario of the map \"%1\" did not arrive in \"%2\" within %3 ms")
                               .arg(Native(mapPath), Native(scratchFile))
                               .arg(waitMs));
    OpenedMap opened{ReadWhole(scratchFile, QStringLiteral("Cannot read the scenario taken out of the map \"%1\" from \"%2\": ")
                                                .arg(Native(mapPath), Native(scratchFile))),
                     mapPath};
    QFile::remove(scratchFile);
    if (opened.scenario.isEmpty())
        throw MapRefusal(MapRefusalKind::EmptyScenario, {.file = mapPath});
    return opened;
}

ApplyResult ApplyAssignment(QByteArray &scenario, const QString &mapPath, const PixelGrid &picture,
                            const QVector<AssignmentRow> &rows, int tilesetNumber, const std::function<void()> &showTilesetNotice,
                            TileVariety *variety)
{
    return ApplyAssignment(scenario, mapPath, picture, TileLookup::OverRows(rows), tilesetNumber, showTilesetNotice, variety);
}

std::vector<quint16> PictureTileValues(const PixelGrid &picture, int width, int height, const TileLookup &tiles,
                                       TileVariety *variety, int *unmatched)
{
    std::vector<quint16> values(size_t(width) * size_t(height));
    quint16 *out = values.data();
    for (int y = 0; y < height; ++y) {
        const Rgb *line = picture.constScanLine(y);
        Rgb lastRgb = 0;
        qint32 lastWord = -1;
        bool lastMatched = true;
        for (int x = 0; x < width; ++x) {
            if (lastWord < 0 || (line[x] | 0xFF000000u) != lastRgb) {
                lastRgb = line[x] | 0xFF000000u;
                const ColorValue color = ColorValueOfRgb(lastRgb);
                lastWord = tiles.wordOf(color);
                lastMatched = lastWord >= 0;
                if (!lastMatched && !unmatched)
                    throw MapRefusal(MapRefusalKind::UnassignedColour, {.color = color, .pixel = QPoint(x, y)});
                lastWord = std::max(lastWord, 0);
            }
            if (!lastMatched)
                ++*unmatched;
            *out++ = variety ? variety->pick(quint16(lastWord)) : quint16(lastWord);
        }
    }
    return values;
}

ApplyResult ApplyAssignment(QByteArray &scenario, const QString &mapPath, const PixelGrid &picture, const TileLookup &tiles,
                            int tilesetNumber, const std::function<void()> &showTilesetNotice, TileVariety *variety)
{
    if (scenario.isEmpty())
        throw CommandError(kMessageNoMapOpened);
    const std::vector<MissingSection> missing = MissingRequiredSections(scenario);
    if (!missing.empty())
        throw MapRefusal(MapRefusalKind::MissingSections, {.file = mapPath, .sections = missing});
    const MapSize size = ReadMapSize(scenario);
    if (picture.width() != size.width || picture.height() != size.height)
        throw MapRefusal(
            MapRefusalKind::SizeMismatch,
            {.file = mapPath, .picture = QSize(picture.width(), picture.height()), .map = QSize(size.width, size.height)});

    ApplyResult result;
    const std::optional<quint8> own = ReadTilesetNumber(scenario);
    if (!own || GameTilesetOf(*own) != tilesetNumber) {
        if (showTilesetNotice)
            showTilesetNotice();
        ForceTilesetNumber(scenario, quint8(tilesetNumber));
        result.tilesetForced = true;
    }

    const std::vector<quint16> values = PictureTileValues(picture, size.width, size.height, tiles, variety);
    QByteArray words(qsizetype(values.size()) * 2, Qt::Uninitialized);
    char *out = words.data();
    for (const quint16 value : values) {
        *out++ = char(value & 0xFF);
        *out++ = char(value >> 8);
    }
    try {
        ReplaceTileSections(scenario, size.width, size.height, words);
    } catch (const MapRefusal &refusal) {
        // The sections know no file: the refusal gets the map's.
        MapRefusalFacts facts = refusal.facts();
        facts.file = mapPath;
        throw MapRefusal(refusal.kind(), std::move(facts));
    }
    result.tilesWritten = size.width * size.height;
    return result;
}

namespace {

void SaveThroughWorkingCopy(const ScratchFolder &scratch, const QByteArray &scenario, const QString &openedMapPath,
                            const QString &target, const QString &destination, const SaveHooks &hooks, bool compact)
{
    WorkingCopy copy(scratch, openedMapPath, target, destination);

    TMpqControl control;
    // Until the first write the working copy holds the source's bytes: what is damaged there is
    // damaged in the source.
    control.ShowArchiveAs(copy.path(), openedMapPath);
    const QString scratchFile = scratch.scenarioFile();
    {
        QFile out(scratchFile);
        const QString failure =
            out.open(QIODevice::WriteOnly | QIODevice::Truncate) ? WriteAll(out, scenario) : out.errorString();
        if (!failure.isEmpty() || !QFileInfo::exists(scratchFile))
            throw MapRefusal(MapRefusalKind::ScenarioNotWritten,
                             {.file = destination, .scratchFile = scratchFile, .reason = failure});
    }

    // StormLib rewrites the listfile sorted; the map's own is put back after the store.
    const QString listfileName = QStringLiteral("(listfile)");
    const bool hasListfile = control.ArchiveHasFile(copy.path(), listfileName);
    const QByteArray originalListfile = hasListfile ? control.ArchiveReadFile(copy.path(), listfileName) : QByteArray();
    control.ArchiveOpenForWriting(copy.path());
    control.ShowArchiveAs(copy.path(), destination);

    control.ArchiveRemoveFile(copy.path(), kScenarioNameInArchive);
    if (hooks.afterRemove)
        hooks.afterRemove();
    control.ArchiveStoreFile(copy.path(), scratchFile, kScenarioNameInArchive, 1);
    QFile::remove(scratchFile);
    // Without the old scenario's room and what each write of the tables left behind.
    if (compact) {
        try {
            control.ArchiveCompact(copy.path(), kRoomLeftUncompacted);
        } catch (const CommandError &) {
            throw CompactionFailed{};
        }
    }
    control.Release();
    const bool listfileRestored = hasListfile && RestoreListfile(copy.path(), originalListfile, destination);
    if (control.ArchiveReadFile(copy.path(), kScenarioNameInArchive) != scenario)
        throw CommandError(
            QStringLiteral("The scenario stored into \"%1\" does not read back as written").arg(Native(destination)));
    if (listfileRestored && control.ArchiveReadFile(copy.path(), listfileName) != originalListfile)
        throw CommandError(
            QStringLiteral("The listfile put back into \"%1\" does not read back as it was").arg(Native(destination)));
    control.Release();
    copy.replace(target);
}

} // namespace

void SaveMapScenario(const ScratchFolder &scratch, const QByteArray &scenario, const QString &openedMapPath,
                     const QString &destination, const SaveHooks &hooks)
{
    const QString target = ResolvedSaveTarget(destination);
    const QString problem = SaveTargetProblem(target);
    if (!problem.isEmpty())
        throw CommandError(QStringLiteral("Cannot save the map as \"%1\": %2").arg(Native(destination), problem));
    // Taken before the opened map is copied and held through both attempts. When a map is saved
    // onto itself, two saves that copied it at the same time would otherwise lose the changes of
    // the one renamed first.
    const MapWriteLock lock(target, destination, scratch);
    try {
        // If this attempt throws, its WorkingCopy is destroyed before the handler runs, so the
        // second attempt starts with that room free again. hooks.afterRemove then runs a second
        // time, and with compact false no CompactionFailed can follow.
        SaveThroughWorkingCopy(scratch, scenario, openedMapPath, target, destination, hooks, true);
    } catch (const CompactionFailed &) {
        // The compacted archive is a second copy beside the first; where there is no room for
        // it, the map is saved as it was before compacting, with the room left in it.
        SaveThroughWorkingCopy(scratch, scenario, openedMapPath, target, destination, hooks, false);
    }
}
