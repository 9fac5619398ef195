#include "packaging/Version.h"

// Written at every build by WriteVersionStamp.cmake (only when the commit changed, so a
// build without a new commit recompiles nothing): defines RW_GIT_COMMIT.
#include "VersionStamp.h"

namespace rwbuild {
const char* VersionNumber() { return RW_VERSION; }
const char* VersionCommit() { return RW_GIT_COMMIT; }
std::string VersionLine(const std::string& program) {
  std::string line = program + " " + VersionNumber();
  if (*VersionCommit()) line += std::string(" (commit ") + VersionCommit() + ")";
  return line;
}
}  // namespace rwbuild
