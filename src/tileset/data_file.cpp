/*
 * Reads text data files into lines and writes lines back as whole files. Reading opens the file
 * under a size limit and then splits its content; writing joins the lines and hands the bytes to
 * the atomic writer. Text is Latin-1 in both directions, so each byte read is one character and is
 * written back as the same byte, while line ends all become CR LF.
 */
#include "tileset/data_file.h"

#include "base/bounded_file.h"
#include "base/command_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QStringList SplitDataLines(const QByteArray &content)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = content.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(QString::fromLatin1(content.constData() + start, i - start));
        // CR LF counts as one end: "a\r\n\nb" gives "a", an empty line and "b".
        if (c == '\r' && i + 1 < size && content[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // After a final line end start equals size, so no extra empty line is added.
    if (start < size)
        lines.append(QString::fromLatin1(content.constData() + start, size - start));
    return lines;
}

QByteArray JoinDataLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += line.toLatin1();
        out += "\r\n";
    }
    return out;
}

QString FolderInPlaceMessage(const QString &path)
{
    return QCoreApplication::translate("Messages", "파일 자리에 같은 이름의 폴더가 있습니다: %1").arg(path);
}

QStringList ReadDataFile(const QString &path)
{
    // Tested before opening, so that a folder gets its own message rather than a general read
    // error.
    if (QFileInfo(path).isDir())
        throw CommandError(FolderInPlaceMessage(path));
    QFile file(path);
    // A non-empty result is the reason for the refusal; past this check the file is open for
    // ReadOpenedFile.
    if (const QString refused = OpenBoundedFile(file, kMaxDataFileSize, QStringLiteral("a tileset data file"));
        !refused.isEmpty())
        throw CommandError(QStringLiteral("Cannot read the file \"%1\": %2").arg(QDir::toNativeSeparators(path), refused));
    return SplitDataLines(ReadOpenedFile(file));
}

void WriteFileAtomically(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw CommandError(QStringLiteral("Cannot write the file \"%1\": %2. Check that its folder exists and may be written to.")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    // QSaveFile writes to a temporary file and puts it in place on commit. After a short write
    // commit is not reached, and the destructor discards the temporary file.
    if (file.write(content) != content.size() || !file.commit())
        throw CommandError(
            QStringLiteral("Cannot write the file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

void WriteDataFile(const QString &path, const QStringList &lines)
{
    WriteFileAtomically(path, JoinDataLines(lines));
}
