#include "updater/download_texts.h"

#include "base/ui_language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

// The texts as written; DownloadStateText gives them in the user's language.
const QStringList &DownloadStateTexts()
{
    // The position in this list is the state number: DownloadState::Downloading (4) must meet the
    // fifth entry and SendingRequest (10) the eleventh, so inserting or dropping an entry shifts
    // every text after it. QT_TRANSLATE_NOOP only marks a text for the translation tools.
    static const QStringList texts = {
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "리소스 검색중")),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "연결 중")),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "연결 다시 설정")),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "데이터 다운로드 시작")),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "데이터 다운로드 중")),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "데이터 다운로드 완료")),
        QStringLiteral("dsBeginDownloadComponents"),
        QStringLiteral("dsInstallingComponents"),
        QStringLiteral("dsEndDownloadComponents"),
        QStringLiteral("dsUsingCachedCopy"),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "요청 전송중")),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "클래스ID 활성화")),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "MIME타입 활성화")),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "캐시파일 활성화")),
        QStringLiteral("dsBeginSyncOperation"),
        QStringLiteral("dsEndSyncOperation"),
        QStringLiteral("dsBeginUploadData"),
        QStringLiteral("dsUploadingData"),
        QStringLiteral("dsEndUploadData"),
        QStringLiteral("dsProtocolClassID"),
        QStringLiteral("dsEncoding"),
        QStringLiteral("dsVerifiedMIMETypeAvailable"),
        QStringLiteral("dsClassInstallLocation"),
        QStringLiteral("dsDecoding"),
        QStringLiteral("dsLoadingMIMEHandler"),
        QStringLiteral("dsContentDispositionAttach"),
        QStringLiteral("dsFilterReportMIMEType"),
        QStringLiteral("dsCLSIDCanInstantiate"),
        QStringLiteral("dsIUnKnownAvailable"),
        QStringLiteral("dsDirectBind"),
        QStringLiteral("dsRawMIMEType"),
        QStringLiteral("dsProxyDetecting"),
        QStringLiteral("dsAcceptRanges"),
        QStringLiteral("dsCookieSent"),
        QStringLiteral("dsCompactPolicyReceived"),
        QStringLiteral("dsCookieSuppressed"),
        QStringLiteral("dsCookieStateUnknown"),
        QStringLiteral("dsCookieStateAccept"),
        QStringLiteral("dsCookeStateReject"),
        QStringLiteral("dsCookieStatePrompt"),
        QStringLiteral("dsCookieStateLeash"),
        QStringLiteral(QT_TRANSLATE_NOOP("Messages", "쿠키설정 격하")),
        QStringLiteral("dsPolicyHREF"),
        QStringLiteral("dsP3PHeader"),
        QStringLiteral("dsSessionCookieReceived"),
        QStringLiteral("dsPersistentCookieReceived"),
        QStringLiteral("dsSessionCookiesAllowed"),
    };
    // The list is built on the first call and lives until the program ends, so the reference stays
    // valid for callers.
    return texts;
}

QString DownloadStateText(int state)
{
    const QStringList &texts = DownloadStateTexts();
    // Guards the index on both sides: -1 and 47 fall through to the numbered "unknown" text
    // instead of reading outside the list.
    if (state >= 0 && state < texts.size())
        return TranslatedMessage(texts[state]);
    return QCoreApplication::translate("Messages", "알 수 없음 (%1)").arg(state);
}

// Keeps what follows the last slash, backslash or colon and swaps the extension: "a/b.c/data.zip"
// becomes "data.tmp".
QString TemporaryFileName(const QString &source)
{
    QString name = source;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char(':')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    // The search for the dot runs after the folders are cut off, so a dot in a folder or host name
    // does not count. Only the last extension goes: "a.tar.gz" gives "a.tar.tmp".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name + QStringLiteral(".tmp");
}

QString LongTimeText(const QTime &time, const QLocale &locale)
{
    // Drop the time-zone letters ('t', outside quoted literals) that Qt's long format adds.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    // A doubled quote in the format flips this flag twice and so leaves it as it was.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        kept += c;
    }
    // Removing the letters can leave a blank behind, as in "h:mm:ss AP t"; simplified() trims it.
    return locale.toString(time, kept.simplified());
}

