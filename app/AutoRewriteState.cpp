/*
 * Defines the busy flag shared by auto-rewrite, phrase search and magic rewrite.
 */
#include "app/AutoRewriteState.h"

std::atomic<bool> g_bAutoRewriteBusy{false};
