/*
 * Checks a downloaded file against an optional SHA-256 digest and moves it over the target. The
 * work runs in a fixed order: digest, target check, copy into the target's folder when needed,
 * permissions, rename. The target is not touched before the final rename, so each earlier failure
 * leaves it whole.
 */
#include "updater/file_replacement.h"

#include "base/command_error.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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

void ReplaceTargetFile(const QString &downloaded, const QString &target, const std::optional<QByteArray> &expectedSha256)
{
    if (expectedSha256 && FileSha256(downloaded) != *expectedSha256) {
        QFile::remove(downloaded);
        throw CommandError(QCoreApplication::translate("Messages", "받은 파일의 SHA-256 값이 페이지의 값과 다릅니다. 파일을 교체하지 않았습니다"));
    }

    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        throw CommandError(QCoreApplication::translate("Messages", "교체할 대상이 폴더입니다"));

    // A rename is one step only within one folder (one file system); elsewhere copy first.
    QString staged = downloaded;
    bool copied = false;
    if (!SameFolder(downloaded, target)) {
        QTemporaryFile copy(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() + QStringLiteral(".XXXXXX"));
        // The object ends with this block while its file must last until the rename, so the later
        // failure paths delete it by hand.
        copy.setAutoRemove(false);
        QFile source(downloaded);
        if (!copy.open() || !source.open(QIODevice::ReadOnly))
            throw CommandError(QCoreApplication::translate("Messages", "대상 폴더에 파일을 쓸 수 없습니다: %1").arg(copy.errorString()));
        while (!source.atEnd()) {
            const QByteArray chunk = source.read(1 << 20);
            // An empty read before the end of the source means that reading failed.
            if (chunk.isEmpty() || copy.write(chunk) != chunk.size()) {
                const QString reason = copy.errorString();
                copy.remove();
                throw CommandError(QCoreApplication::translate("Messages", "대상 폴더에 파일을 쓸 수 없습니다: %1").arg(reason));
            }
        }
        staged = copy.fileName();
        // Closing writes out buffered data before the file is renamed.
        copy.close();
        copied = true;
    }

    // A new target takes the download's permissions, an existing one passes on its own. They are
    // set before the rename, so the target appears with them already in place.
    QFile::Permissions permissions = QFileInfo(downloaded).permissions();
    if (targetInfo.exists())
        permissions = QFile(target).permissions();
    QFile::setPermissions(staged, permissions);

    std::error_code error;
    // Unlike QFile::rename, this call replaces an existing file.
    std::filesystem::rename(NativePath(staged), NativePath(target), error);
    if (error) {
        if (copied)
            QFile::remove(staged);
        throw CommandError(QCoreApplication::translate("Messages", "파일을 교체하지 못했습니다: %1").arg(QString::fromStdString(error.message())));
    }
    // Within one folder the rename has already consumed the download; after a copy it is still
    // there.
    if (copied)
        QFile::remove(downloaded);
}
