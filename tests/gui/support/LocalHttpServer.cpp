/*
 * Serves HTTP on the loopback interface from a table of routes keyed by request path. Each
 * connection buffers input until the blank line that ends the head, and the path is taken from the
 * request line. The route then chooses the answer: a fixed body, a 302 redirect, no answer at all,
 * or a body released in pieces by later calls. Silent and slow routes keep the latest socket for
 * their path, which sendMore, finish, drop and isClientConnected act on.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace kyvtest {
namespace {

// Reason phrases for the statuses used here; any other code gets "Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The length given is the full body length, so a slow route's client keeps waiting for the bytes
// not yet sent. extra must end with its own CRLF.
QByteArray head(int status, qint64 length, const QByteArray &extra = QByteArray())
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n"
           + "Content-Type: application/octet-stream\r\n" + "Content-Length: "
           + QByteArray::number(length) + "\r\n" + extra + "Connection: close\r\n\r\n";
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    // No port is given, so a free one is chosen and read back through port().
    if (!server_.listen(QHostAddress::LocalHost))
        qFatal("LocalHttpServer: cannot listen on 127.0.0.1");
}

quint16 LocalHttpServer::port() const
{
    return server_.serverPort();
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port()) + path;
}

void LocalHttpServer::serve(const QString &path, int status, const QByteArray &body)
{
    Route route;
    route.status = status;
    route.body = body;
    // insert replaces an earlier route for the path, together with its client and sent count.
    routes_.insert(path, route);
}

void LocalHttpServer::redirect(const QString &path, const QString &target)
{
    Route route;
    route.kind = Route::Redirect;
    route.status = 302;
    route.target = target;
    routes_.insert(path, route);
}

void LocalHttpServer::ignore(const QString &path)
{
    Route route;
    route.kind = Route::Silent;
    routes_.insert(path, route);
}

void LocalHttpServer::serveSlowly(const QString &path, const QByteArray &body, qint64 first)
{
    Route route;
    route.kind = Route::Slow;
    route.body = body;
    route.first = first;
    routes_.insert(path, route);
}

void LocalHttpServer::sendMore(const QString &path, qint64 bytes)
{
    // Nothing is sent while the route has no client.
    sendSlow(routes_[path], bytes);
}

void LocalHttpServer::finish(const QString &path)
{
    Route &route = routes_[path];
    // Sends everything still due, then closes. For example, a 10-byte body with 4 sent gets 6
    // more.
    sendSlow(route, route.body.size() - route.sent);
    if (route.client)
        route.client->disconnectFromHost();
}

void LocalHttpServer::drop(const QString &path)
{
    // The QPointer reads null once the socket has been deleted after disconnecting.
    if (QTcpSocket *client = routes_[path].client)
        client->disconnectFromHost();
}

qint64 LocalHttpServer::sent(const QString &path) const
{
    // An unknown path gives a default Route, so 0.
    return routes_.value(path).sent;
}

bool LocalHttpServer::isClientConnected(const QString &path) const
{
    const QTcpSocket *client = routes_.value(path).client;
    return client && client->state() == QAbstractSocket::ConnectedState;
}

bool LocalHttpServer::hasRequested(const QString &path) const
{
    return requests.contains(path);
}

quint16 LocalHttpServer::closedPort()
{
    // Listening without a port picks a free one; closing the probe leaves that port with no
    // listener.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("LocalHttpServer: cannot listen on 127.0.0.1");
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LocalHttpServer::accept()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        // Parenting makes the server own sockets that never disconnect; disconnected ones are
        // removed by deleteLater.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::readRequest(QTcpSocket *socket)
{
    QByteArray &buffer = pending_[socket];
    buffer += socket->readAll();
    // A request head may arrive over several reads. Until the blank line comes, its bytes wait in
    // pending_.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // "GET /a?b HTTP/1.1" splits into three parts, and the second, "/a?b", is the path. A line
    // with fewer parts gives an empty path.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    pending_.remove(socket);
    // One request per connection: anything after it is not read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1))
                                                 : QString();
    requests.append(path);
    answer(socket, path);
}

void LocalHttpServer::answer(QTcpSocket *socket, const QString &path)
{
    // Unrouted paths get a 404 with a short body.
    if (!routes_.contains(path)) {
        const QByteArray body = "not found";
        socket->write(head(404, body.size()) + body);
        socket->disconnectFromHost();
        return;
    }
    Route &route = routes_[path];
    switch (route.kind) {
    case Route::Fixed:
        socket->write(head(route.status, route.body.size()) + route.body);
        socket->disconnectFromHost();
        break;
    case Route::Redirect:
        socket->write(head(route.status, 0, "Location: " + route.target.toUtf8() + "\r\n"));
        socket->disconnectFromHost();
        break;
    case Route::Silent:
        // The socket stays open with nothing written, kept for drop and isClientConnected.
        route.client = socket;
        break;
    case Route::Slow:
        route.client = socket;
        // The count restarts, so a repeated request receives the whole body again.
        route.sent = 0;
        socket->write(head(200, route.body.size()));
        sendSlow(route, route.first);
        break;
    }
}

void LocalHttpServer::sendSlow(Route &route, qint64 bytes)
{
    if (!route.client)
        return;
    // Caps at what is left: with a 100-byte body, 90 sent and 50 asked, 10 are written.
    const qint64 count = qMin(bytes, qint64(route.body.size()) - route.sent);
    if (count <= 0)
        return;
    route.client->write(route.body.mid(route.sent, count));
    route.sent += count;
}

} // namespace kyvtest
