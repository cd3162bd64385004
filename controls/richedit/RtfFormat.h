#pragma once

#include <QTextFormat>

// Character properties that RTF carries and QTextCharFormat has no field for:
// the Windows character set and the pitch-and-family byte of a run's font.
namespace Rtf {

constexpr int CharSetProperty = QTextFormat::UserProperty + 1;
constexpr int PitchFamilyProperty = QTextFormat::UserProperty + 2;

} // namespace Rtf
