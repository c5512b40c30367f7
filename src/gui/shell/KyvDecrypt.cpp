/*
 * Runs the program as a Qt application. run() first settles with a copy already running through a
 * DocumentChannel, then runs the start-up steps, builds the main window, opens the documents named
 * at launch and enters the event loop. Documents reach Event_OpenDocument by three paths: the
 * launch list, the channel's queued signal and the desktop's FileOpen event. Event_OpenDocument
 * hides the main window, records the file in pOpenedFile and shows the decrypt window. notify()
 * turns any exception escaping an event's handling into the warning box of
 * Event_UnhandledException, and TerminationSignals decides whether the loop runs at all and which
 * status run() returns.
 */
#include "shell/KyvDecrypt.h"

#include "shell/Exceptions.h"
#include "shell/Logging.h"
#include "shell/MessageBoxes.h"
#include "shell/StartupSteps.h"
#include "shell/mGeneralSettings.h"
#include "shell/mProgramInfo.h"
#include "shell/mScreenSettings.h"
#include "shell/platform/DocumentChannel.h"
#include "shell/platform/TerminationSignals.h"
#include "workspace/Pictures.h"
#include "workspace/mMenu.h"
#include "workspace/wDecrypt.h"
#include "workspace/wMain.h"

#include <QFileOpenEvent>
#include <QIcon>
#include <QPixmap>

namespace {
const char *const supportAddress = "support@kyvan.example.com";
} // namespace

KyvDecrypt::KyvDecrypt(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(mProgramInfo::GETpProgramName());
    setApplicationVersion(mProgramInfo::GETpProgramVersion());
    // Needed because Event_OpenDocument hides the main window: otherwise closing the decrypt
    // window while the main window is hidden would quit the application.
    setQuitOnLastWindowClosed(false);
    // Builds the shared menu object here, before run() creates any window.
    mMenu::instance();
}

KyvDecrypt::~KyvDecrypt() = default;

void KyvDecrypt::showInFront(QWidget *window)
{
    // Showing, raising and activating leave a minimised window minimised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

int KyvDecrypt::run(const QStringList &documents)
{
    // Installed first, so a signal that arrives from here on is recorded and can decide run()'s
    // exit status below.
    TerminationSignals::install();
    const QString channelName = DocumentChannel::defaultName();
    // An empty name still goes to documentChannel; the warning only records that later launches
    // will not find this one.
    if (channelName.isEmpty())
        qCWarning(lcKyvDecrypt)
            << "No private folder for the hand-over socket: later launches start programs of their own";
    // A signal that came meanwhile still ends this launch by itself (main).
    if (documentChannel(channelName)->settle(documents) == DocumentChannel::Role::HandedOver)
        return TerminationSignals::exitStatus();
    // The task bar shows the logo, and the message-box badges are painted over it.
    if (const QPixmap *logo = Pictures::Kyv())
        setWindowIcon(QIcon(*logo));
    // The start-up steps run before the main window is first built, so the globals they fill are
    // set by then.
    Event_Open();
    wMain::instance();
    // Each launch document takes the same path as a later hand-over; with several, pOpenedFile
    // ends up as the last one and documentsOpened_ counts them all.
    for (const QString &document : documents)
        Event_OpenDocument(document);
    // A signal taken in a box's loop during start-up ends the program before its own loop.
    const int status = TerminationSignals::received() ? 0 : exec();
    // A signal during exec() also replaces the loop's own status: a loop that ends with 0 after a
    // signal still returns TerminationSignals::exitStatus().
    return TerminationSignals::received() ? TerminationSignals::exitStatus() : status;
}

void KyvDecrypt::endBySignal()
{
    TerminationSignals::endBySignal();
}

DocumentChannel *KyvDecrypt::documentChannel(const QString &channelName)
{
    // Parented to the application, so the channel lives as long as the application object.
    auto *channel = new DocumentChannel(channelName, this);
    // Queued: the document is opened from the event loop, not inside the socket's handler.
    connect(channel, &DocumentChannel::documentReceived, this, &KyvDecrypt::Event_OpenDocument,
            Qt::QueuedConnection);
    connect(channel, &DocumentChannel::launchedAgain, this, &KyvDecrypt::bringToFront,
            Qt::QueuedConnection);
    return channel;
}

// Answers a later launch that brought no documents.
void KyvDecrypt::bringToFront()
{
    // In document mode the prompt is the program's one window on screen.
    showInFront(pOpenedFile.isEmpty() ? static_cast<QWidget *>(wMain::instance())
                                      : wDecrypt::instance());
}

void KyvDecrypt::Event_Open()
{
    sStartup();
}

void KyvDecrypt::sStartup()
{
    // The five steps share one try, so the first one that throws skips the rest and start-up goes
    // on with only a box. Example: with no configuration folder, neither settings path is set and
    // no screen size or settings are loaded.
    try {
        mCodebaseStd::sSetFileNameConstants();
        mCodebaseStd::sSetMainScreenResolution();
        mCodebaseStd::sSetPlatformVariable();
        mScreenSettings::sLoadPrefs();
        mGeneralSettings::sLoadPrefs();
    } catch (const std::exception &exception) {
        // Logged before the box, because the box shows only a code and not the reason.
        qCWarning(lcKyvDecrypt) << "Start-up failed:" << exception.what();
        mCodebaseStd::sDisplayWarningMessage(
            QStringLiteral("Startup Exception: 1010\nPlease Contact:  ")
            + QString::fromLatin1(supportAddress) + QStringLiteral(" ..."));
    }
}

void KyvDecrypt::Event_OpenDocument(const QString &item)
{
    // An empty path changes nothing: no window is hidden and the count stays.
    if (item.isEmpty())
        return;
    wMain::instance()->hide();
    pOpenedFile = item;
    // Counted for each non-empty path, including a repeat of the same file, so documentsOpened()
    // grows by one per hand-over.
    ++documentsOpened_;
    showInFront(wDecrypt::instance());
}

bool KyvDecrypt::Event_UnhandledException(const std::exception &exception)
{
    qCWarning(lcKyvDecrypt) << "Unhandled exception:" << exception.what();
    mCodebaseStd::sDisplayWarningMessage(
        QStringLiteral("Error: 1999\nAn Unhandled Exception Occurred ...\n")
        + QString::fromUtf8(exception.what()).toUpper());
    // False tells notify() that the event went unhandled; the program keeps running once the box
    // is closed.
    return false;
}

bool KyvDecrypt::notify(QObject *receiver, QEvent *event)
{
    // Every exception thrown out of an event's handling stops here and does not unwind through
    // Qt's loop; a non-standard one is wrapped in RuntimeException so the box can still show a
    // message.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &exception) {
        return Event_UnhandledException(exception);
    } catch (...) {
        return Event_UnhandledException(RuntimeException("unknown exception"));
    }
}

bool KyvDecrypt::event(QEvent *event)
{
    // The desktop's request to open a file takes the same path as a handed-over document;
    // returning true marks the event as handled.
    if (event->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent *>(event)->file());
        return true;
    }
    return QApplication::event(event);
}

KyvDecrypt *App()
{
    // qobject_cast gives nullptr both when no application object exists and when it is of another
    // class.
    return qobject_cast<KyvDecrypt *>(QCoreApplication::instance());
}

KyvDecrypt &requireApp()
{
    KyvDecrypt *app = App();
    if (!app)
        throw NilObjectException("no application object");
    return *app;
}
