#include "updater/download_source.h"

#include "base/command_error.h"
#include "updater/download_texts.h"

#include <QCoreApplication>

namespace {

bool IsControlOrFormat(QChar c)
{
    const QChar::Category category = c.category();
    return c.unicode() < 0x20 || c.unicode() == 0x7f || category == QChar::Other_Control || category == QChar::Other_Format
           || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

bool HasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (IsControlOrFormat(c))
            return true;
    }
    return false;
}

QString RefusedName()
{
    return QCoreApplication::translate("Messages", "페이지가 적은 파일 이름에 쓸 수 없는 글자가 있어 파일을 받지 않았습니다. "
                                                   "업데이트 페이지의 관리자에게 알려 주세요");
}

} // namespace

bool IsDownloadAddress(const QString &text)
{
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://")))
        return false;
    if (HasControlCharacters(text))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.toUtf8().size() > 255)
        return false;
    if (HasControlCharacters(name))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QUrl CheckedDownloadUrl(const QString &source)
{
    if (HasControlCharacters(source) || !IsPlainFileName(TemporaryFileName(source)))
        throw CommandError(RefusedName());
    if (!IsDownloadAddress(source))
        throw CommandError(QCoreApplication::translate(
            "Messages", "페이지가 적은 주소가 http 또는 https 주소가 아니어서 파일을 받지 않았습니다. "
                        "업데이트 페이지의 관리자에게 알려 주세요"));
    return QUrl(source, QUrl::StrictMode);
}

QString RedirectRefusal(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    if (!to.isValid() || to.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || scheme != from.scheme().toLower())
        return QCoreApplication::translate("Messages", "서버가 다른 종류의 주소로 연결을 옮기려 해서 파일을 받지 않았습니다");
    return {};
}

QString RedirectHostText(const QUrl &to)
{
    return QCoreApplication::translate("Messages", "다른 서버(%1)에서 파일을 받습니다.").arg(to.host());
}

QString TooManyRedirectsText(int limit)
{
    return QCoreApplication::translate("Messages", "서버가 연결을 %1번보다 많이 옮겨서 파일을 받지 않았습니다").arg(limit);
}
