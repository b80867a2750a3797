/*
 * Finds tileset files by their plain name, either in an index of a folder's files or in a list of
 * open MPQ archives. Open fills one of the two, and an empty archive list is what tells the other
 * methods to use the folder index. Reading and describing search in the same order, so a message
 * names the place the bytes come from. Folder files are opened only when read, archives already in
 * Open.
 */
#include "tileset/game_file_source.h"

#include "archive/mpq_archive.h"
#include "base/command_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

// Defined here, so that the header does not need the archive class.
struct GameFileSource::Archive {
    QString path;
    std::unique_ptr<MpqArchive> archive;
};

namespace {

// The largest tileset file of the game (a VR4) is under 2 MB; nothing larger is read out.
constexpr quint32 kLargestTilesetFile = 16u * 1024 * 1024;

int ArchiveRank(const QString &path)
{
    // Only the file name counts, without its folder, last suffix and letter case: "BrooDat.mpq"
    // becomes "broodat" and ranks 1.
    const QString base = QFileInfo(path).completeBaseName().toLower();
    if (base == QLatin1String("patch_rt"))
        return 0;
    if (base == QLatin1String("broodat"))
        return 1;
    if (base == QLatin1String("stardat"))
        return 2;
    return 3;
}

QString ArchivedName(const QString &fileName)
{
    // Names inside the archives use a backslash: "jungle.cv5" is looked up as
    // "tileset\jungle.cv5".
    return QStringLiteral("tileset\\") + fileName;
}

void IndexFolder(const QString &folder, QHash<QString, QString> &files)
{
    const QDir dir(folder);
    // Keys are lower-case, so lookups must lower their name as well. insert replaces an earlier
    // entry of the same key, so the folder indexed last wins.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Readable))
        files.insert(info.fileName().toLower(), info.absoluteFilePath());
}

} // namespace

QStringList OrderGameArchives(const QStringList &paths)
{
    QStringList ordered = paths;
    // The sort must be stable: archives of equal rank keep the order given. "x.mpq",
    // "StarDat.mpq", "patch_rt.mpq" become patch_rt, StarDat, x.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QString &a, const QString &b) { return ArchiveRank(a) < ArchiveRank(b); });
    return ordered;
}

// The moves and the destructor are defaulted here rather than in the header, because destroying a
// unique_ptr needs the complete Archive type.
GameFileSource::GameFileSource() = default;
GameFileSource::GameFileSource(GameFileSource &&) noexcept = default;
GameFileSource &GameFileSource::operator=(GameFileSource &&) noexcept = default;
GameFileSource::~GameFileSource() = default;

GameFileSource GameFileSource::Open(const QStringList &paths)
{
    // Without this check an empty list would pass through the loop below and give a source that
    // acts as an empty folder.
    if (paths.isEmpty())
        throw CommandError(QStringLiteral("no source given: name a folder of tileset files or the game's MPQ archives"));
    GameFileSource source;
    // A folder counts only when it is the sole path. One without tileset files is accepted; the
    // lack shows later, when read returns nothing.
    if (paths.size() == 1 && QFileInfo(paths.first()).isDir()) {
        const QDir dir(paths.first());
        // Files directly in the folder win over those in its tileset subfolder.
        for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (sub.fileName().compare(QLatin1String("tileset"), Qt::CaseInsensitive) == 0)
                IndexFolder(sub.absoluteFilePath(), source.m_folderFiles);
        IndexFolder(dir.absolutePath(), source.m_folderFiles);
        return source;
    }
    // Opening in search order makes the list's order the priority. A throw on any path drops the
    // archives opened before it together with source.
    for (const QString &path : OrderGameArchives(paths)) {
        const QFileInfo info(path);
        if (info.isDir())
            throw CommandError(QStringLiteral("\"%1\" is a folder, given together with archives: name one folder, or "
                                              "archives only")
                                   .arg(QDir::toNativeSeparators(path)));
        if (!info.exists())
            throw CommandError(QStringLiteral("\"%1\" does not exist: name the StarCraft folder, a folder of its tileset "
                                              "files, or its MPQ archives (StarDat.mpq BrooDat.mpq ...)")
                                   .arg(QDir::toNativeSeparators(path)));
        auto archive = std::make_unique<Archive>();
        archive->path = info.absoluteFilePath();
        archive->archive = MpqArchive::OpenForReading(archive->path, path, [](const QString &shown, const QString &reason) {
            return QStringLiteral("\"%1\" is not an MPQ archive that can be read (%2): name the game's StarDat.mpq, "
                                  "BrooDat.mpq or patch_rt.mpq, or a folder of tileset files")
                .arg(shown, reason);
        });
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
        // The index dates from Open, so a file deleted since then is still found there and ends in
        // the error below, not in an empty result.
        QFile file(*found);
        if (!file.open(QIODevice::ReadOnly))
            throw CommandError(*found + QLatin1String(": cannot be read: ") + file.errorString());
        return file.readAll();
    }
    const QString name = ArchivedName(fileName);
    // The first archive that has the name wins, so a file in patch_rt hides its namesake in
    // StarDat. The size limit applies to archived files only; folder files are read whole.
    for (const auto &archive : m_archives)
        if (archive->archive->has(name))
            return archive->archive->read(name, kLargestTilesetFile);
    return std::nullopt;
}

QString GameFileSource::describe(const QString &fileName) const
{
    // An unknown name comes back as it was given, so a message about a missing file still names
    // it.
    if (m_archives.empty())
        return m_folderFiles.value(fileName.toLower(), fileName);
    const QString name = ArchivedName(fileName);
    for (const auto &archive : m_archives)
        if (archive->archive->has(name))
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