QString ProgressLine(const QString &time, const QString &state, quint32 received, quint32 total)
{
    return QCoreApplication::translate("Messages", "[%1] %2 : 약 %3 KB / %4 KB")
        .arg(time, state)
        .arg(received / 1024)
        .arg(total / 1024);
}

QString StallText(int stallMs)
{
    return QCoreApplication::translate(
               "Messages", "%1초 동안 받은 데이터가 없어 다운로드를 멈췄습니다. 인터넷 연결을 확인하고 다시 시도하세요")
        .arg(QString::number(stallMs / 1000.0, 'g', 3));
}

namespace {

// A server's words in a box: printable characters only, and not many of them.
QString BoundedServerText(const QString &text, qsizetype limit)
{
    QString kept;
    for (const QChar c : text) {
        if (kept.size() >= limit) {
            kept += QChar(0x2026);
            break;
        }
        kept += c.isPrint() ? c : QLatin1Char(' ');
    }
    return kept.simplified();
}

} // namespace

QString HttpStatusText(int status, const QString &reason)
{
    const QString phrase = BoundedServerText(reason, MaxReasonLength);
    const QString answer =
        phrase.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : QStringLiteral("HTTP %1 %2").arg(status).arg(phrase);
    return QCoreApplication::translate("Messages", "서버가 %1(으)로 응답했습니다. 잠시 뒤에 다시 업데이트를 실행해 보세요")
        .arg(answer);
}

QString CutAddress(const QString &text)
{
    // An address, in any case, or anything that names a host: a dotted name, an IP address, a
    // bracketed IPv6 address, localhost.
    static const QRegularExpression address(QStringLiteral("https?://"
                                                           "|(?<![A-Za-z0-9_.-])(?:[A-Za-z0-9](?:[A-Za-z0-9_-]*[A-Za-z0-9])?\\.)+"
                                                           "[A-Za-z][A-Za-z0-9-]*[A-Za-z0-9](?![A-Za-z0-9_-])"
                                                           "|(?<![0-9.])[0-9]{1,3}(?:\\.[0-9]{1,3}){3}(?![0-9])"
                                                           "|\\[[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*\\]"
                                                           "|\\blocalhost\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = address.match(text);
    const QString cut = match.hasMatch() ? text.left(match.capturedStart()) : text;
    if (cut.size() <= MaxShownTextLength)
        return cut;
    return cut.left(MaxShownTextLength) + QChar(0x2026);
}

QString NetworkErrorText(const QString &kind, const QString &qtText)
{
    // Qt's texts for these name the host or the address; Rovex says what happened instead.
    if (kind == QLatin1String("HostNotFoundError"))
        return QCoreApplication::translate("Messages", "서버를 찾을 수 없습니다. 인터넷 연결을 확인하고 다시 시도하세요");
    if (kind == QLatin1String("ConnectionRefusedError"))
        return QCoreApplication::translate("Messages", "서버가 연결을 거부했습니다. 잠시 뒤에 다시 업데이트를 실행해 보세요");
    return qtText;
}

QString PageLoadFailureText()
{
    return QCoreApplication::translate("Messages",
                                       "업데이트 페이지를 불러오지 못했습니다. 인터넷 연결을 확인하고 다시 시도하세요");
}

QString PageRequestText(const QString &address, const QString &title, const QString &version, int revision)
{
    auto encoded = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    return address + QStringLiteral("?title=") + encoded(title) + QStringLiteral("&ver=") + encoded(version)
           + QStringLiteral("&uver=") + QString::number(revision);
}

QString DefaultUpdatePageAddress()
{
    return QStringLiteral("http://updates.quorvel.example/rovexadb/href.html");
}

QString UpdatePageAddress()
{
    const QString fromEnvironment = qEnvironmentVariable("ROVEX_PAGE_ADDRESS");
    // A variable that is set but empty counts as unset.
    return fromEnvironment.isEmpty() ? DefaultUpdatePageAddress() : fromEnvironment;
}
