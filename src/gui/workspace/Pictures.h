#pragma once

#include <QString>

class QPixmap;

// The eight pictures and their masks, read from the resources folder on first use.
// Every caller gets the same picture object; nullptr when the file is missing or
// unreadable (looked for again at the next call).
//
// Mask convention: a mask is a grey picture whose shade is the icon's opacity:
// black shows the picture, white makes it transparent, greys blend. The mask is
// what makes an icon's background transparent; a picture whose mask file is
// missing shows as its file holds it.
//
// The files are drawn at twice their display size for high-density screens:
// every picture comes back with a device pixel ratio of 2.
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

// The largest picture file read. The shipped pictures are at most a few dozen KiB; a
// picture drawn again at a higher density stays well within this, while a file that
// never ends (a device, a file growing meanwhile) is not read into memory.
constexpr qint64 fileLimit = 1024 * 1024;

// The folder the pictures are read from, found from where the executable lies, so that
// any prefix works: the installed data folder (share/kyvdecrypt/resources beside the
// executable's bin/), else the build tree's resources/ beside the executable; empty when
// neither exists, which the first picture asked for logs once with the places tried.
QString resourcesFolder();
// Reads the pictures from another folder from now on (tests); empty restores the search.
void setResourcesFolder(const QString &folder);
// Back to the start state (tests): the search restored and every picture read so far
// forgotten, so the next call reads its file again and logs a missing folder again.
// Pointers handed out before are gone.
void reset();

} // namespace Pictures
