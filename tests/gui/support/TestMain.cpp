/*
 * One scripted-dialogs object per process, made on first call.
 */
#include "TestMain.h"

namespace kyvtest {

ScriptedDialogs &dialogs()
{
    static ScriptedDialogs scripted;
    return scripted;
}

} // namespace kyvtest
