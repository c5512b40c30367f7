/*
 * Points HOME and the XDG variables into a fresh temporary folder. CoreTestMain builds it before
 * the application object exists, and it lives as long as main does.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>

namespace kyvtest {

TestHome::TestHome()
{
    const QString home = dir_.path();
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // Only the runtime folder is created here, with owner-only rights, which the XDG rules require
    // of a runtime folder.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

QString TestHome::configFolder() const
{
    return dir_.path() + QStringLiteral("/.config");
}

QString TestHome::desktopFolder() const
{
    return dir_.path() + QStringLiteral("/Desktop");
}

} // namespace kyvtest
