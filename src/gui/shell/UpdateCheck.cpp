#include "shell/UpdateCheck.h"

#include "shell/cAutoUpdate.h"

#include <memory>

namespace mCodebaseStd {

void sCheckForUpdates(bool showIfNone, QWidget *window)
{
    auto updater = std::make_unique<cAutoUpdate>();
    updater->sCheckVersion(window, QStringLiteral("KyvDecrypt_osx"), showIfNone);
    // A started download belongs to the download window from now on.
    if (updater->parent())
        (void)updater.release();
}

} // namespace mCodebaseStd
