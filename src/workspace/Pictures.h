#pragma once

class QPixmap;

// The eight pictures and their masks, read from the resources folder on first use.
// Every caller gets the same picture object; nullptr when the file is missing or
// unreadable (looked for again at the next call).
namespace Pictures {

const QPixmap *Kyv();
const QPixmap *unlock();
const QPixmap *speaker();
const QPixmap *lock();
const QPixmap *openfile();
const QPixmap *support();
const QPixmap *help();
const QPixmap *printer();

const QPixmap *KyvMask();
const QPixmap *unlockMask();
const QPixmap *speakerMask();
const QPixmap *lockMask();
const QPixmap *openfileMask();
const QPixmap *supportMask();
const QPixmap *helpMask();
const QPixmap *printerMask();

} // namespace Pictures
