#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kyvtest {

// A fresh home folder for the whole test process: HOME and the XDG folders point
// into a temporary folder, so no test reads or writes the user's real files.
class TestHome
{
public:
    TestHome();
    QString path() const { return dir_.path(); }
    QString configFolder() const;
    QString desktopFolder() const;

private:
    QTemporaryDir dir_;
};

} // namespace kyvtest
