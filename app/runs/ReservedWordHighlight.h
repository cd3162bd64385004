#pragma once

#include "controls/richedit/RichEditTypes.h"

#include <QString>

class CMyRichEditCtrl;

// Gives every whole-word occurrence of each item of the comma list the
// reserved format in the editor, before a search-phrase run: the run treats
// a word as reserved by exactly this colour. Items the editor's code page
// cannot hold are not found. Any thread (the editor's calls run on the UI
// thread).
void HighlightReservedWords(CMyRichEditCtrl& editor, QString list, const CHARFORMATW& reserved);
