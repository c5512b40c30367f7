/*
 * Keeps ten window geometry numbers in one array indexed by a field enum: five for the main
 * window, then five for the help window. Loading reads one line per field in enum order and parses
 * its number. Saving stores the named window's group, then writes all ten lines back in that
 * order, so the enum, the name table and the file layout must stay aligned.
 */
#include "shell/mScreenSettings.h"

#include "shell/NumberText.h"
#include "shell/SettingsFile.h"
#include "shell/TextRoutines.h"
#include "shell/TextRule.h"
#include "shell/mCodeBaseGlv.h"

#include <QStringList>

namespace mScreenSettings {
namespace {

// In file order: the main window's group, then the help window's.
enum Field {
    // Each group's five fields must stay consecutive and in this order, since storeGroup writes
    // them by offset from the first.
    pWinHeight,
    pWinWidth,
    pWinLeft,
    pWinTop,
    pWinTransp,
    hWinHeight,
    hWinWidth,
    hWinLeft,
    hWinTop,
    hWinTransp,
    fieldCount
};

// Indexed by Field: the n-th name is the element tag of the n-th file line.
const char *const fieldNames[fieldCount] = {"pWinHeight", "pWinWidth",  "pWinLeft",  "pWinTop",
                                            "pWinTransp", "hWinHeight", "hWinWidth", "hWinLeft",
                                            "hWinTop",    "hWinTransp"};

qint32 values[fieldCount] = {};

QString fieldName(int field)
{
    return QString::fromLatin1(fieldNames[field]);
}

// Writes height, width, left, top and transparency at first through first + 4; with hWinHeight
// that is indices 5 to 9.
void storeGroup(Field first, qint32 height, qint32 width, qint32 left, qint32 top,
                qint32 transparency)
{
    values[first] = height;
    values[first + 1] = width;
    values[first + 2] = left;
    values[first + 3] = top;
    values[first + 4] = transparency;
}

} // namespace

void sLoadPrefs()
{
    const QString path = mCodeBaseGlv::GETpScreenSettingsFileName();
    SettingsFile::LineReader file;
    if (const IoOutcome<> opened = file.open(path); !opened) {
        SettingsFile::logUnread(path, opened);
        return;
    }
    // Line n is searched only for the n-th element; a read error keeps what was read so far.
    for (int field = 0; field < fieldCount; ++field) {
        const QString value = mCodebaseStd::fParseXMLTypeFile(file.readLine(), fieldName(field));
        // The element text goes through NumberText::Val and then to a 32-bit integer; what those
        // give for empty or non-numeric text is what gets stored.
        values[field] = NumberText::toInt32(NumberText::Val(value));
    }
}

void sSavePrefs(const QString &windowName, qint32 height, qint32 width, qint32 left, qint32 top,
                qint32 transparency)
{
    // Names are matched with TextRule::equals; a name that is neither stores nothing, yet the file
    // is still rewritten from the current values.
    if (TextRule::equals(windowName, QStringLiteral("wMain")))
        storeGroup(pWinHeight, height, width, left, top, transparency);
    if (TextRule::equals(windowName, QStringLiteral("wHelp")))
        storeGroup(hWinHeight, height, width, left, top, transparency);

    QStringList lines;
    for (int field = 0; field < fieldCount; ++field)
        lines.append(SettingsFile::elementLine(fieldName(field), QString::number(values[field])));
    SettingsFile::writeLines(mCodeBaseGlv::GETpScreenSettingsFileName(), lines);
}

qint32 GETpWinHeight()
{
    return values[pWinHeight];
}
qint32 GETpWinWidth()
{
    return values[pWinWidth];
}
qint32 GETpWinLeft()
{
    return values[pWinLeft];
}
qint32 GETpWinTop()
{
    return values[pWinTop];
}
qint32 GETpWinTransp()
{
    return values[pWinTransp];
}
void SETpWinTransp(qint32 value)
{
    values[pWinTransp] = value;
}

qint32 GEThWinHeight()
{
    return values[hWinHeight];
}
qint32 GEThWinWidth()
{
    return values[hWinWidth];
}
qint32 GEThWinLeft()
{
    return values[hWinLeft];
}
qint32 GEThWinTop()
{
    return values[hWinTop];
}
qint32 GEThWinTransp()
{
    return values[hWinTransp];
}
void SEThWinTransp(qint32 value)
{
    values[hWinTransp] = value;
}

void resetAll()
{
    for (qint32 &value : values)
        value = 0;
}

} // namespace mScreenSettings
