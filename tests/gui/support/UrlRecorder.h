#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace kyvtest {

// Takes the place of the system's handler for one URL scheme while it lives and
// keeps every URL the program hands over.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    explicit UrlRecorder(const QString &scheme);
    ~UrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }

private:
    QString scheme_;
};

} // namespace kyvtest
