#pragma once

#include <QString>
#include <QStringList>

// Documents named on the command line come from outside: a launch that names one it
// cannot read as a regular file stops before it shows a window or hands anything to
// a running program.
namespace CommandLine {

// One line "<program>: <document>: <reason>" for every document that cannot be read
// as a regular file, in the order given; none when all can be read.
QStringList refusals(const QString &program, const QStringList &documents);

// The exit status of a launch that refused its documents.
constexpr int refusedStatus = 2;

} // namespace CommandLine
