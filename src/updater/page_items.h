#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The instruction page names its download in the first items of its body text.
QStringList SplitPageItems(const QString &text);

// What one evaluation of the page decides.
struct PageOffer {
    bool namesSource = false; // item 0 is "DATA": the source is item 2
    QString source;
    std::optional<QByteArray> sha256; // raw digest from a fourth item "sha256:<64 hex>"
    bool sha256Malformed = false;     // a fourth item "sha256:..." that is no such digest
    bool offersDownload = false;      // item 2 is an http:// or https:// address (IsDownloadAddress)
};

// Throws CommandError when the text has fewer than three items.
PageOffer EvaluatePageItems(const QStringList &items);

// The whole evaluation of a page's body text (nothing when the document has no body): throws
// CommandError when it has no body or fewer than three items.
PageOffer EvaluatePageBody(const std::optional<QString> &bodyText);

// What a fourth page item says about the download's digest.
struct Sha256Item {
    bool named = false;               // the item begins with "sha256:" (any case)
    std::optional<QByteArray> digest; // the 32 bytes, when 64 hex digits (any case) follow
};
Sha256Item ParseSha256Item(const QString &item);

// The job's refusal when the page named a digest it cannot be checked against.
QString MalformedSha256Text();
