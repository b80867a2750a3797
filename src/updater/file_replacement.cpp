#include "updater/file_replacement.h"

#include "base/command_error.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path NativePath(const QString &path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

bool SameFolder(const QString &a, const QString &b)
{
    // Canonical paths resolve symbolic links, so two spellings of one folder compare equal.
    return QFileInfo(a).absoluteDir().canonicalPath() == QFileInfo(b).absoluteDir().canonicalPath();
}

// ".Quorvel.Ab12Cd" beside the target: a name nobody else uses, made by us before the file.
QString StagedCopyPath(const QFileInfo &target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tail;
    for (int i = 0; i < 6; ++i)
        tail += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') + tail;
}

} // namespace

QByteArray FileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError(QCoreApplication::translate("Messages", "받은 파일을 읽을 수 없습니다: %1").arg(file.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the file through the hash in pieces and returns false on a read error. The result is
    // 32 raw bytes, not hex text, the same form as PageOffer::sha256.
    if (!hash.addData(&file))
        throw CommandError(QCoreApplication::translate("Messages", "받은 파일을 읽을 수 없습니다: %1").arg(file.errorString()));
    return hash.result();
}

void ReplaceTargetFile(const QString &downloaded, const QString &target, const std::optional<QByteArray> &expectedSha256,
                       const std::function<void(const QString &)> &beforeStaging)
{
    if (expectedSha256 && FileSha256(downloaded) != *expectedSha256) {
        QFile::remove(downloaded);
        throw CommandError(QCoreApplication::translate(
            "Messages", "받은 파일의 SHA-256 값이 페이지의 값과 다릅니다. 파일을 교체하지 않았습니다"));
    }

    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        throw CommandError(QCoreApplication::translate("Messages", "교체할 대상이 폴더입니다"));

    // A rename is one step only within one folder (one file system); elsewhere copy first.
    QString staged = downloaded;
    bool copied = false;
    if (!SameFolder(downloaded, target)) {
        staged = StagedCopyPath(targetInfo);
        if (beforeStaging)
            beforeStaging(staged);
        QFile copy(staged);
        QFile source(downloaded);
        // A new name only (O_EXCL): never an existing file, never through a link.
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !source.open(QIODevice::ReadOnly))
            throw CommandError(
                QCoreApplication::translate("Messages", "대상 폴더에 파일을 쓸 수 없습니다: %1").arg(copy.errorString()));
        while (!source.atEnd()) {
            const QByteArray chunk = source.read(1 << 20);
            if (chunk.isEmpty() || copy.write(chunk) != chunk.size() || !copy.flush()) {
                const QString reason = copy.errorString();
                copy.close();
                QFile::remove(staged);
                throw CommandError(QCoreApplication::translate("Messages", "대상 폴더에 파일을 쓸 수 없습니다: %1").arg(reason));
            }
        }
        copy.close();
        copied = true;
    }

    QFile::Permissions permissions = QFileInfo(downloaded).permissions();
    if (targetInfo.exists())
        permissions = QFile(target).permissions();
    QFile::setPermissions(staged, permissions);

    std::error_code error;
    std::filesystem::rename(NativePath(staged), NativePath(target), error);
    if (error) {
        if (copied)
            QFile::remove(staged);
        throw CommandError(QCoreApplication::translate("Messages", "파일을 교체하지 못했습니다: %1")
                               .arg(QString::fromStdString(error.message())));
    }
    if (copied)
        QFile::remove(downloaded);
}
