#include "shell/cAutoUpdate.h"

#include "shell/Logging.h"
#include "shell/MessageBoxes.h"
#include "shell/TextRoutines.h"
#include "shell/TextRule.h"
#include "shell/mProgramInfo.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Folders.h"
#include "shell/wAutoUpdate.h"

#include <QLabel>
#include <QProgressBar>
#include <QStringList>

#include <climits>
#include <cmath>

namespace {

const QString programBaseAddress = QStringLiteral("https://www.kyvan.example.com/autoupdate/");
QString baseAddressOverride;

// The page fetch holds its caller (at start-up, the main window's opening) this long at most.
constexpr int pageTimeLimitSeconds = 5;

bool isNumber(const QString &part)
{
    if (part.isEmpty())
        return false;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Numbers of any length, compared without converting them.
int compareNumbers(QString a, QString b)
{
    while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The program's one text rule (exact, case-sensitive), as an ordering.
int compareTexts(const QString &a, const QString &b)
{
    const int order = TextRule::compare(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The update check's boxes; true when the action button was pressed.
bool showBox(const QString &headline, const QString &explanation, const QString &action,
             const QString &cancel, QWidget *within)
{
    DialogBackend::Message box;
    box.icon = DialogBackend::Icon::Stop;
    box.headline = headline;
    box.explanation = explanation;
    box.actionCaption = action;
    box.cancelCaption = cancel;
    box.within = within;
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
    } else if (fCompareVersions(UpdateVersion, mProgramInfo::GETpProgramVersion()) <= 0) {
        if (showIfNone)
            showBox(aboutPage + QStringLiteral("You Currently Have the Latest Version ..."),
                    QStringLiteral("Please Try Again at a Later Date ..."), QStringLiteral("Close"),
                    QString(), window);
    } else {
        UpdateURL = fParseKey(QStringLiteral("url"), page);
        UpdateName = fParseKey(QStringLiteral("name"), page);
        UpdateDescription = fParseKey(QStringLiteral("description"), page);
        // Modal for the whole program, not within the window.
        const bool download = showBox(QStringLiteral("Version Available:  ") + UpdateVersion,
                                      UpdateName + QStringLiteral("\nVersion: ") + UpdateVersion
                                          + QStringLiteral("\n\n") + UpdateDescription,
                                      QStringLiteral("Download Now"), QStringLiteral("Cancel"),
                                      nullptr);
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

int cAutoUpdate::fCompareVersions(const QString &a, const QString &b)
{
    const QStringList partsA = a.split(QLatin1Char('.'));
    const QStringList partsB = b.split(QLatin1Char('.'));
    const qsizetype count = qMax(partsA.size(), partsB.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QString partA = i < partsA.size() ? partsA.at(i) : QStringLiteral("0");
        const QString partB = i < partsB.size() ? partsB.at(i) : QStringLiteral("0");
        // Blanks and line ends around a number (a value spread over lines) do not make it text.
        const QString numberA = partA.trimmed();
        const QString numberB = partB.trimmed();
        const int order = isNumber(numberA) && isNumber(numberB) ? compareNumbers(numberA, numberB)
                                                                 : compareTexts(partA, partB);
        if (order != 0)
            return order;
    }
    return 0;
}

QString cAutoUpdate::fMegabytes(qint64 bytes)
{
    const double hundredths = std::round(double(bytes) / 1048576.0 * 100.0);
    QString text = QString::number(hundredths / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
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
    window->stProgress->setText(fMegabytes(received) + QStringLiteral("MB of ") + fMegabytes(total)
                                + QStringLiteral(" MB"));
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
