// The run's first steps: the word list in temp.dat, the word statistics with
// their labels, and the phrase merge.
#include "app/mainwindow/SynpadDlg.h"

#include "app/runs/RunSteps.h"
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/WordList.h"
#include "engine/spintext/WordStatistics.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "platform/UiThread.h"

#include <algorithm>

std::optional<QString> CSynpadDlg::BuildWordList(const QString& text)
{
    SynonymStore& store = RunLibrary(synonymStore());
    const std::optional<QString> list = BuildWordListText(
        text, m_strIgnoreWords, [&store](const QString& word) { return AnalyzeWordFormFrom(store, word); },
        m_bAbortAutoRewrite, [&store](const QString& word) { return AnalyzeBaseFormFrom(store, word); });
    if (!list) {
        // The run took the selection notification away; it is due back
        // however the run ends. The busy flag stays for the run's abort
        // ending to clear once the working files are emptied: cleared here,
        // a new run could start and have its files emptied by this one.
        m_editArticle.SetEventMask(m_editArticle.GetEventMask() | ENM_SELCHANGE);
        return std::nullopt;
    }
    if (!WriteWorkingFile(kTempDatFile, TempDatFileText(*list, m_bScrambleData), this))
        return std::nullopt;
    return list;
}

std::optional<QString> CSynpadDlg::ComputeWordStatistics()
{
    const std::optional<QString> fileText = ReadWorkingFile(kTempDatFile, this);
    if (!fileText)
        return std::nullopt;
    return ComputeWordStatisticsOf(WordListFromTempDat(*fileText, m_bScrambleData));
}

void CSynpadDlg::FillStatistics(const QString& statistics)
{
    QStringList entries = StatisticsEntries(statistics);
    // The sorted box places each new item behind the last one that does not
    // sort behind it, scanning from the top. Adding from the end of the
    // alphabet makes every scan stop at once and gives the same order as
    // adding in statistics order (equal items keep their order of adding).
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
    UiThread::call([&] {
        for (const QString& entry : std::as_const(entries))
            m_cmbStatistics.AddString(entry);
    });
}

void CSynpadDlg::UpdateReplacedCount(int n)
{
    if (const std::optional<QString> text = UpdatedReplacedLabelText(m_stcReplaced.GetWindowText(), n))
        m_stcReplaced.SetText(*text);
}

bool CSynpadDlg::MergePhrases(const QString& article, QString& list)
{
    SynonymStore& store = RunLibrary(synonymStore());
    switch (MergePhrasesInArticle(article, list, store, m_bAbortAutoRewrite)) {
    case PhraseScanResult::EmptyList:
        return true;
    case PhraseScanResult::Stopped:
        return false;
    case PhraseScanResult::Finished:
        break;
    }
    return WriteWorkingFile(kTempDatFile, TempDatFileText(list, m_bScrambleData), this);
}
