#include "shell/cAutoUpdate.h"

#include "shell/Logging.h"
#include "shell/MessageBoxes.h"
#include "shell/TextRoutines.h"
#include "shell/UpdateRules.h"
#include "shell/mProgramInfo.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Folders.h"
#include "shell/wAutoUpdate.h"

#include <QLabel>
#include <QProgressBar>

#include <climits>

namespace {

const QString programBaseAddress = QStringLiteral("https://www.kyvan.example.com/autoupdate/");
QString baseAddressOverride;

// The page fetch holds its caller (at start-up, the main window's opening) this long at most.
constexpr int pageTimeLimitSeconds = 5;

// The update check's boxes; true when the action button was pressed.
bool showBox(const QString &headline, const QString &explanation, const QString &action,
             const QString &cancel, QWidget *within, bool explanationAsWritten = false)
{
    DialogBackend::Message box;
    box.icon = DialogBackend::Icon::Stop;
    box.headline = headline;
    box.explanation = explanation;
    box.actionCaption = action;
    box.cancelCaption = cancel;
    box.within = within;
    box.explanationAsWritten = explanationAsWritten;
    return mCodebaseStd::fShowMessageBox(box);
}

} // namespace

cAutoUpdate::cAutoUpdate()
{
    connect(this, &HTTPSocket::ReceiveProgress, this, &cAutoUpdate::Event_ReceiveProgress);
    connect(this, &HTTPSocket::DownloadComplete, this, &cAutoUpdate::Event_DownloadComplete);
    connect(this, &HTTPSocket::Error, this, &cAutoUpdate::Event_Error);
}

QString cAutoUpdate::fBaseAddress()
{
    return baseAddressOverride.isEmpty() ? programBaseAddress : baseAddressOverride;
}

void cAutoUpdate::sSetBaseAddress(const QString &address)
{
    baseAddressOverride = address;
}

void cAutoUpdate::sCheckVersion(QWidget *window, const QString &pageName, bool showIfNone)
{
    HTTPSocket pageSocket;
    const QString address = fBaseAddress() + pageName + QStringLiteral(".html");
    const IoOutcome<HTTPSocket::Page> fetched = pageSocket.Get(address, pageTimeLimitSeconds);
    // An error answer's body counts like any page; the log tells why none was offered.
    if (!fetched)
        qCWarning(lcKyvDecrypt).noquote()
            << "Update page" << address << "not fetched:" << fetched.reason();
    else if (fetched.value().status < 200 || fetched.value().status > 299)
        qCWarning(lcKyvDecrypt).noquote()
            << "Update page" << address << "answered with HTTP status" << fetched.value().status;
    const QString page = fetched.valueOr(HTTPSocket::Page()).text;
    const QString aboutPage = QStringLiteral("Version Download for ") + pageName.toUpper()
                              + QLatin1Char('\n');

    UpdateVersion = fParseKey(QStringLiteral("version"), page);
    if (UpdateVersion.isEmpty()) {
        if (showIfNone)
            showBox(aboutPage + QStringLiteral("Currently Unavailable ..."),
                    QStringLiteral("Please Try Again Later ..."), QStringLiteral("Close"),
                    QString(), window);
    } else if (UpdateRules::fCompareVersions(UpdateVersion, mProgramInfo::GETpProgramVersion())
               <= 0) {
        if (showIfNone)
            showBox(aboutPage + QStringLiteral("You Currently Have the Latest Version ..."),
                    QStringLiteral("Please Try Again at a Later Date ..."), QStringLiteral("Close"),
                    QString(), window);
    } else {
        UpdateURL = fParseKey(QStringLiteral("url"), page);
        UpdateName = fParseKey(QStringLiteral("name"), page);
        UpdateDescription = fParseKey(QStringLiteral("description"), page);
        // Modal for the whole program, not within the window. The page's words are shown
        // as the page has them.
        const bool download = showBox(QStringLiteral("Version Available:  ") + UpdateVersion,
                                      UpdateName + QStringLiteral("\nVersion: ") + UpdateVersion
                                          + QStringLiteral("\n\n") + UpdateDescription,
                                      QStringLiteral("Download Now"), QStringLiteral("Cancel"),
                                      nullptr, true);
        if (download) {
            SaveItem = Dialogs::saveFileName(QStringLiteral("Select the Save Location"),
                                             Folders::desktop() + QLatin1Char('/') + pageName
                                                 + QStringLiteral(".zip"));
            if (!SaveItem.isEmpty())
                sUpdate(SaveItem, window);
        }
    }
    pageSocket.Close();
}

void cAutoUpdate::sUpdate(const QString &file, QWidget *)
{
    wAutoUpdate *window = wAutoUpdate::instance();
    window->Associate(this);
    window->stTitle->setText(UpdateName);
    Get(UpdateURL, file);
    // Type and creator codes ("Zip") exist only on the classic Mac file system;
    // the ".zip" name tells every other system what the file is.
}

QString cAutoUpdate::fParseKey(const QString &key, const QString &page)
{
    return mCodebaseStd::fParseXMLTypeFile(page, key);
}

wAutoUpdate *cAutoUpdate::holder() const
{
    return qobject_cast<wAutoUpdate *>(parent());
}

void cAutoUpdate::Event_ReceiveProgress(qint64 received, qint64 total, const QByteArray &)
{
    wAutoUpdate *window = holder();
    if (!window)
        return;
    // The bar counts in int: downloads beyond its range are shown in coarser steps.
    int shift = 0;
    while ((total >> shift) > INT_MAX || (received >> shift) > INT_MAX)
        ++shift;
    window->pbDownload->setMaximum(int(total >> shift));
    window->pbDownload->setValue(int(received >> shift));
    window->stProgress->setText(UpdateRules::fMegabytes(received) + QStringLiteral("MB of ")
                                + UpdateRules::fMegabytes(total) + QStringLiteral(" MB"));
}

void cAutoUpdate::Event_DownloadComplete(const QString &, int, const HTTPSocket::Headers &,
                                         const QString &)
{
    if (wAutoUpdate *window = holder())
        window->close();
}

void cAutoUpdate::Event_Error(int code)
{
    // The title line shows only the code; the log keeps the reason behind it.
    qCWarning(lcKyvDecrypt).noquote() << "Download of" << UpdateURL << "failed:" << errorString();
    if (wAutoUpdate *window = holder())
        window->stTitle->setText(QStringLiteral("Error: ") + QString::number(code));
}
