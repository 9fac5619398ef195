/*
 * Writes the log line for a step that did not run.
 */
#include "game/ui/UiSeams.h"

#include "engine/core/Log.h"

void UiSeams::SkippedStep(const char* what) { rw::Log::Info("ui: {} skipped (not in this build yet)", what); }
