// The browser engine takes its flags before the application object exists,
// which the shared test entry point makes; this runs before it.
#include "online/WebEngineSetup.h"

namespace {
const bool kWebEnginePrepared = (PrepareWebEngine(), true);
} // namespace
