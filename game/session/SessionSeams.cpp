/*
 * Writes the log line for a session step passed by name.
 */
#include "game/session/SessionSeams.h"

#include "engine/core/Log.h"

void SessionSeams::SkippedStep(const char* what) { rw::Log::Info("session: {} skipped (not in this build yet)", what); }
