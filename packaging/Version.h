#pragma once
// The programs' version: the number set once in the top CMakeLists.txt (project VERSION) and,
// for a build from a git checkout, the commit it was built from. Shared by the game and the
// backend service, which share nothing else.

#include <string>

namespace rwbuild {
// "0.1.0"
const char* VersionNumber();
// The abbreviated commit ("3f1c066a9b2e", "+dirty" when the checkout had changes), or empty
// for a build from a source archive.
const char* VersionCommit();
// The --version line: "rugwright 0.1.0 (commit 3f1c066a9b2e)", or "rugwright 0.1.0".
std::string VersionLine(const std::string& program);
}  // namespace rwbuild
