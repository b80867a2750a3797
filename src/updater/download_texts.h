#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

// Rovex's own revision number: window caption, refusal caption, query value "uver".
constexpr int UpdaterRevision = 5;

// State numbers of the download, in the order of the classic URL download service.
namespace DownloadState {
constexpr int Finding = 0;
constexpr int Connecting = 1;
constexpr int Redirecting = 2;
constexpr int BeginDownload = 3;
constexpr int Downloading = 4;
constexpr int EndDownload = 5;
constexpr int SendingRequest = 10;
} // namespace DownloadState

const QStringList &DownloadStateTexts(); // 47 texts, numbers 0 to 46
QString DownloadStateText(int state);    // "알 수 없음 (%d)" past 46

// update.exe → update.tmp, pack → pack.tmp, a trailing "/" → ".tmp".
QString TemporaryFileName(const QString &source);

// The locale's long time format without its time-zone part: hours, minutes, seconds
// and the day-half marker where the locale uses one.
QString LongTimeText(const QTime &time, const QLocale &locale = QLocale::system());

// "[time] state : 약 n KB / m KB", whole kilobytes rounded down.
QString ProgressLine(const QString &time, const QString &state, quint32 received, quint32 total);

// A download that received nothing for the given time.
QString StallText(int stallMs);

// A server's refusal: its HTTP status and reason phrase (the phrase may be empty; a long one is
// cut at MaxReasonLength characters, control characters become blanks).
constexpr int MaxReasonLength = 80;
QString HttpStatusText(int status, const QString &reason);

// Cuts a text before its first address ("http://" or "https://" in any case) or host-like word
// (a dotted name, an IP address, localhost), so that no address or host is shown, and bounds
// what is left to MaxShownTextLength characters.
constexpr int MaxShownTextLength = 300;
QString CutAddress(const QString &text);

// The text for a failed transfer of the given kind (a QNetworkReply error name): Rovex's own for
// the kinds whose Qt text names the host, else Qt's.
QString NetworkErrorText(const QString &kind, const QString &qtText);

// The instruction page could not be loaded at all.
QString PageLoadFailureText();

// The instruction page request: address?title=..&ver=..&uver=5, values percent-encoded.
QString PageRequestText(const QString &address, const QString &title, const QString &version, int revision = UpdaterRevision);

// The instruction page address: ROVEX_PAGE_ADDRESS when set, else the built-in one.
QString DefaultUpdatePageAddress();
QString UpdatePageAddress();
