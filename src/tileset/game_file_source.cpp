#include "tileset/game_file_source.h"

#include "base/command_error.h"
#include "base/native_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <StormLib.h>
#include <algorithm>

struct GameFileSource::Archive {
    QString path;
    HANDLE handle = nullptr;
    ~Archive()
    {
        if (handle)
            SFileCloseArchive(handle);
    }
};

namespace {

int ArchiveRank(const QString &path)
{
    const QString base = QFileInfo(path).completeBaseName().toLower();
    if (base == QLatin1String("patch_rt"))
        return 0;
    if (base == QLatin1String("broodat"))
        return 1;
    if (base == QLatin1String("stardat"))
        return 2;
    return 3;
}

QString ArchivedName(const QString &fileName) { return QStringLiteral("tileset\\") + fileName; }

void IndexFolder(const QString &folder, QHash<QString, QString> &files)
{
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Readable))
        files.insert(info.fileName().toLower(), info.absoluteFilePath());
}

} // namespace

QStringList OrderGameArchives(const QStringList &paths)
{
    QStringList ordered = paths;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QString &a, const QString &b) { return ArchiveRank(a) < ArchiveRank(b); });
    return ordered;
}

GameFileSource::GameFileSource() = default;
GameFileSource::GameFileSource(GameFileSource &&) noexcept = default;
GameFileSource &GameFileSource::operator=(GameFileSource &&) noexcept = default;
GameFileSource::~GameFileSource() = default;

GameFileSource GameFileSource::Open(const QStringList &paths)
{
    if (paths.isEmpty())
        throw CommandError(QStringLiteral("no source given: name a folder of tileset files or the game's MPQ archives"));
    GameFileSource source;
    if (paths.size() == 1 && QFileInfo(paths.first()).isDir()) {
        const QDir dir(paths.first());
        // Files directly in the folder win over those in its tileset subfolder.
        for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (sub.fileName().compare(QLatin1String("tileset"), Qt::CaseInsensitive) == 0)
                IndexFolder(sub.absoluteFilePath(), source.m_folderFiles);
        IndexFolder(dir.absolutePath(), source.m_folderFiles);
        return source;
    }
    for (const QString &path : OrderGameArchives(paths)) {
        const QFileInfo info(path);
        if (info.isDir())
            throw CommandError(QStringLiteral("\"%1\" is a folder, given together with archives: name one folder, or "
                                              "archives only").arg(QDir::toNativeSeparators(path)));
        if (!info.exists())
            throw CommandError(QStringLiteral("\"%1\" does not exist: name the StarCraft folder, a folder of its tileset "
                                              "files, or its MPQ archives (StarDat.mpq BrooDat.mpq ...)")
                                   .arg(QDir::toNativeSeparators(path)));
        auto archive = std::make_unique<Archive>();
        archive->path = info.absoluteFilePath();
        const NativePath local(archive->path);
        if (!SFileOpenArchive(local.constData(), 0, MPQ_OPEN_READ_ONLY, &archive->handle)) {
            archive->handle = nullptr;
            throw CommandError(QStringLiteral("\"%1\" is not an MPQ archive that can be read (error %2): name the game's "
                                              "StarDat.mpq, BrooDat.mpq or patch_rt.mpq, or a folder of tileset files")
                                   .arg(QDir::toNativeSeparators(path)).arg(GetLastError()));
        }
        source.m_archives.push_back(std::move(archive));
    }
    return source;
}

std::optional<QByteArray> GameFileSource::read(const QString &fileName) const
{
    if (m_archives.empty()) {
        const auto found = m_folderFiles.constFind(fileName.toLower());
        if (found == m_folderFiles.constEnd())
            return std::nullopt;
        QFile file(*found);
        if (!file.open(QIODevice::ReadOnly))
            throw CommandError(*found + QLatin1String(": cannot be read: ") + file.errorString());
        return file.readAll();
    }
    const QByteArray name = ArchivedName(fileName).toLatin1();
    for (const auto &archive : m_archives) {
        if (!SFileHasFile(archive->handle, name.constData()))
            continue;
        HANDLE file = nullptr;
        const QString where = ArchivedName(fileName) + QLatin1String(" in ") + archive->path;
        if (!SFileOpenFileEx(archive->handle, name.constData(), SFILE_OPEN_FROM_MPQ, &file))
            throw CommandError(where + QStringLiteral(": cannot be opened (error %1)").arg(GetLastError()));
        const DWORD size = SFileGetFileSize(file, nullptr);
        QByteArray content;
        bool ok = size != SFILE_INVALID_SIZE;
        if (ok) {
            content.resize(qsizetype(size));
            DWORD read = 0;
            ok = size == 0 || (SFileReadFile(file, content.data(), size, &read, nullptr) && read == size);
        }
        const DWORD error = GetLastError();
        SFileCloseFile(file);
        if (!ok)
            throw CommandError(where + QStringLiteral(": cannot be read (error %1)").arg(error));
        return content;
    }
    return std::nullopt;
}

QString GameFileSource::describe(const QString &fileName) const
{
    if (m_archives.empty())
        return m_folderFiles.value(fileName.toLower(), fileName);
    const QByteArray name = ArchivedName(fileName).toLatin1();
    for (const auto &archive : m_archives)
        if (SFileHasFile(archive->handle, name.constData()))
            return ArchivedName(fileName) + QLatin1String(" in ") + QFileInfo(archive->path).fileName();
    return ArchivedName(fileName);
}

QStringList GameFileSource::archiveOrder() const
{
    QStringList out;
    for (const auto &archive : m_archives)
        out.append(archive->path);
    return out;
}
