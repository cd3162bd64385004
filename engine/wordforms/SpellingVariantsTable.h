#pragma once

#include <cstddef>
#include <iterator>

// The spelling pairs {British, American} that Debian's American and British
// word lists (wamerican, wbritish) spell differently, in lower case and
// sorted: {"colour", "color"}, {"grey", "gray"}, {"practise", "practice"}.
// Written at build time by tools/synlib's quillora-spelling-variants.
extern const char* const kSpellingVariantPairs[][2];
extern const std::size_t kSpellingVariantPairCount;
