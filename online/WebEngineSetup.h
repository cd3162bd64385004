#pragma once

// Prepares the browser engine of the translation pages; call before the
// application object is made. The pages run hidden, so the engine must not
// slow their timers down; headless there is no GPU to use; and under root
// the engine's sandbox cannot start. Flags the environment gives already
// stay as they are.
void PrepareWebEngine();
