#pragma once

#include <QByteArray>
#include <QString>

// The largest body Rovex takes. A longer one (declared or received) is refused while it comes.
constexpr qint64 MaxDownloadBytes = qint64(1) << 30;

// What the server's answer to the download request was, once the transfer is over.
struct DownloadAnswer {
    int status = 0;                  // the HTTP status of the last answer (after redirects)
    QByteArray contentType;          // its Content-Type, as sent
    QByteArray contentEncoding;      // its Content-Encoding; Rovex asks for the bytes as they are
    qint64 declaredLength = -1;      // its Content-Length; -1 when none was sent
    qint64 received = 0;             // body bytes written to the temporary file
    QString downloadName;            // the last part of the page's address (see TemporaryFileName)
    bool digestNamed = false;        // the page named the file's SHA-256, checked after the transfer
    qint64 limit = MaxDownloadBytes; // the largest body taken
};

// Empty when the answer is a complete file that may replace the target: status 200 exactly,
// a body, as many bytes as its Content-Length says (without a Content-Length, chunked or not,
// Qt cannot tell a cut body from a whole one: then only with a digest), not encoded (compressed), not over its limit, and not an
// HTML page where the page named something else. Otherwise the refusal, saying why.
QString AnswerRefusal(const DownloadAnswer &answer);

// The refusal of a body over the limit; it names the limit (in GiB, or MiB below one GiB).
QString TooLargeText(qint64 limit = MaxDownloadBytes);

// The temporary file could not be written (a full disk, say): the system's reason follows.
QString WriteFailureText(const QString &reason);
