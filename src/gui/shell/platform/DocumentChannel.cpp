#include "shell/platform/DocumentChannel.h"

#include "shell/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A hand-over: every path's bytes followed by a zero byte (no path holds one), then
// one more zero byte. The running program answers with one byte once it took them.
constexpr char taken = '\x06';

// A launch that holds the lock longer than this is stuck: the next one goes on without
// it rather than hang (at worst two programs run, as before the lock).
constexpr int lockLimitMs = 15000;

// A real folder, not a link, that only this user may enter or change.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString privateFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    // The temporary folder is shared: the folder is made there with no rights for others,
    // and one found there is taken only when it passes the same check (mkdir never
    // follows a link, and nobody else can have made it so).
    const QByteArray own = QFile::encodeName(QDir::tempPath() + QStringLiteral("/kyvdecrypt-")
                                             + QString::number(::geteuid()));
    ::mkdir(own.constData(), 0700);
    return isPrivateFolder(own) ? QFile::decodeName(own) : QString();
}

// Whether the process at the other end of a connected local socket runs as this user.
bool isOwnUser(qintptr descriptor)
{
    if (descriptor < 0)
        return false;
#if defined(SO_PEERCRED)
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0
           && length == sizeof peer && peer.uid == ::geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    return ::getpeereid(int(descriptor), &user, &group) == 0 && user == ::geteuid();
#endif
}

// Held from its making to its end; the system lets go of it when the process dies.
class LaunchLock
{
public:
    explicit LaunchLock(const QString &path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                     0600))
    {
        const timespec pause{0, 10 * 1000 * 1000};
        for (int waited = 0; fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0; waited += 10) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= lockLimitMs) {
                ::close(fd_);
                fd_ = -1;
            } else {
                ::nanosleep(&pause, nullptr);
            }
        }
    }
    ~LaunchLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LaunchLock(const LaunchLock &) = delete;
    LaunchLock &operator=(const LaunchLock &) = delete;

private:
    int fd_;
};

} // namespace

DocumentChannel::DocumentChannel(const QString &name, QObject *parent)
    : QObject(parent)
    , name_(name)
{}

DocumentChannel::~DocumentChannel() = default;

QString DocumentChannel::defaultName()
{
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("kyvdecrypt-") + QString::number(::geteuid())
                                 + QStringLiteral(".socket"));
}

DocumentChannel::Role DocumentChannel::settle(const QStringList &paths)
{
    if (name_.isEmpty())
        return Role::Alone;
    const LaunchLock lock(name_ + QStringLiteral(".lock"));
    // A hand-over that finds nobody is the usual first launch: no failure to tell.
    if (handOver(paths))
        return Role::HandedOver;
    const IoOutcome<> listening = listen();
    if (listening)
        return Role::Listening;
    qCWarning(lcKyvDecrypt).noquote()
        << "Not taking documents from later launches:" << listening.reason();
    return Role::Alone;
}

IoOutcome<> DocumentChannel::handOver(const QStringList &paths, int timeoutMs) const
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
        return IoOutcome<>::failure(socket.errorString());
    // Another user's program must not learn which file this user opens.
    if (!isOwnUser(socket.socketDescriptor()))
        return IoOutcome<>::failure(QStringLiteral("Another user's program listens on ") + name_);
    socket.write(message);
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return IoOutcome<>::failure(socket.errorString());
    }
    char answer = 0;
    if (!socket.getChar(&answer) || answer != taken)
        return IoOutcome<>::failure(QStringLiteral("The running program did not take the files"));
    return IoOutcome<>::success();
}

IoOutcome<> DocumentChannel::listen()
{
    if (server_ && server_->isListening())
        return IoOutcome<>::success();
    {
        // A program that answers on the name is running: leave the name to it.
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(1000))
            return IoOutcome<>::failure(QStringLiteral("Another program listens on ") + name_);
    }
    delete server_;
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, &DocumentChannel::takeConnections);
    if (!server_->listen(name_) && server_->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered, so the name was left by a program that was killed.
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    if (!server_->isListening())
        return IoOutcome<>::failure(server_->errorString());
    return IoOutcome<>::success();
}

void DocumentChannel::takeConnections()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        if (!isOwnUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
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
    const QByteArrayView head = QByteArrayView(buffer).first(
        qMin(buffer.size(), limits_.messageBytes));
    const qsizetype end = head.startsWith('\0') ? 0 : head.indexOf(QByteArrayView("\0\0", 2));
    if (end < 0) {
        if (buffer.size() >= limits_.messageBytes)
            drop(socket);
        return;
    }
    // Whatever the path names is the decryption's to find out, and to report: the
    // launch made it absolute, so anything else did not come from a launch.
    QStringList paths;
    if (end > 0) {
        for (const QByteArray &record : buffer.left(end).split('\0')) {
            const QString path = QFile::decodeName(record);
            if (QDir::isAbsolutePath(path))
                paths.append(path);
        }
    }
    pending_.erase(found);
    order_.removeOne(socket);
    socket->write(&taken, 1);
    socket->flush();
    socket->disconnectFromServer();
    if (end == 0)
        emit launchedAgain();
    for (const QString &path : paths)
        emit documentReceived(path);
}
