#include "workspace/wMain.h"

void wMain::sOpenFile() {}

// Saving has no behaviour of its own: the command returns at once.
void wMain::sSaveFile() {}

void wMain::sPrint() {}

void wMain::sSpeak() {}

void wMain::sHelp() {}

void wMain::sEmail() {}

void wMain::sClipboard() {}
