/*
 * Builds mail links to the maker and hands them, like any other link, to the desktop. The
 * address's local part is the program name, a dot, the platform code, a dash, the version and a
 * tail such as "-feedback".
 */
#include "shell/MailLinks.h"

#include "shell/Logging.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mProgramInfo.h"

#include <QDesktopServices>
#include <QUrl>

namespace mCodebaseStd {
namespace {

void openMakerMail(const QString &tail)
{
    const QString programName = mProgramInfo::GETpProgramName();
    const QString platform = mCodeBaseGlv::GETpPlatform();
    const QString version = mProgramInfo::GETpProgramVersion();
    const QString link = QStringLiteral("mailto:") + programName + QLatin1Char('.') + platform
                         + QLatin1Char('-') + version + tail + QLatin1Char('@')
                         + fMakerMailDomain();
    // The whole link is lowered, domain included. Example: program Abc, platform M, version 2.0
    // and tail -support give mailto:abc.m-2.0-support@ followed by the domain.
    sOpenLink(QUrl(link.toLower()));
}

} // namespace

void sOpenLink(const QUrl &link)
{
    if (!QDesktopServices::openUrl(link))
        qCWarning(lcKyvDecrypt).noquote() << "No program took the" << link.scheme() << "link";
}

QString fMakerMailDomain()
{
    return QStringLiteral("kyvan.example.com");
}

void sSendFeedback()
{
    openMakerMail(QStringLiteral("-feedback"));
}

void sEmailSupport()
{
    openMakerMail(QStringLiteral("-support"));
}

} // namespace mCodebaseStd
