#include "shell/platform/HTTPSocket.h"

#include "shell/platform/OutputFile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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

QString notWebAddress()
{
    return QStringLiteral("Not an http or https address");
}

int stallLimitMs = HTTPSocket::StallLimitMs;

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
    , stall_(new QTimer(this))
{
    stall_->setSingleShot(true);
    connect(stall_, &QTimer::timeout, this, [this] {
        fail(QNetworkReply::TimeoutError,
             QStringLiteral("Nothing arrived for %1 ms").arg(stall_->interval()));
    });
}

void HTTPSocket::setStallLimit(int milliseconds)
{
    stallLimitMs = milliseconds;
}

HTTPSocket::~HTTPSocket()
{
    release();
}

IoOutcome<HTTPSocket::Page> HTTPSocket::Get(const QString &address, int timeoutSeconds)
{
    const QUrl url(address);
    if (!isWebAddress(url))
        return IoOutcome<Page>::failure(notWebAddress());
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
    // The head of an answer brings its status: without one, no answer arrived.
    const Page page{statusOf(reply), QString::fromUtf8(body)};
    const QString reason = reply->error() != QNetworkReply::NoError
                               ? reply->errorString()
                               : QStringLiteral("No answer within %1 s").arg(timeoutSeconds);
    discard(reply);
    if (page.status == 0)
        return IoOutcome<Page>::failure(reason);
    return IoOutcome<Page>::success(page);
}

void HTTPSocket::Get(const QString &address, const QString &file)
{
    release();
    address_ = address;
    fileName_ = file;
    reason_.clear();
    received_ = 0;
    const QUrl url(address);
    int refusal = 0;
    QString reason;
    if (!isWebAddress(url)) {
        refusal = UnsupportedAddress;
        reason = notWebAddress();
    } else {
        file_ = std::make_unique<OutputFile>(file, OutputFile::IfTargetExists::Replace);
        if (const IoOutcome<> opened = file_->open(); !opened) {
            refusal = FileError;
            reason = opened.reason();
        }
    }
    if (refusal != 0) {
        // Reported from the event loop, as every other outcome of a download is.
        const quint64 attempt = attempt_;
        QTimer::singleShot(0, this, [this, attempt, refusal, reason] {
            if (attempt == attempt_)
                fail(refusal, reason);
        });
        return;
    }
    QNetworkRequest request(url);
    // The archive's own bytes, as the server stores them.
    request.setRawHeader("Accept-Encoding", "identity");
    download_ = manager_->get(request);
    connect(download_, &QNetworkReply::readyRead, this, &HTTPSocket::readBody);
    connect(download_, &QNetworkReply::finished, this, &HTTPSocket::finishDownload);
    // Anything from the server, a redirect or the head of the answer, shows it is alive.
    connect(download_, &QNetworkReply::redirected, stall_, qOverload<>(&QTimer::start));
    connect(download_, &QNetworkReply::metaDataChanged, stall_, qOverload<>(&QTimer::start));
    stall_->start(stallLimitMs);
}

void HTTPSocket::Close()
{
    release();
}

void HTTPSocket::readBody()
{
    if (!download_)
        return;
    stall_->start();
    const QByteArray data = download_->readAll();
    // The body of an error answer is no part of the file; finishDownload reports the status.
    if (!isSuccess(statusOf(download_)))
        return;
    if (data.isEmpty())
        return;
    if (const IoOutcome<> written = file_->write(data.constData(), data.size()); !written) {
        fail(FileError, written.reason());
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
        fail(status != 0 && !isSuccess(status) ? status : int(download_->error()),
             download_->errorString());
        return;
    }
    if (!isSuccess(status)) {
        fail(status, QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    const QVariant length = download_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && received_ != length.toLongLong()) {
        fail(QNetworkReply::RemoteHostClosedError,
             QStringLiteral("%1 of %2 bytes arrived").arg(received_).arg(length.toLongLong()));
        return;
    }
    if (const IoOutcome<> committed = file_->commit(); !committed) {
        fail(FileError, committed.reason());
        return;
    }
    const Headers headers = download_->rawHeaderPairs();
    release();
    emit DownloadComplete(address_, status, headers, fileName_);
}

void HTTPSocket::fail(int code, const QString &reason)
{
    release();
    reason_ = reason;
    emit Error(code);
}

void HTTPSocket::release()
{
    ++attempt_;
    stall_->stop();
    if (download_) {
        QNetworkReply *reply = download_;
        download_ = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        disconnect(reply, nullptr, stall_, nullptr);
        discard(reply);
    }
    // Never committed: the output goes, the chosen path stays untouched.
    file_.reset();
}
