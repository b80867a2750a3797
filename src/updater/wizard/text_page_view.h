#pragma once

#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Rovex's page view where Qt WebEngine is not built (Windows): the page is fetched with the
// same GET request and shown by Qt's rich-text engine, which reads HTML 4 and a part of CSS and
// runs no scripts. A link followed inside the view loads its page the same way. Nothing of the
// page is kept on disk.
class TextPageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TextPageView(QWidget *parent = nullptr);

    void load(const QUrl &url);
    void reload();
    // The page's text as its body shows it, or a null string when the answer had no body.
    QString bodyText() const { return m_bodyText; }

signals:
    void loadFinished(bool ok);

private:
    void Finished(QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    QString m_bodyText;
};
