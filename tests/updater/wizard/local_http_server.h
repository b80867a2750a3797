#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A tiny HTTP/1.1 server on 127.0.0.1 for the window tests. Bounded: it serves at most
// a fixed number of connections and stops by itself after a while.
struct ServedFile {
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    int chunkSize = 0;          // 0: all at once
    int chunkDelayMs = 0;       // pause between chunks
    qint64 declaredLength = -1; // the Content-Length sent; -1: the body's own
    bool holdOpen = false;      // after the body, keep the connection open and send nothing
    QByteArray raw;             // when set: the whole answer, status line and head included, as written
    bool reset = false;         // end with a TCP reset instead of a clean close
};

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();
    bool Listening() const { return m_server.isListening(); }
    void Serve(const QString &path, const ServedFile &file) { m_files[path] = file; }
    QString Url(const QString &path) const;
    // Request targets (path and query) in the order they arrived.
    QStringList Requests() const { return m_requests; }

private:
    void Accept();
    void Answer(class QTcpSocket *socket, const QByteArray &target);

    QTcpServer m_server;
    QHash<QString, ServedFile> m_files;
    QStringList m_requests;
    int m_connections = 0;
};
