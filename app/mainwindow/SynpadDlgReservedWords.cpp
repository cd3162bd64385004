// Reserved words coloured in the article editor before a search-phrase run;
// the run treats a word as reserved by exactly this colour.
#include "app/mainwindow/SynpadDlg.h"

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

} // namespace

void CSynpadDlg::HighlightReservedWords(QString list)
{
    const QStringList items = ReservedHighlightItems(list);
    if (list.isEmpty())
        return;
    m_editArticle.SetSel(0, 0);
    for (const QString& item : items) {
        if (FitsAnsiCodePage(item))
            HighlightReservedItem(item);
        m_editArticle.SetSel(0, 0);
    }
}

void CSynpadDlg::HighlightReservedItem(const QString& item)
{
    FINDTEXTEXW find;
    find.chrg = {0, -1};
    find.lpstrText = item;
    while (m_editArticle.FindText(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, find) >= 0) {
        const long min = find.chrgText.cpMin;
        const long max = find.chrgText.cpMax;
        const bool insideWord = (min > 0 && IsWordChar(QChar(char16_t(m_editArticle.GetCharAt(min - 1))))) ||
            IsWordChar(QChar(char16_t(m_editArticle.GetCharAt(max))));
        if (!insideWord) {
            m_editArticle.SetSel(min, max);
            m_editArticle.SetSelectionCharFormat(m_cfReserved);
        }
        find.chrg.cpMin = max + 1;
    }
}
