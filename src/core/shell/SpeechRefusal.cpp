/*
 * Only platform code "L", matched case-sensitively, gets the refusal text; every other code gets
 * empty text.
 */
#include "shell/SpeechRefusal.h"

#include "shell/TextRule.h"

namespace SpeechRefusal {

QString refusalOn(const QString &platform)
{
    if (TextRule::equals(platform, QStringLiteral("L")))
        return QStringLiteral("Sorry: Speech is Not Supported on Linux ...");
    return QString();
}

} // namespace SpeechRefusal
