#include "updater/leftover_journal.h"

#include "base/command_error.h"
#include "updater/download_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Only names Rovex makes: a temporary download beside Rovex, or a staged copy beside a target.
bool IsOwnName(const QString &folder, const QString &path)
{
    static const QRegularExpression staged(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return false;
    const QString name = info.fileName();
    if (QDir::cleanPath(info.path()) == QDir::cleanPath(QDir(folder).absolutePath()) && name.endsWith(QLatin1String(".tmp")))
        return true;
    return staged.match(name).hasMatch();
}

bool Exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString LeftoverJournal::FileName()
{
    return QStringLiteral("Rovex.journal");
}

QStringList LeftoverJournal::Entries() const
{
    QFile file(QDir(m_folder).filePath(FileName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A journal is a few short lines; anything longer is not Rovex's.
    const QByteArray text = file.read(64 * 1024);
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void LeftoverJournal::Write(const QStringList &entries)
{
    const QString path = QDir(m_folder).filePath(FileName());
    if (entries.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write((entries.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0
        || !file.commit())
        throw CommandError(QCoreApplication::translate("Messages",
                                                       "Rovexa 폴더에 파일을 만들 수 없어 다운로드를 시작하지 않았습니다. "
                                                       "폴더에 쓸 수 있는지 확인하세요"));
}

void LeftoverJournal::Add(const QString &path)
{
    QStringList entries = Entries();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!entries.contains(absolute))
        entries << absolute;
    Write(entries);
}

void LeftoverJournal::Prune()
{
    QStringList kept;
    for (const QString &entry : Entries()) {
        if (Exists(entry))
            kept << entry;
    }
    try {
        Write(kept);
    } catch (const CommandError &) {
        // The journal stays as it was; the next run sweeps it.
    }
}

void LeftoverJournal::Sweep()
{
    for (const QString &entry : Entries()) {
        // QFile::remove unlinks: a link goes, never what it points to; a folder stays.
        if (IsOwnName(m_folder, entry) && !QFileInfo(entry).isDir())
            QFile::remove(entry);
    }
    QFile::remove(QDir(m_folder).filePath(FileName()));
}

bool SweepLeftovers(const QString &folder)
{
    QLockFile lock(QDir(folder).filePath(DownloadFolderLock::FileName()));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    LeftoverJournal(folder).Sweep();
    return true;
}

bool CreateNewFile(QFile &file, const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        QFile::remove(path);
    file.setFileName(path);
    // NewOnly is O_CREAT | O_EXCL: it fails on any existing name, a link included.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}
