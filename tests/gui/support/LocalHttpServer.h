#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace kyvtest {

// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers, redirects, answers
// that never come, and bodies trickled out only when the test says so. Each answer
// closes its connection.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    LocalHttpServer();

    quint16 port() const;
    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString &path) const;

    void serve(const QString &path, int status, const QByteArray &body);
    void redirect(const QString &path, const QString &target);
    // Accepts the request and never answers.
    void ignore(const QString &path);
    // Announces the whole body's length but sends only its first `first` bytes;
    // the rest follows through sendMore, finish or drop.
    void serveSlowly(const QString &path, const QByteArray &body, qint64 first);
    void sendMore(const QString &path, qint64 bytes);
    void finish(const QString &path);
    // Closes the connection before the announced body is complete.
    void drop(const QString &path);
    // Bytes of the slow body handed to the connection so far.
    qint64 sent(const QString &path) const;
    // The client of a slow or a silent answer has asked and is still connected.
    bool isClientConnected(const QString &path) const;
    bool hasRequested(const QString &path) const;

    // The requested paths, in order.
    QStringList requests;

    // A port on 127.0.0.1 that was open a moment ago and is closed again.
    static quint16 closedPort();

private:
    struct Route
    {
        enum Kind { Fixed, Redirect, Silent, Slow } kind = Fixed;
        int status = 200;
        QByteArray body;
        QString target;
        qint64 first = 0;
        qint64 sent = 0;
        QPointer<QTcpSocket> client;
    };

    void accept();
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);
    void sendSlow(Route &route, qint64 bytes);

    QTcpServer server_;
    QHash<QString, Route> routes_;
    QHash<QTcpSocket *, QByteArray> pending_;
};

} // namespace kyvtest
