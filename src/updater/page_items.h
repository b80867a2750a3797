#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The instruction page names its download in the first items of its body text.
QStringList SplitPageItems(const QString &text);

// What one evaluation of the page decides.
struct PageOffer {
    bool namesSource = false;          // item 0 is "DATA": the source is item 2
    QString source;
    std::optional<QByteArray> sha256;  // raw digest from a fourth item "sha256:<64 hex>"
    bool offersDownload = false;       // item 2 holds an http:// or https:// address
};

// Throws CommandError when the text has fewer than three items.
PageOffer EvaluatePageItems(const QStringList &items);

// "sha256:<64 hex digits>" → the 32-byte digest; anything else → nothing.
std::optional<QByteArray> ParseSha256Item(const QString &item);
