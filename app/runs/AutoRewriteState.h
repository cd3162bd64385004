#pragma once

#include <atomic>

// Set while an auto-rewrite run is under way: a second run, a search-phrase
// run and a magic rewrite are refused, and the picker's capitalisation reads
// its text as the run's plain synonym list. Written by the run's starter and
// its thread, read from both threads.
extern std::atomic<bool> g_bAutoRewriteBusy;
