#pragma once

#include <QString>
#include <QUrl>

// The page's download address: what may be fetched, and where a redirect may lead.

// An http:// or https:// address (small letters, as written) with a host: the only kind a page
// can offer. Anything else (file:, data:, qrc:, an address without a scheme, or one that merely
// holds "http://" somewhere) offers nothing.
bool IsDownloadAddress(const QString &text);

// Checks the address and the name of its temporary file before anything is fetched; throws
// CommandError with the reason. Returns the address to fetch.
QUrl CheckedDownloadUrl(const QString &source);

// A plain file name: not empty, no control or format characters, no separators, not "." or
// "..", and at most 255 bytes in UTF-8.
bool IsPlainFileName(const QString &name);

constexpr int MaxRedirects = 10;

// Empty when a redirect from one address to the next may be followed: the same scheme
// (http stays http, https stays https) and a host. Otherwise the refusal.
QString RedirectRefusal(const QUrl &from, const QUrl &to);

// The refusal when a server redirects more than that.
QString TooManyRedirectsText(int limit);

// The log's line when a redirect leads to another host: it names the host, never the address.
QString RedirectHostText(const QUrl &to);
