#include "map/map_scenario.h"

#include "map/mpq_control.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "shell/command_error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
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

qint64 TileValueOfRow(const AssignmentRow &row)
{
    bool ok = false;
    const qint64 value = row.tileText.toLongLong(&ok);
    if (!ok)
        throw CommandError(QStringLiteral("타일 값 \"%1\"은(는) 정수가 아닙니다.").arg(row.tileText));
    return value;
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

ApplyResult ApplyAssignment(QByteArray &scenario, const QImage &picture, const QVector<AssignmentRow> &rows,
                            int tilesetNumber, const std::function<void()> &showTilesetNotice)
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

    const ColorRowIndex index(rows);
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray tiles;
    tiles.reserve(qsizetype(size.width) * size.height * 2);
    for (int y = 0; y < size.height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < size.width; ++x) {
            const int row = index.rowOf(ColorValueOfRgb(line[x]));
            if (row < 0)
                throw CommandError(kMessagePictureNotConverted);
            tiles += EncodeTileValue(TileValueOfRow(rows[row]));
        }
    }
    ReplaceTileSections(scenario, size.width, size.height, tiles);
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

    control.ArchiveRemoveFile(copy.path(), kScenarioNameInArchive);
    if (hooks.afterRemove)
        hooks.afterRemove();
    control.ArchiveStoreFile(copy.path(), scratchFile, kScenarioNameInArchive, 1);
    QFile::remove(scratchFile);
    if (control.ArchiveReadFile(copy.path(), kScenarioNameInArchive) != scenario)
        throw CommandError(QStringLiteral("The scenario stored into \"%1\" does not read back as written").arg(Native(destination)));
    copy.replace(destination);
}
