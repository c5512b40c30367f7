/*
 * Tests speech requests. sSpeakText_IfSet speaks only when the speech switch saved in the general
 * settings is exactly "TRUE", while sSpeakText always speaks. Each request that speaks stores its
 * text in the shared mCodeBaseGlv speech text and starts a thread, which RecordingSpeech counts,
 * can hold back, and records. Settings go to a file in a temporary folder, and cleanup releases
 * and waits for every thread so none outlives its test.
 */
#include "RecordingSpeech.h"
#include "TestMain.h"

#include "shell/Speech.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/platform/SpeechOutput.h"
#include "shell/platform/SystemSpeech.h"

#include <QThread>

using namespace mCodebaseStd;

class TestSpeech : public QObject
{
    Q_OBJECT

private:
    kyvtest::RecordingSpeech spoken_;
    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        // Points the settings file into the temporary folder before any test saves preferences.
        mCodeBaseGlv::SETpGeneralSettingsFileName(folder_.filePath(QStringLiteral("general.ini")));
    }

    void init()
    {
        spoken_.clear();
        mCodeBaseGlv::SETpSpeechText(QString());
    }

    void cleanup()
    {
        spoken_.holdThreads(false);
        // Polls until no speech thread is left, so a held thread from a failed test cannot speak
        // into the next one.
        QTRY_COMPARE(spoken_.threadsRunning(), 0);
    }

    void switchGatesOnlyTheConfirmations_data()
    {
        QTest::addColumn<QString>("useSpeech");
        QTest::addColumn<bool>("spoken");
        QTest::newRow("TRUE") << QStringLiteral("TRUE") << true;
        QTest::newRow("FALSE") << QStringLiteral("FALSE") << false;
        // The switch is matched exactly: a different case or a trailing blank turns speech off.
        QTest::newRow("lower case") << QStringLiteral("true") << false;
        QTest::newRow("trailing blank") << QStringLiteral("TRUE ") << false;
        QTest::newRow("empty, before the load") << QString() << false;
    }

    void switchGatesOnlyTheConfirmations()
    {
        QFETCH(QString, useSpeech);
        QFETCH(bool, spoken);
        mGeneralSettings::sSavePrefs(QStringLiteral("TRUE"), useSpeech);
        // Set beforehand so that a gated call can be seen leaving the shared text untouched.
        mCodeBaseGlv::SETpSpeechText(QStringLiteral("earlier"));

        sSpeakText_IfSet(QStringLiteral("Decrypshun Complete"));
        QCOMPARE(spoken_.threadsMade(), spoken ? 1 : 0);
        QCOMPARE(mCodeBaseGlv::GETpSpeechText(),
                 spoken ? QStringLiteral("Decrypshun Complete") : QStringLiteral("earlier"));
        QCOMPARE(spoken_.settled(),
                 spoken ? QStringList{QStringLiteral("Decrypshun Complete")} : QStringList());

        // The Speak commands speak whatever the switch holds.
        sSpeakText(QStringLiteral("the clear text"));
        // With the switch on, two threads exist in all. With it off, only the Speak command's one
        // exists.
        QCOMPARE(spoken_.threadsMade(), spoken ? 2 : 1);
        const QStringList all = spoken_.settled();
        QCOMPARE(all.size(), spoken ? 2 : 1);
        QCOMPARE(all.last(), QStringLiteral("the clear text"));
    }

    void threadsReadTheSharedTextWhenTheyRun()
    {
        // Held threads read the shared text only when released, so both speak "second", the last
        // value written.
        spoken_.holdThreads(true);
        sSpeakText(QStringLiteral("first"));
        sSpeakText(QStringLiteral("second"));
        // Both requests have returned while neither thread has spoken.
        QCOMPARE(spoken_.threadsMade(), 2);
        QCOMPARE(spoken_.threadsRunning(), 2);
        QCOMPARE(mCodeBaseGlv::GETpSpeechText(), QStringLiteral("second"));
        spoken_.holdThreads(false);
        QCOMPARE(spoken_.settled(),
                 (QStringList{QStringLiteral("second"), QStringLiteral("second")}));
    }

    void eachRequestSpeaksItsTextOnceUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("short") << QStringLiteral("Encrypshun Complete");
        QString help;
        // The text is grown past 200000 characters with curly quotes, a four-byte UTF-8 character
        // and CRLF endings, to check that length, non-ASCII text and line breaks all arrive
        // unchanged.
        for (int i = 0; help.size() < 200000; ++i)
            help +=
                QString::fromUtf8(
                    "Line %1 of the help text, \xe2\x80\x9cquoted\xe2\x80\x9d \xf0\x9f\x94\x90\r\n")
                    .arg(i);
        QTest::newRow("long") << help;
    }

    void eachRequestSpeaksItsTextOnceUnchanged()
    {
        QFETCH(QString, text);
        sSpeakText(text);
        const QStringList spoken = spoken_.settled();
        QCOMPARE(spoken.size(), 1);
        QVERIFY(spoken.first() == text);
        // One interrupt flag is recorded, and it is false: a request does not cut off speech
        // already under way.
        QCOMPARE(spoken_.interrupts, QList<bool>{false});
        // The output is delivered on the interface thread, not on the worker thread that made the
        // request.
        QVERIFY(spoken_.onInterfaceThread);
    }

    // The real synthesizer under test conditions (no speech daemon, no audio
    // device, maybe no engine at all): every text is finished or dropped, and
    // nothing is reported.
    void systemSpeechNeverHangsOrFails()
    {
        SystemSpeech speech;
        speech.speak(QStringLiteral("one"), false);
        speech.speak(QStringLiteral("two"), false);
        speech.speak(QString(), false);
        speech.speak(QStringLiteral("   "), false);
        // Allows up to 30 seconds for the queue to drain, including the empty and blank texts.
        QTRY_COMPARE_WITH_TIMEOUT(speech.pending(), 0, 30000);
        speech.speak(QStringLiteral("three"), false);
        QTRY_COMPARE_WITH_TIMEOUT(speech.pending(), 0, 30000);
        // Nothing was reported to the user through a dialog.
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }
};

KYV_TEST_MAIN(TestSpeech)
#include "tst_speech.moc"
