/*
 * Defines the busy flag that the auto-rewrite run's starter and thread share.
 */
#include "app/runs/AutoRewriteState.h"

// Starts false, so nothing is refused until a run begins.
std::atomic<bool> g_bAutoRewriteBusy{false};
