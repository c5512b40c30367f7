#include "shell/platform/DocumentChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// A hand-over: every path's bytes followed by a zero byte (no path holds one), then
// one more zero byte. The running program answers with one byte once it took them.
constexpr char taken = '\x06';
// More than any list of files a launch is handed; a bigger message is dropped.
constexpr qsizetype maxMessageSize = qsizetype(1) << 20;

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
        pending_.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void DocumentChannel::readFrom(QLocalSocket *socket)
{
    auto found = pending_.find(socket);
    if (found == pending_.end())
        return;
    QByteArray &buffer = found.value();
    buffer += socket->readAll();
    if (buffer.size() > maxMessageSize) {
        pending_.erase(found);
        socket->abort();
        return;
    }
    // The message ends with an empty record: a zero byte at the start or two in a row.
    const qsizetype end = buffer.startsWith('\0') ? 0 : buffer.indexOf(QByteArrayView("\0\0", 2));
    if (end < 0)
        return;
    QStringList paths;
    if (end > 0) {
        for (const QByteArray &record : buffer.left(end).split('\0')) {
            const QString path = QFile::decodeName(record);
            if (isAcceptable(path))
                paths.append(path);
        }
    }
    pending_.erase(found);
    socket->write(&taken, 1);
    socket->flush();
    socket->disconnectFromServer();
    for (const QString &path : paths)
        emit documentReceived(path);
}
