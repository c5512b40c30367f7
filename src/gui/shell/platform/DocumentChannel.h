#pragma once

#include "shell/Outcome.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The open-document request between launches: a launch while the program already runs
// gives its files (or none) to the running program through a local socket and ends.
// The socket lives only in a folder of the user's own, checked for owner and mode, and
// each side talks only to a process of its own user. Launches settle one at a time, so
// two started together still end with one running program. The running program takes
// any absolute path and looks at the files only when asked to decrypt them.
class DocumentChannel : public QObject
{
    Q_OBJECT

public:
    explicit DocumentChannel(const QString &name = defaultName(), QObject *parent = nullptr);
    ~DocumentChannel() override;

    // One name per user, in the runtime folder when it is the user's own and closed to
    // others, else in a folder of the temporary folder made and checked likewise
    // ("kyvdecrypt-<uid>", mode 0700); empty when neither can be trusted.
    static QString defaultName();

    // Gives the paths, made absolute, to the program listening on the name; a failure
    // when none of the user's own listens or it does not answer in time.
    IoOutcome<> handOver(const QStringList &paths, int timeoutMs = 5000) const;

    enum class Role {
        HandedOver, // a running program took the paths: this launch ends
        Listening,  // this launch is the running program now
        Alone,      // no trusted name, or one this launch may not use: no hand-over either way
    };
    // Hands the paths over or else listens, holding a lock beside the name meanwhile, so
    // that of launches started together exactly one listens and the others find it.
    // Why a launch stays Alone with a name is logged.
    Role settle(const QStringList &paths);

    // Takes documents from later launches. A failure when another program listens on
    // the name already; a name left behind by a program that was killed is removed first.
    IoOutcome<> listen();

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
    // From the event loop, once for every path of a hand-over.
    void documentReceived(const QString &path);
    // From the event loop, for a hand-over that named no file: a plain launch.
    void launchedAgain();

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
