#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <exception>

class DocumentChannel;
class QWidget;

// The application object: start-up, the open-document request and the catch-all
// for exceptions that nothing else handled.
class KyvDecrypt : public QApplication
{
    Q_OBJECT

public:
    KyvDecrypt(int &argc, char **argv);
    ~KyvDecrypt() override;

    // The file most recently handed over by the desktop; empty while none was.
    QString pOpenedFile;
    // How many files the desktop has handed over so far: one that came while another was
    // decrypted waits for its turn.
    quint64 documentsOpened() const { return documentsOpened_; }

    // Shows, raises and activates the window, also when it was minimised.
    static void showInFront(QWidget *window);

    // Start-up steps, the default window, the documents named at launch, then the event loop.
    // A launch while the program runs gives it the documents, or brings it to the front
    // when there are none, and ends.
    int run(const QStringList &documents);
    // After the application object is gone: a termination signal that ended run() ends
    // the process by itself (TerminationSignals); returns when none came.
    static void endBySignal();

    void Event_Open();
    void Event_OpenDocument(const QString &item);
    // Shows the "Error: 1999" box; always reports the exception as not handled.
    bool Event_UnhandledException(const std::exception &exception);

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool event(QEvent *event) override;

private:
    void sStartup();
    DocumentChannel *documentChannel(const QString &channelName);
    void bringToFront();

    quint64 documentsOpened_ = 0;
};

// The running application object; nullptr when there is none of this class.
KyvDecrypt *App();
// The same, raising NilObjectException when there is none.
KyvDecrypt &requireApp();
