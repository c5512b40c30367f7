#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The open-document request between launches: a launch that is handed files while
// the program already runs gives them to the running program through a local
// socket of the user's own and ends. The running program takes only absolute paths
// of existing regular files, since anything may write to the socket.
class DocumentChannel : public QObject
{
    Q_OBJECT

public:
    explicit DocumentChannel(const QString &name = defaultName(), QObject *parent = nullptr);
    ~DocumentChannel() override;

    // One name per user, in the user's private runtime folder when there is one.
    static QString defaultName();

    // Gives the paths, made absolute, to the program listening on the name; true when
    // it took them, false when none listens or it does not answer in time.
    bool handOver(const QStringList &paths, int timeoutMs = 5000) const;

    // Takes documents from later launches. False when another program listens on the
    // name already; a name left behind by a program that was killed is removed first.
    bool listen();

    // What a connection may take of the running program, since anything may connect: a
    // message's bytes, the time to send it whole, and how many connections are open at
    // once (a new one beyond that drops the oldest, which a real hand-over never is:
    // it sends its message as soon as it has connected).
    struct Limits
    {
        qsizetype messageBytes = 64 * 1024;
        int messageMs = 3000;
        int connections = 8;
    };
    void setLimits(const Limits &limits) { limits_ = limits; }

signals:
    // From the event loop, once for every accepted path of a hand-over.
    void documentReceived(const QString &path);

private:
    void takeConnections();
    void readFrom(QLocalSocket *socket);
    void drop(QLocalSocket *socket);

    QString name_;
    QLocalServer *server_ = nullptr;
    // Connections that have not sent a whole message yet, oldest first in order_.
    QHash<QLocalSocket *, QByteArray> pending_;
    QList<QLocalSocket *> order_;
    Limits limits_;
};
