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

const QStringList &DownloadStateTexts();   // 47 texts, numbers 0 to 46
QString DownloadStateText(int state);      // "알 수 없음 (%d)" past 46

// update.exe → update.tmp, pack → pack.tmp, a trailing "/" → ".tmp".
QString TemporaryFileName(const QString &source);

// The locale's long time format without its time-zone part: hours, minutes, seconds
// and the day-half marker where the locale uses one.
QString LongTimeText(const QTime &time, const QLocale &locale = QLocale::system());

// "[time] state : 약 n KB / m KB", whole kilobytes rounded down.
QString ProgressLine(const QString &time, const QString &state, quint32 received, quint32 total);

// A download that received nothing for the given time.
QString StallText(int stallMs);

// A server's refusal: its HTTP status and reason phrase (the phrase may be empty).
QString HttpStatusText(int status, const QString &reason);

// Cuts a text before its first "http://" or "https://", so no address is shown.
QString CutAddress(const QString &text);

// The instruction page request: address?title=..&ver=..&uver=5, values percent-encoded.
QString PageRequestText(const QString &address, const QString &title, const QString &version,
                        int revision = UpdaterRevision);

// The instruction page address: ROVEX_PAGE_ADDRESS when set, else the built-in one.
QString DefaultUpdatePageAddress();
QString UpdatePageAddress();
