#include "shell/platform/DocumentChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

namespace {

// A hand-over: every path's bytes followed by a zero byte (no path holds one), then
// one more zero byte. The running program answers with one byte once it took them.
constexpr char taken = '\x06';

bool isAcceptable(const QString &path)
{
    return QDir::isAbsolutePath(path) && QFileInfo(path).isFile();
}

} // namespace

DocumentChannel::DocumentChannel(const QString &name, QObject *parent)
    : QObject(parent), name_(name)
{
}

DocumentChannel::~DocumentChannel() = default;

QString DocumentChannel::defaultName()
{
    const QString name = QStringLiteral("kyvdecrypt-") + QString::number(::getuid());
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name + QStringLiteral(".socket"));
}

bool DocumentChannel::handOver(const QStringList &paths, int timeoutMs) const
{
    QByteArray message;
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        message += QFile::encodeName(QFileInfo(path).absoluteFilePath());
        message += '\0';
    }
    message += '\0';

    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message);
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == taken;
}

bool DocumentChannel::listen()
{
    if (server_ && server_->isListening())
        return true;
    {
        // A program that answers on the name is running: leave the name to it.
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(1000))
            return false;
    }
    delete server_;
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, &DocumentChannel::takeConnections);
    if (server_->listen(name_))
        return true;
    if (server_->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answered, so the name was left by a program that was killed.
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

void DocumentChannel::takeConnections()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        if (pending_.size() >= qMax(1, limits_.connections))
            drop(order_.first());
        pending_.insert(socket, QByteArray());
        order_.append(socket);
        // Qt reads no more ahead than a message may hold.
        socket->setReadBufferSize(limits_.messageBytes + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
        QTimer::singleShot(limits_.messageMs, socket, [this, socket] {
            // What arrived while the program was busy still counts.
            socket->waitForReadyRead(0);
            readFrom(socket);
            if (pending_.contains(socket))
                drop(socket);
        });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void DocumentChannel::drop(QLocalSocket *socket)
{
    pending_.remove(socket);
    order_.removeOne(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void DocumentChannel::readFrom(QLocalSocket *socket)
{
    auto found = pending_.find(socket);
    if (found == pending_.end())
        return;
    QByteArray &buffer = found.value();
    buffer += socket->read(limits_.messageBytes + 1 - buffer.size());
    // The message ends with an empty record: a zero byte at the start or two in a row,
    // all within the bound.
    const QByteArrayView head = QByteArrayView(buffer).first(qMin(buffer.size(), limits_.messageBytes));
    const qsizetype end = head.startsWith('\0') ? 0 : head.indexOf(QByteArrayView("\0\0", 2));
    if (end < 0) {
        if (buffer.size() >= limits_.messageBytes)
            drop(socket);
        return;
    }
    QStringList paths;
    if (end > 0) {
        for (const QByteArray &record : buffer.left(end).split('\0')) {
            const QString path = QFile::decodeName(record);
            if (isAcceptable(path))
                paths.append(path);
        }
    }
    pending_.erase(found);
    order_.removeOne(socket);
    socket->write(&taken, 1);
    socket->flush();
    socket->disconnectFromServer();
    for (const QString &path : paths)
        emit documentReceived(path);
}
