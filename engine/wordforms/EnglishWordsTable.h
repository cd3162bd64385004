#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// The English word forms of Debian's larger American and British word lists
// (wamerican-large, wbritish-large), inflections included and possessives left out: in
// lower case, each once, sorted by their UTF-8 bytes. kEnglishWords holds
// them one after another, each ended by a NUL; kEnglishWordStarts says
// where each starts. Written at build time by tools/synlib's
// quillora-english-words.
extern const char kEnglishWords[];
extern const std::uint32_t kEnglishWordStarts[];
extern const std::size_t kEnglishWordCount;
