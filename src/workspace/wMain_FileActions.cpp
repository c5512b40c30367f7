#include "workspace/wMain.h"

void wMain::sEncryptBinaryFile(const QString &, const QString &, qint32) {}

void wMain::sDecryptBinaryFile() {}

void wMain::sEncryptBatch() {}
