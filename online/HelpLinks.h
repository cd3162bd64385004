#pragma once

#include "online/OnlineSettings.h"

#include <QString>

// The help menu's targets, opened through the desktop. None reports a
// failure: a missing handbook or handler leaves nothing shown.

// The handbook: an HTML file in the working directory (the program folder).
inline constexpr const char* kHandbookFile = "Quillora.html";

void OpenHomepage(const OnlineSettings& settings);
void OpenHandbook();
void OpenTechnicalSupport(const OnlineSettings& settings);
void OpenFaq(const OnlineSettings& settings);
