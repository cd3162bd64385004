#pragma once

#include <atomic>

// A run is under way: a second run, a search-phrase run and a magic rewrite
// are refused while it is set.
extern std::atomic<bool> g_bAutoRewriteBusy;
