/*
 * Serves canned HTTP answers on a loopback port to the code under test. Accept gathers each
 * connection's bytes until the blank line that ends the request head, and Answer then looks up the
 * path among the files registered through Serve and writes the reply. A connection gets one answer
 * at most. Sockets and timers run on the event loop of the thread that owns the server, so a test
 * has to keep that loop turning for anything to be served.
 */
#include "local_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <cctype>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif
#include <memory>

namespace {
constexpr int MaxConnections = 200;
constexpr int LifetimeMs = 120000;
} // namespace

LocalHttpServer::LocalHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::Accept);
    // Port 0 lets the system pick a free port, so Url must be asked after this call; Listening
    // tells whether it worked.
    m_server.listen(QHostAddress::LocalHost, 0);
    // Closing stops new connections only; answers under way go on. With this as context the timer
    // does nothing once the server object is gone.
    QTimer::singleShot(LifetimeMs, this, [this] { m_server.close(); });
}

QString LocalHttpServer::Url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LocalHttpServer::Accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The 201st connection closes the listener for good and is dropped; the loop goes on to
        // drop others already queued.
        if (++m_connections > MaxConnections) {
            m_server.close();
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            if (buffer->contains("\r\n\r\n"))
                return;
            buffer->append(socket->readAll());
            // Not plain HTTP (a TLS greeting, say): hang up, as a real plain server would.
            if (!buffer->isEmpty() && !std::isupper(static_cast<unsigned char>(buffer->front()))) {
                socket->abort();
                return;
            }
            if (!buffer->contains("\r\n\r\n"))
                return;
            // GET /a?b HTTP/1.1 splits into three parts, and part 1 is the target /a?b.
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            Answer(socket, requestLine.size() >= 2 ? requestLine[1] : QByteArray("/"));
        });
    }
}

void LocalHttpServer::Answer(QTcpSocket *socket, const QByteArray &target)
{
    m_requests << QString::fromLatin1(target);
    const QString path = QString::fromLatin1(target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')));
    ServedFile file;
    if (m_files.contains(path)) {
        file = m_files[path];
    } else {
        file.status = 404;
        file.body = "<html><body>Not Found</body></html>";
    }
    QByteArray head;
    if (file.raw.isEmpty()) {
        const QByteArray reason = file.status == 200 ? "OK" : file.status == 404 ? "Not Found" : "Error";
        head = "HTTP/1.1 " + QByteArray::number(file.status) + ' ' + reason + "\r\n";
        head += "Content-Type: " + file.contentType + "\r\n";
        // A declared length above the body's size makes the client expect bytes that never come.
        head +=
            "Content-Length: " + QByteArray::number(file.declaredLength < 0 ? file.body.size() : file.declaredLength) + "\r\n";
        head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    }
    const QByteArray body = file.raw.isEmpty() ? file.body : file.raw;
    socket->write(head);
    // Later callbacks may run after the client has gone and the socket was deleted; the guard is
    // null by then.
    QPointer<QTcpSocket> guard(socket);
    // The end of the answer: a clean close, a reset once all is sent, or an open connection.
    auto finish = [guard, file] {
        if (!guard || file.holdOpen)
            return;
        if (!file.reset) {
            guard->disconnectFromHost();
            return;
        }
        auto resetWhenSent = [guard] {
            if (!guard || guard->bytesToWrite() > 0)
                return;
            // Linger on with zero seconds makes the close send a reset instead of the normal
            // ending.
            const struct linger abortive = {1, 0};
#ifdef _WIN32
            ::setsockopt(SOCKET(guard->socketDescriptor()), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char *>(&abortive),
                         sizeof abortive);
#else
            ::setsockopt(int(guard->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
#endif
            guard->abort();
        };
        connect(guard.data(), &QTcpSocket::bytesWritten, guard.data(), resetWhenSent);
        guard->flush();
        resetWhenSent();
    };
    if (file.chunkSize <= 0) {
        socket->write(body);
        finish();
        return;
    }
    // Slow serving: one chunk per tick until the body is out or the client went away.
    auto offset = std::make_shared<qsizetype>(0);
    auto *timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [guard, timer, offset, file, body, finish] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        // mid clamps the last piece: 2500 bytes in chunks of 1024 go as 1024, 1024 and 452.
        guard->write(body.mid(*offset, file.chunkSize));
        *offset += file.chunkSize;
        if (*offset >= body.size()) {
            timer->stop();
            finish();
        }
    });
    timer->start(file.chunkDelayMs);
}
