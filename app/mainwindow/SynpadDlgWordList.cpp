// The runs' steps as the window calls them: with its settings as they stand.
#include "app/mainwindow/SynpadDlg.h"

#include "platform/UiThread.h"

// Builds a snapshot of the window's run settings. rate is the index of the replace-rate combo's
// current entry, not a number parsed from its text.
RunSettings CSynpadDlg::CurrentRunSettings()
{
    RunSettings settings;
    settings.ignoreWords = m_strIgnoreWords;
    settings.rate = m_cmbReplaceRate.GetCurSel();
    settings.scramble = m_bScrambleData;
    settings.markers = spinMarkers();
    // The library is whatever synonymStore() returns at this moment, and may change between calls.
    settings.library = synonymStore();
    return settings;
}

// A new RewriteSteps is built on each call, so every forwarder below uses settings as they stand
// now; only the auto-rewrite abort flag is shared between calls.
RewriteSteps CSynpadDlg::Steps()
{
    return RewriteSteps(*this, CurrentRunSettings(), m_autoRewrite.AbortFlag());
}

std::optional<QString> CSynpadDlg::BuildWordList(const QString& text)
{
    return Steps().BuildWordList(text);
}

std::optional<QString> CSynpadDlg::ComputeWordStatistics()
{
    return Steps().ComputeWordStatistics();
}

void CSynpadDlg::FillStatistics(const QString& statistics)
{
    Steps().FillStatistics(statistics);
}

void CSynpadDlg::UpdateReplacedCount(int n)
{
    Steps().UpdateReplacedCount(n);
}

bool CSynpadDlg::MergePhrases(const QString& article, QString& list)
{
    return Steps().MergePhrases(article, list);
}

bool CSynpadDlg::FillSynonyms()
{
    // Works on the article text held in m_strArticle, not on an argument.
    return Steps().FillSynonyms(m_strArticle);
}

bool CSynpadDlg::BuildSpinText(QString& text)
{
    return Steps().BuildSpinText(text);
}

void CSynpadDlg::HidePicker()
{
    // Hiding the picker widget is handed to the UI thread through UiThread::call.
    UiThread::call([this] { m_dlgReplace.hide(); });
}

void CSynpadDlg::SetWordTotal(int words)
{
    // m_nTotalWords is only written on the UI thread, through UiThread::call.
    UiThread::call([this, words] { m_nTotalWords = words; });
}
