#pragma once

#include "shell/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class OutputFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// A small HTTP client: a synchronous page fetch bounded in time and size, and an
// asynchronous download into a file that reports through signals and gives up on a
// server gone silent. Only http and https addresses are fetched.
class HTTPSocket : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Error codes besides the HTTP statuses (outside 200-299) and the values of
    // QNetworkReply::NetworkError.
    static constexpr int FileError = -1;           // the file could not be written
    static constexpr int UnsupportedAddress = 301; // QNetworkReply::ProtocolUnknownError

    // The page fetch reads no more than this; no update page comes near it.
    static constexpr qint64 PageByteLimit = 1024 * 1024;
    // A download that receives nothing for this long is given up with
    // QNetworkReply::TimeoutError; one that still moves, however slowly, goes on.
    static constexpr int StallLimitMs = 30000;
    // Tests: a shorter stretch without data; StallLimitMs restores the program's own.
    static void setStallLimit(int milliseconds);

    explicit HTTPSocket(QObject *parent = nullptr);
    ~HTTPSocket() override;

    // An answer to a page fetch: its HTTP status and as much of its body as arrived.
    struct Page
    {
        int status = 0;
        QString text;
    };
    // Waits until the answer has arrived, PageByteLimit bytes of it have, or
    // timeoutSeconds have run out, in a loop that handles no user input. Gives
    // whatever answer arrived up to that bound, whatever its status; a failure when
    // none did (not a web address, no connection, no answer in time).
    IoOutcome<Page> Get(const QString &address, int timeoutSeconds);

    // Starts downloading into file and returns at once. The body goes to a
    // file beside it that gets its name only after a complete answer with a 2xx
    // status and every byte of it on the disk; DownloadComplete then follows. Any
    // failure, a stall included, ends in Error and leaves nothing at file.
    void Get(const QString &address, const QString &file);

    // Stops a download in progress; no signal follows and nothing is left at its file.
    void Close();

    // Why the last download failed, in the system's or the network's words.
    QString errorString() const { return reason_; }

signals:
    // total is 0 while the server has not said how long the body is.
    void ReceiveProgress(qint64 received, qint64 total, const QByteArray &newData);
    void DownloadComplete(const QString &address, int status, const HTTPSocket::Headers &headers,
                          const QString &file);
    void Error(int code);

private:
    void readBody();
    void finishDownload();
    void fail(int code, const QString &reason);
    void release();

    QNetworkAccessManager *manager_;
    QTimer *stall_;
    QNetworkReply *download_ = nullptr;
    std::unique_ptr<OutputFile> file_;
    QString fileName_;
    QString address_;
    QString reason_;
    qint64 received_ = 0;
    // Counts starts and stops, so that a refusal reported later belongs to its own start.
    quint64 attempt_ = 0;
};
