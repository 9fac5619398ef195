#include "content/cleaning/tools/ToolParts.h"

namespace content::tools {

// The soaps (white soap, liquid blue soap) come with their behaviours.
void RegisterSoapTemplates(rw::World&) {}

}  // namespace content::tools
