/*
 * Finds the user's desktop folder and creates it if needed. Returns it as an absolute path, and
 * throws NilObjectException when none exists or can be made.
 */
#include "shell/platform/Folders.h"

#include "shell/Exceptions.h"

#include <QDir>
#include <QStandardPaths>

namespace Folders {

QString desktop()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw NilObjectException("no desktop folder");
    return QDir(folder).absolutePath();
}

} // namespace Folders
