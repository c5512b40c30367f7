#pragma once

#include "shell/platform/HTTPSocket.h"

#include <QString>

class QWidget;
class wAutoUpdate;

// One update check: fetches the update page, offers a newer version and downloads
// it. A fresh instance serves each check; once a download starts, the download
// window holds the instance until the window goes.
class cAutoUpdate : public HTTPSocket
{
    Q_OBJECT

public:
    cAutoUpdate();

    void Event_ReceiveProgress(qint64 received, qint64 total, const QByteArray &newData);
    void Event_DownloadComplete(const QString &address, int status,
                                const HTTPSocket::Headers &headers, const QString &file);
    void Event_Error(int code);

    // The whole check; the unavailable and latest boxes are shown within window.
    // showIfNone false: only an offered newer version is shown.
    void sCheckVersion(QWidget *window, const QString &pageName, bool showIfNone);

    // The update server's address up to the page name.
    static QString fBaseAddress();
    // Points the checks at another server (tests use a local one); empty restores
    // the program's own.
    static void sSetBaseAddress(const QString &address);

protected:
    // Starts the download into file, shown in the download window. The window the check ran
    // within is handed on but not used: the download window stands on its own.
    void sUpdate(const QString &file, QWidget *window);
    static QString fParseKey(const QString &key, const QString &page);

    QString UpdateVersion;
    QString UpdateURL;
    QString UpdateName;
    QString UpdateDescription;
    // The file chosen in the save dialog; empty when none was chosen.
    QString SaveItem;

private:
    // The download window that holds this socket, if any.
    wAutoUpdate *holder() const;
};
