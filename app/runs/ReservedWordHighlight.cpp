#include "app/runs/ReservedWordHighlight.h"

#include "controls/richedit/MyRichEditCtrl.h"
#include "engine/spintext/ReservedHighlight.h"
#include "engine/text/WordNavigation.h"
#include "platform/AnsiCodePage.h"

namespace {

// The editor searches in the ANSI code page: a word it cannot hold is not
// found at all (it would otherwise look for '?').
bool FitsAnsiCodePage(const QString& text)
{
    return AnsiToWide(WideToAnsi(text)) == text;
}

// Every occurrence of one reserved item, between non-word characters.
void HighlightReservedItem(CMyRichEditCtrl& editor, const QString& item, const CHARFORMATW& reserved)
{
    FINDTEXTEXW find;
    find.chrg = {0, -1};
    find.lpstrText = item;
    while (editor.FindText(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, find) >= 0) {
        const long min = find.chrgText.cpMin;
        const long max = find.chrgText.cpMax;
        const bool insideWord = (min > 0 && IsWordChar(QChar(char16_t(editor.GetCharAt(min - 1))))) ||
            IsWordChar(QChar(char16_t(editor.GetCharAt(max))));
        if (!insideWord) {
            editor.SetSel(min, max);
            editor.SetSelectionCharFormat(reserved);
        }
        find.chrg.cpMin = max + 1;
    }
}

} // namespace

void HighlightReservedWords(CMyRichEditCtrl& editor, QString list, const CHARFORMATW& reserved)
{
    const QStringList items = ReservedHighlightItems(list);
    if (list.isEmpty())
        return;
    editor.SetSel(0, 0);
    for (const QString& item : items) {
        if (FitsAnsiCodePage(item))
            HighlightReservedItem(editor, item, reserved);
        editor.SetSel(0, 0);
    }
}
