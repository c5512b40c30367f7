/*
 * Reruns the current test case in a child copy of the test program, so that a hang or runaway
 * memory fails only that case. The child is marked by an environment variable, and in the child
 * the function returns true so the case body goes on there. The parent waits for the child and
 * reports its merged output on failure. It then returns false so that the caller skips the body.
 */
#include "CaseInChild.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace kyvtest {
namespace {
const char *const childMark = "KYV_CASE_IN_CHILD";
}

bool continueInChild(int limitMs, const char *file, int line)
{
    // In the child, the case continues. Without this check, each child would start another child.
    if (qEnvironmentVariableIsSet(childMark))
        return true;
    QString testCase = QString::fromLatin1(QTest::currentTestFunction());
    // QTest takes the argument "function:tag" to run one data row. Without a tag, the child runs
    // every row of the function.
    if (const char *tag = QTest::currentDataTag())
        testCase += QLatin1Char(':') + QString::fromUtf8(tag);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {testCase});
    if (!child.waitForStarted(limitMs)) {
        QTest::qFail("the child process did not start", file, line);
        return false;
    }
    if (!child.waitForFinished(limitMs)) {
        child.kill();
        // After the kill, the process is awaited without a limit, so its output is complete before
        // it is read.
        child.waitForFinished(-1);
        const QByteArray message = "the case did not end within "
                                   + QByteArray::number(limitMs / 1000) + " s:\n" + child.readAll();
        QTest::qFail(message.constData(), file, line);
        return false;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        const QByteArray message = "the case failed in its child process:\n" + child.readAll();
        QTest::qFail(message.constData(), file, line);
    }
    // The result is false even when the child passed: the parent must not run the case itself.
    return false;
}

} // namespace kyvtest
