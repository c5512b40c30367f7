/*
 * Returns the program's fixed name texts and build text, and its version assembled from the
 * build's major, minor and patch macros.
 */
#include "shell/mProgramInfo.h"

namespace mProgramInfo {
namespace {
QString pProgramVersion;
}

QString GETpProgramName()
{
    return QStringLiteral("KyvDecrypt");
}
QString GETpProgramSubName()
{
    return QStringLiteral("Decryption Tool for KyvCipher");
}
QString GETpProgramBuild()
{
    return QStringLiteral("050609_0930");
}

int majorVersion()
{
    return KYV_VERSION_MAJOR;
}
int minorVersion()
{
    return KYV_VERSION_MINOR;
}
int bugVersion()
{
    return KYV_VERSION_PATCH;
}

QString GETpProgramVersion()
{
    // Overwrites the stored copy on every call: major 1, minor 12 and patch 0 give "1.12.0".
    pProgramVersion = QString::number(majorVersion()) + QLatin1Char('.')
                      + QString::number(minorVersion()) + QLatin1Char('.')
                      + QString::number(bugVersion());
    return pProgramVersion;
}

} // namespace mProgramInfo
