#pragma once

#include <QString>

// The program's identity.
namespace mProgramInfo {

QString GETpProgramName();
QString GETpProgramSubName();
QString GETpProgramBuild();
// Rebuilt from the build's version numbers on every call, e.g. "2.0.3".
QString GETpProgramVersion();

int majorVersion();
int minorVersion();
int bugVersion();

} // namespace mProgramInfo
