#include "map/map_scenario.h"

#include "map/listfile_restore.h"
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

qint64 TileValueOfRow(const AssignmentRow &row)
{
    // Plain digits, by far the usual text, without the general conversion's cost.
    const QString &text = row.tileText;
    if (!text.isEmpty() && text.size() <= 9) {
        qint64 value = 0;
        bool digits = true;
        for (QChar c : text) {
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        throw CommandError(QStringLiteral("타일 값 \"%1\"은(는) 정수가 아닙니다.").arg(text));
    return value;
}

// The tile word of a value, low byte first in the map; EncodeTileValue refuses the others.
quint16 TileWordOf(qint64 value)
{
    if (value < 0 || value > 65535)
        EncodeTileValue(value);
    return quint16(value);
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

    // The first row of each colour in an open-addressing table: quicker to build and to search
    // than a general hash for 16,384 colours. A row's tile value is read at its first use, so a
    // row that no pixel needs cannot fail the apply.
    size_t capacity = 16;
    while (capacity < size_t(rows.size()) * 2)
        capacity *= 2;
    constexpr quint32 kEmpty = 0xFFFFFFFFu; // no ColorValue has bits above 24 set
    std::vector<quint32> slotColor(capacity, kEmpty);
    std::vector<int> slotRow(capacity, -1);
    const auto slotOf = [&](ColorValue color) {
        size_t slot = (quint32(color) * 2654435769u) & (capacity - 1);
        while (slotColor[slot] != kEmpty && slotColor[slot] != color)
            slot = (slot + 1) & (capacity - 1);
        return slot;
    };
    for (int row = 0; row < rows.size(); ++row) {
        const size_t slot = slotOf(rows[row].color);
        if (slotColor[slot] == kEmpty) {
            slotColor[slot] = rows[row].color;
            slotRow[slot] = row;
        }
    }
    std::vector<qint32> wordOfRow(size_t(rows.size()), -1);
    const auto wordOf = [&](ColorValue color) {
        const size_t slot = slotOf(color);
        if (slotColor[slot] == kEmpty)
            throw CommandError(kMessagePictureNotConverted);
        qint32 &word = wordOfRow[size_t(slotRow[slot])];
        if (word < 0)
            word = TileWordOf(TileValueOfRow(rows[slotRow[slot]]));
        return word;
    };

    QByteArray tiles(qsizetype(size.width) * size.height * 2, Qt::Uninitialized);
    char *out = tiles.data();
    for (int y = 0; y < size.height; ++y) {
        const Rgb *line = picture.constScanLine(y);
        Rgb lastRgb = 0;
        qint32 lastWord = -1;
        for (int x = 0; x < size.width; ++x) {
            if (lastWord < 0 || (line[x] | 0xFF000000u) != lastRgb) {
                lastRgb = line[x] | 0xFF000000u;
                lastWord = wordOf(ColorValueOfRgb(lastRgb));
            }
            *out++ = char(lastWord & 0xFF);
            *out++ = char(lastWord >> 8);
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
