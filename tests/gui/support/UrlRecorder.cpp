/*
 * Holds the desktop URL handler for one scheme from construction until destruction.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>

namespace kyvtest {

UrlRecorder::UrlRecorder(const QString &scheme)
    : scheme_(scheme)
{
    QDesktopServices::setUrlHandler(scheme_, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler(scheme_);
}

} // namespace kyvtest
