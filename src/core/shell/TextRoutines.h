#pragma once

#include <QString>
#include <QtGlobal>

namespace mCodebaseStd {

// The text between the first "<name>" and the first "</name>" of the line.
// A missing opening tag counts from position 0; a negative length gives the empty text.
QString fParseXMLTypeFile(const QString &line, const QString &name);

// The system's long date, two blanks, the system's long time.
QString fGetDateFromComputer();

// The text cut to n characters, or the fill text appended once per missing character.
QString fFixStringLength(const QString &text, qint32 n, const QString &fill);

} // namespace mCodebaseStd
