#include "updater/download_answer.h"

#include "updater/download_texts.h"

#include <QCoreApplication>

namespace {

// An HTML answer is taken only when the page named an HTML file.
bool NamesHtml(const QString &name)
{
    return name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

bool IsHtml(const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').value(0).trimmed().toLower();
    return type == "text/html" || type == "application/xhtml+xml";
}

} // namespace

QString AnswerRefusal(const DownloadAnswer &answer)
{
    if (answer.status != 200)
        return QCoreApplication::translate("Messages", "서버가 파일 대신 HTTP %1 응답을 보냈습니다. 파일을 교체하지 않았습니다")
            .arg(answer.status);
    if (answer.declaredLength > answer.limit || answer.received > answer.limit)
        return TooLargeText(answer.limit);
    if (answer.declaredLength >= 0 && answer.received != answer.declaredLength)
        return QCoreApplication::translate("Messages",
                                           "파일이 끝까지 오지 않았습니다 (%1 / %2바이트). 파일을 교체하지 않았습니다")
            .arg(answer.received)
            .arg(answer.declaredLength);
    if (answer.declaredLength < 0 && !answer.digestNamed)
        return QCoreApplication::translate("Messages",
                                           "서버가 파일의 길이를 알려 주지 않아 파일이 끝까지 왔는지 확인할 수 없습니다. "
                                           "파일을 교체하지 않았습니다 (페이지가 SHA-256 값을 적으면 확인할 수 있습니다)");
    const QByteArray encoding = answer.contentEncoding.trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return QCoreApplication::translate("Messages", "서버가 파일을 압축된 형태(%1)로 보냈습니다. 파일을 교체하지 않았습니다")
            .arg(QString::fromLatin1(encoding.left(20)));
    if (answer.received == 0)
        return QCoreApplication::translate("Messages", "서버가 빈 파일을 보냈습니다. 파일을 교체하지 않았습니다");
    if (IsHtml(answer.contentType) && !NamesHtml(answer.downloadName))
        return QCoreApplication::translate("Messages",
                                           "서버가 파일 대신 웹 페이지(text/html)를 보냈습니다. 파일을 교체하지 않았습니다");
    return {};
}

QString TooLargeText(qint64 limit)
{
    if (limit % (qint64(1) << 30) != 0)
        return QCoreApplication::translate("Messages", "파일이 %1 MiB보다 커서 받지 않았습니다").arg(limit >> 20);
    return QCoreApplication::translate("Messages", "파일이 %1 GiB보다 커서 받지 않았습니다").arg(limit >> 30);
}

QString WriteFailureText(const QString &reason)
{
    return QCoreApplication::translate("Messages",
                                       "받은 데이터를 임시 파일에 쓸 수 없습니다 (디스크가 가득 찼을 수 있습니다): %1")
        .arg(reason);
}
