#include "map/map_scenario.h"

#include "assign/tile_variety.h"
#include "base/command_error.h"
#include "map/listfile_restore.h"
#include "map/mpq_control.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "map/tile_lookup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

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

QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError(QStringLiteral("Cannot read \"%1\": %2").arg(Native(path), file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CommandError(QStringLiteral("Cannot read \"%1\": %2").arg(Native(path), file.errorString()));
    return bytes;
}

QFileDevice::Permissions NewFilePermissions()
{
    using P = QFileDevice;
    QFileDevice::Permissions permissions = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
#ifdef Q_OS_UNIX
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (!(mask & S_IRGRP)) permissions |= P::ReadGroup;
    if (!(mask & S_IWGRP)) permissions |= P::WriteGroup;
    if (!(mask & S_IROTH)) permissions |= P::ReadOther;
    if (!(mask & S_IWOTH)) permissions |= P::WriteOther;
#endif
    return permissions;
}

void SyncToDisk(const QString &path)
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
        throw CommandError(QStringLiteral("Cannot save the map: writing \"%1\" to disk failed: %2")
                               .arg(Native(path), QString::fromLocal8Bit(std::strerror(code))));
#else
    Q_UNUSED(path);
#endif
}

// The temporary copy the save works on; removed unless it replaced the destination.
class WorkingCopy {
public:
    WorkingCopy(const QString &source, const QString &destination)
    {
        const QFileInfo target(destination);
        const QString folder = target.absolutePath();
        if (!QFileInfo(folder).isDir())
            throw CommandError(QStringLiteral("Cannot save the map: the folder \"%1\" does not exist").arg(Native(folder)));
        m_file.setFileTemplate(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX.tmp").arg(target.fileName())));
        if (!m_file.open())
            throw CommandError(QStringLiteral("Cannot save the map: no temporary file can be made in \"%1\": %2")
                                   .arg(Native(folder), m_file.errorString()));
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw CommandError(QStringLiteral("Cannot copy the map \"%1\": %2").arg(Native(source), in.errorString()));
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError || m_file.write(bytes) != bytes.size() || !m_file.flush())
            throw CommandError(QStringLiteral("Cannot copy the map \"%1\" to \"%2\": %3")
                                   .arg(Native(source), Native(destination), m_file.errorString()));
        // A temporary file is private; the map gets the permissions of the one it replaces,
        // or those of a newly created file.
        m_file.setPermissions(target.exists() ? target.permissions() : NewFilePermissions());
        m_file.close();
    }

    QString path() const { return m_file.fileName(); }

    void replace(const QString &destination)
    {
        // The new bytes reach the disk before the rename makes them the map; otherwise a crash
        // could leave the destination renamed to a file whose data never arrived.
        SyncToDisk(path());
        // One rename: the destination is either the old map or the new one, never a part.
        if (std::rename(QFile::encodeName(path()).constData(), QFile::encodeName(destination).constData()) != 0)
            throw CommandError(QStringLiteral("Cannot replace the map \"%1\": %2")
                                   .arg(Native(destination), QString::fromLocal8Bit(std::strerror(errno))));
        m_file.setAutoRemove(false);
    }

private:
    QTemporaryFile m_file;
};

} // namespace

OpenedMap OpenMapScenario(const ScratchFolder &scratch, const QString &mapPath, int waitMs)
{
    TMpqControl control;
    if (!control.ArchiveHasFile(mapPath, kScenarioNameInArchive))
        throw CommandError(kMessageNoScenarioInMap);
    const QString scratchFile = scratch.scenarioFile();
    QFile::remove(scratchFile);
    control.ArchiveCopyOut(mapPath, kScenarioNameInArchive, scratch.path(), false);
    if (!WaitForFile(scratchFile, waitMs))
        throw CommandError(QStringLiteral("The scenario file of \"%1\" did not arrive in \"%2\" within %3 ms")
                               .arg(Native(mapPath), Native(scratchFile)).arg(waitMs));
    OpenedMap opened{ReadWhole(scratchFile), mapPath};
    QFile::remove(scratchFile);
    return opened;
}

ApplyResult ApplyAssignment(QByteArray &scenario, const PixelGrid &picture, const QVector<AssignmentRow> &rows,
                            int tilesetNumber, const std::function<void()> &showTilesetNotice, TileVariety *variety)
{
    return ApplyAssignment(scenario, picture, TileLookup::OverRows(rows), tilesetNumber, showTilesetNotice, variety);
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
                lastWord = tiles.wordOf(ColorValueOfRgb(lastRgb));
                lastMatched = lastWord >= 0;
                if (!lastMatched && !unmatched)
                    throw CommandError(kMessagePictureNotConverted);
                lastWord = std::max(lastWord, 0);
            }
            if (!lastMatched)
                ++*unmatched;
            *out++ = variety ? variety->pick(quint16(lastWord)) : quint16(lastWord);
        }
    }
    return values;
}

ApplyResult ApplyAssignment(QByteArray &scenario, const PixelGrid &picture, const TileLookup &tiles,
                            int tilesetNumber, const std::function<void()> &showTilesetNotice, TileVariety *variety)
{
    if (scenario.isEmpty())
        throw CommandError(kMessageNoMapOpened);
    if (!HasRequiredSections(scenario))
        throw CommandError(kMessageNoRequiredSections);
    const MapSize size = ReadMapSize(scenario);
    if (picture.width() != size.width || picture.height() != size.height)
        throw CommandError(kMessageSizeMismatch);

    ApplyResult result;
    if (ReadTilesetNumber(scenario) != std::optional<quint8>(quint8(tilesetNumber))) {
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
    ReplaceTileSections(scenario, size.width, size.height, words);
    result.tilesWritten = size.width * size.height;
    return result;
}

void SaveMapScenario(const ScratchFolder &scratch, const QByteArray &scenario, const QString &openedMapPath,
                     const QString &destination, const SaveHooks &hooks)
{
    const QString source = destination != openedMapPath ? openedMapPath : destination;
    WorkingCopy copy(source, destination);

    TMpqControl control;
    const QString scratchFile = scratch.scenarioFile();
    {
        QFile out(scratchFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(scenario) != scenario.size() || !out.flush())
            throw CommandError(kMessageScenarioNotWritten);
    }
    if (!QFileInfo::exists(scratchFile))
        throw CommandError(kMessageScenarioNotWritten);

    // StormLib rewrites the listfile sorted; the map's own is put back after the store.
    const QString listfileName = QStringLiteral("(listfile)");
    const bool hasListfile = control.ArchiveHasFile(copy.path(), listfileName);
    const QByteArray originalListfile = hasListfile ? control.ArchiveReadFile(copy.path(), listfileName) : QByteArray();

    control.ArchiveRemoveFile(copy.path(), kScenarioNameInArchive);
    if (hooks.afterRemove)
        hooks.afterRemove();
    control.ArchiveStoreFile(copy.path(), scratchFile, kScenarioNameInArchive, 1);
    QFile::remove(scratchFile);
    const bool listfileRestored = hasListfile && RestoreListfile(copy.path(), originalListfile);
    if (control.ArchiveReadFile(copy.path(), kScenarioNameInArchive) != scenario)
        throw CommandError(QStringLiteral("The scenario stored into \"%1\" does not read back as written").arg(Native(destination)));
    if (listfileRestored && control.ArchiveReadFile(copy.path(), listfileName) != originalListfile)
        throw CommandError(QStringLiteral("The listfile put back into \"%1\" does not read back as it was").arg(Native(destination)));
    copy.replace(destination);
}
