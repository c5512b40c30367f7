/*
 * Accepts a secret by the length TextRule::len reports; otherwise callers show the fixed refusal
 * text.
 */
#include "workspace/SecretCheck.h"

#include "shell/TextRule.h"

namespace SecretCheck {

bool accepts(const QString &secret)
{
    return TextRule::len(secret) >= 4;
}

QString refusal()
{
    return QStringLiteral("Please Input a Shared Secret of 4-16 Characters before Proceeding ...");
}

} // namespace SecretCheck
