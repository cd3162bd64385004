// The search-phrase run's starter, and the reserved words' colour.
#include "app/mainwindow/SynpadDlg.h"

#include "app/runs/AutoRewriteState.h"
#include "app/runs/ReservedWordHighlight.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"

#include <utility>

void CSynpadDlg::OnBnClickedSearchPhrase()
{
    const QString language = LoadLanguageText(g_strLanguage);
    // An auto-rewrite run in progress blocks this run, and the user is told so in the current
    // language.
    if (g_bAutoRewriteBusy) {
        LanguageMessageBox(language, kMsgAutoRewriteBusy, QMessageBox::Critical, QMessageBox::Ok, QString(), this);
        return;
    }
    // A run still on its last steps works the editor and the working files.
    if (RunIsUnderWay())
        return;
    // The article text is kept in m_strArticle and copied into the run's inputs. An empty article
    // stops the run with a warning.
    m_strArticle = m_editArticle.GetWindowText();
    if (m_strArticle.isEmpty()) {
        LanguageMessageBox(language, kMsgNoArticle, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        return;
    }
    SearchPhraseRun::Inputs inputs;
    inputs.article = m_strArticle;
    // The reserved-words box is read through UiThread::call, on the UI thread.
    inputs.reservedWords = UiThread::call([this] { return m_editReserved.toPlainText(); });
    inputs.settings = CurrentRunSettings();
    inputs.reservedFormat = m_cfReserved;
    inputs.phraseFormat = m_cfPhrase;
    // The inputs are moved into the run. JoinSearchPhraseThread waits for it to finish.
    m_searchPhrase.Run(std::move(inputs));
}

void CSynpadDlg::JoinSearchPhraseThread()
{
    m_searchPhrase.Join();
}

// The leading :: calls the free HighlightReservedWords rather than this member. It is given the
// article editor and the reserved-word format.
void CSynpadDlg::HighlightReservedWords(QString list)
{
    ::HighlightReservedWords(m_editArticle, std::move(list), m_cfReserved);
}
