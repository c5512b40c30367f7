/*
 * Builds what a local server gives the update check: the path it asks for, a page body with
 * version, url, name and description elements, and a version just past the program's own.
 */
#include "UpdatePages.h"

#include "shell/mProgramInfo.h"

namespace kyvtest {

QString updatePagePath()
{
    return QStringLiteral("/autoupdate/KyvDecrypt_osx.html");
}

QByteArray updatePage(const QString &version, const QString &url, const QString &name,
                      const QString &description)
{
    return QStringLiteral("<html><body>\n<version>%1</version>\n<url>%2</url>\n"
                          "<name>%3</name>\n<description>%4</description>\n</body></html>\n")
        .arg(version, url, name, description)
        .toUtf8();
}

QString newerVersion()
{
    // Only the last number moves: a program at 3.2.5 would give 3.2.6.
    return QStringLiteral("%1.%2.%3")
        .arg(mProgramInfo::majorVersion())
        .arg(mProgramInfo::minorVersion())
        .arg(mProgramInfo::bugVersion() + 1);
}

} // namespace kyvtest
