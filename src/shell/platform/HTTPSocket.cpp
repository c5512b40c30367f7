#include "shell/platform/HTTPSocket.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace {

// Anything else (file:, data:, ...) would copy local data or fail obscurely.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Stops a reply that is still running and lets it go. A reply that has already
// failed is stopped by its deletion (aborting it again is refused).
void discard(QNetworkReply *reply)
{
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    reply->deleteLater();
}

// What the network layer may hold of a page beyond what the fetch has taken.
constexpr qint64 pageReadBuffer = 64 * 1024;

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

HTTPSocket::HTTPSocket(QObject *parent)
    : QObject(parent)
    , manager_(new QNetworkAccessManager(this))
{
}

HTTPSocket::~HTTPSocket()
{
    release();
}

QString HTTPSocket::Get(const QString &address, int timeoutSeconds)
{
    const QUrl url(address);
    if (!isWebAddress(url))
        return QString();
    QNetworkReply *reply = manager_->get(QNetworkRequest(url));
    reply->setReadBufferSize(pageReadBuffer);
    // Taken as it arrives, so that no more than the bound is ever held.
    QByteArray body;
    const auto take = [reply, &body] { body += reply->read(PageByteLimit - body.size()); };
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::readyRead, &loop, [&take, &body, &loop] {
        take();
        if (body.size() >= PageByteLimit)
            loop.quit();
    });
    limit.start(timeoutSeconds * 1000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();
    disconnect(reply, nullptr, &loop, nullptr);
    discard(reply);
    return QString::fromUtf8(body);
}

void HTTPSocket::Get(const QString &address, const QString &file)
{
    release();
    address_ = address;
    received_ = 0;
    const QUrl url(address);
    int refusal = 0;
    if (!isWebAddress(url)) {
        refusal = UnsupportedAddress;
    } else {
        file_ = std::make_unique<QSaveFile>(file);
        if (!file_->open(QIODevice::WriteOnly))
            refusal = FileError;
    }
    if (refusal != 0) {
        // Reported from the event loop, as every other outcome of a download is.
        const quint64 attempt = attempt_;
        QTimer::singleShot(0, this, [this, attempt, refusal] {
            if (attempt == attempt_)
                fail(refusal);
        });
        return;
    }
    QNetworkRequest request(url);
    // The archive's own bytes, as the server stores them.
    request.setRawHeader("Accept-Encoding", "identity");
    download_ = manager_->get(request);
    connect(download_, &QNetworkReply::readyRead, this, &HTTPSocket::readBody);
    connect(download_, &QNetworkReply::finished, this, &HTTPSocket::finishDownload);
}

void HTTPSocket::Close()
{
    release();
}

void HTTPSocket::readBody()
{
    if (!download_)
        return;
    const QByteArray data = download_->readAll();
    // The body of an error answer is no part of the file; finishDownload reports the status.
    if (!isSuccess(statusOf(download_)))
        return;
    if (data.isEmpty())
        return;
    if (file_->write(data) != data.size()) {
        fail(FileError);
        return;
    }
    received_ += data.size();
    const QVariant length = download_->header(QNetworkRequest::ContentLengthHeader);
    emit ReceiveProgress(received_, length.isValid() ? length.toLongLong() : 0, data);
}

void HTTPSocket::finishDownload()
{
    if (!download_)
        return;
    readBody();
    if (!download_)
        return;
    const int status = statusOf(download_);
    if (download_->error() != QNetworkReply::NoError) {
        fail(status != 0 && !isSuccess(status) ? status : int(download_->error()));
        return;
    }
    if (!isSuccess(status)) {
        fail(status);
        return;
    }
    const QVariant length = download_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && received_ != length.toLongLong()) {
        fail(QNetworkReply::RemoteHostClosedError);
        return;
    }
    const Headers headers = download_->rawHeaderPairs();
    const QString file = file_->fileName();
    const bool committed = file_->commit();
    release();
    if (!committed) {
        emit Error(FileError);
        return;
    }
    emit DownloadComplete(address_, status, headers, file);
}

void HTTPSocket::fail(int code)
{
    release();
    emit Error(code);
}

void HTTPSocket::release()
{
    ++attempt_;
    if (download_) {
        QNetworkReply *reply = download_;
        download_ = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        discard(reply);
    }
    if (file_) {
        // Never committed: the temporary file goes, the chosen path stays untouched.
        file_->cancelWriting();
        file_.reset();
    }
}
