#pragma once

#include <QByteArray>
#include <QString>

namespace kyvtest {

// Where the update check looks for its page below the base address.
QString updatePagePath();

// An update page with the four elements, one per line.
QByteArray updatePage(const QString &version, const QString &url,
                      const QString &name = QStringLiteral("KyvDecrypt Next"),
                      const QString &description = QStringLiteral("Better."));

// The program's version with its last number raised by one.
QString newerVersion();

} // namespace kyvtest
