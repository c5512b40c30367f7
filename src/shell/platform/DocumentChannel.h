#pragma once

#include <QHash>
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

signals:
    // From the event loop, once for every accepted path of a hand-over.
    void documentReceived(const QString &path);

private:
    void takeConnections();
    void readFrom(QLocalSocket *socket);

    QString name_;
    QLocalServer *server_ = nullptr;
    QHash<QLocalSocket *, QByteArray> pending_;
};
