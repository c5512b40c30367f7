/*
 * Every picture and mask getter returns nullptr, so each caller, such as a toolbar button given
 * Pictures::openfile(), receives no picture and must cope with a null pointer.
 */
#include "workspace/Pictures.h"

#include <QPixmap>

// Placeholder until the pictures are drawn.
namespace Pictures {

const QPixmap *Kyv() { return nullptr; }
const QPixmap *unlock() { return nullptr; }
const QPixmap *speaker() { return nullptr; }
const QPixmap *lock() { return nullptr; }
const QPixmap *openfile() { return nullptr; }
const QPixmap *support() { return nullptr; }
const QPixmap *help() { return nullptr; }
const QPixmap *printer() { return nullptr; }
// The mask getters, one for each picture, return nullptr in the same way.
const QPixmap *KyvMask() { return nullptr; }
const QPixmap *unlockMask() { return nullptr; }
const QPixmap *speakerMask() { return nullptr; }
const QPixmap *lockMask() { return nullptr; }
const QPixmap *openfileMask() { return nullptr; }
const QPixmap *supportMask() { return nullptr; }
const QPixmap *helpMask() { return nullptr; }
const QPixmap *printerMask() { return nullptr; }

} // namespace Pictures
