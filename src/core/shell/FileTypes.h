#pragma once

#include <QList>
#include <QString>

// A file type the program declares: its name, extensions (";"-separated) and Mac codes.
struct FileType
{
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
};

namespace FileTypes {

// Creates the three types, plain text, any file and encrypted file, in that order.
void Initialize();
// The any-file type; the same object on every call.
const FileType &Any();
// The types as registered, in registration order.
QList<const FileType *> registered();

} // namespace FileTypes
