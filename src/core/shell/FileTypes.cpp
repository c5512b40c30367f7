/*
 * Keeps three file types in module-level owners built by Initialize, with a registry of plain
 * pointers to them in creation order. Any() throws NilObjectException until Initialize has run; a
 * second Initialize replaces the objects, so references taken before it point at destroyed ones.
 */
#include "shell/FileTypes.h"

#include "shell/Exceptions.h"

#include <memory>

namespace FileTypes {
namespace {

std::unique_ptr<FileType> pText;
std::unique_ptr<FileType> pAny;
std::unique_ptr<FileType> pkyvEnc;
QList<const FileType *> registry;

std::unique_ptr<FileType> makeType(const char *name, const char *extensions, const char *macType,
                                   const char *macCreator)
{
    auto type = std::make_unique<FileType>();
    type->Name = QString::fromLatin1(name);
    type->Extensions = QString::fromLatin1(extensions);
    type->MacType = QString::fromLatin1(macType);
    type->MacCreator = QString::fromLatin1(macCreator);
    return type;
}

const FileType &require(const std::unique_ptr<FileType> &type)
{
    if (!type)
        throw NilObjectException("file types not initialised");
    return *type;
}

} // namespace

void Initialize()
{
    // Cleared first so a repeated call leaves three entries, not six.
    registry.clear();
    pText = makeType(
        "text/plain",
        ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT",
        "????");
    registry.append(pText.get());
    pAny = makeType("special/any", "", "????", "????");
    registry.append(pAny.get());
    pkyvEnc = makeType("kyvEnc", ".kyvEnc", "kyvEnc", "_a02");
    registry.append(pkyvEnc.get());
}

const FileType &Any()
{
    return require(pAny);
}
QList<const FileType *> registered()
{
    return registry;
}

} // namespace FileTypes
