// The help window's topic list and the texts it shows.
#include "info/wHelp.h"

#include "info/HelpTopics.h"
#include "shell/TextRule.h"

#include <QComboBox>
#include <QPlainTextEdit>

void wHelp::sPopulateMenu()
{
    popupHELP->addItems(HelpTopics::names());
    // No row chosen yet, so choosing any one of them shows its topic.
    popupHELP->setCurrentIndex(-1);
}

void wHelp::popupHELP_Change()
{
    const QString chosen = popupHELP->currentText();
    if (TextRule::equals(chosen, HelpTopics::quickStart().name))
        hQuickStart();
    else if (TextRule::equals(chosen, HelpTopics::overview().name))
        hOverview();
    else if (TextRule::equals(chosen, HelpTopics::decrypting().name))
        hDecrypting();
    else if (TextRule::equals(chosen, HelpTopics::decryptingFile().name))
        hDecryptingFile();
}

void wHelp::hQuickStart()
{
    edtHelpText->setPlainText(HelpTopics::text(HelpTopics::quickStart()));
}

void wHelp::hOverview()
{
    edtHelpText->setPlainText(HelpTopics::text(HelpTopics::overview()));
}

void wHelp::hDecrypting()
{
    edtHelpText->setPlainText(HelpTopics::text(HelpTopics::decrypting()));
}

void wHelp::hDecryptingFile()
{
    edtHelpText->setPlainText(HelpTopics::text(HelpTopics::decryptingFile()));
}
