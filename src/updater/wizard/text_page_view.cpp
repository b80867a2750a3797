/*
 * Fetches one page at a time with a network request and shows it as rich or plain text. Both a
 * direct load and a clicked link go through load, which keeps the address in m_url for reload and
 * for resolving relative links. Finished then fills the view and m_bodyText before it emits
 * loadFinished, so a listener can read bodyText at once.
 */
#include "updater/wizard/text_page_view.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTextDocument>

TextPageView::TextPageView(QWidget *parent) : QTextBrowser(parent), m_network(new QNetworkAccessManager(this))
{
    // With this off the browser still emits anchorClicked but does not navigate itself, so each
    // click reaches load.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Cookies stay in memory (the manager's default jar), as with an off-the-record profile.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) { load(m_url.resolved(link)); });
}

void TextPageView::load(const QUrl &url)
{
    if (m_reply)
        m_reply->abort();
    m_url = url;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

void TextPageView::reload()
{
    load(m_url);
}

void TextPageView::Finished(QNetworkReply *reply)
{
    // The reply is the sender of the signal being handled, so its deletion must wait for the event
    // loop.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    const QByteArray body = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError;
    // An error answer that has a body, such as a 404 page, is shown like any other page, though
    // loadFinished still reports false.
    if (body.isEmpty() && !ok) {
        m_bodyText = QString();
        setPlainText(reply->errorString());
    } else {
        // The page's own charset, else UTF-8 (the same default as the web view's for our pages).
        QString html = QString::fromUtf8(body);
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        // For "text/html; charset=windows-1252" the index is 11, so the name is read from 19 on. A
        // name the decoder does not know leaves the UTF-8 text in place.
        const qsizetype charset = type.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
        if (charset >= 0) {
            QStringDecoder decoder(type.mid(charset + 8).trimmed().toLatin1().constData());
            if (decoder.isValid())
                html = decoder.decode(body);
        }
        if (type.startsWith(QStringLiteral("text/plain"), Qt::CaseInsensitive))
            setPlainText(html);
        else
            setHtml(html);
        m_bodyText = toPlainText();
    }
    emit loadFinished(ok);
}
