// Interim stand-ins for the run's word-list steps until their methods land.
#include "app/SynpadDlg.h"

#include "app/AutoRewriteState.h"
#include "engine/PhraseMerge.h"
#include "engine/SpinText.h"
#include "engine/SynonymCapitalization.h"
#include "engine/SynonymFill.h"
#include "engine/SynonymRecordMerge.h"
#include "engine/WordList.h"
#include "engine/WordStatistics.h"
#include "platform/FileIo.h"

namespace {

// Reads temp.dat as UTF-16 and turns its text into the word list with the given scramble flag. The
// read's return value is not checked, so the conversion gets whatever text holds afterwards.
QString readList(bool scramble)
{
    QString text;
    ReadUtf16File(QStringLiteral("temp.dat"), &text);
    return WordListFromTempDat(text, scramble);
}

// Uses the same file and flag as readList. The steps pass the word list to one another through
// temp.dat, so BuildWordList writes it before the others read it.
void writeList(const QString& list, bool scramble)
{
    WriteUtf16File(QStringLiteral("temp.dat"), TempDatFileText(list, scramble));
}

} // namespace

QString CSynpadDlg::BuildWordList(QString text)
{
    const auto list = BuildWordListText(
        text, m_strIgnoreWords, [this](const QString& w) { return AnalyzeWordForm(w); }, m_bAbortAutoRewrite);
    // When the builder returns no list, this returns an empty string and leaves temp.dat as it
    // was.
    if (!list)
        return {};
    writeList(*list, m_bScrambleData);
    return *list;
}

QString CSynpadDlg::ComputeWordStatistics()
{
    return ComputeWordStatisticsOf(readList(m_bScrambleData));
}

void CSynpadDlg::FillStatistics(QString statistics)
{
    for (const QString& entry : StatisticsEntries(statistics))
        m_cmbStatistics.AddString(entry);
}

void CSynpadDlg::MergePhrases(QString& article, QString& list)
{
    // Only a Finished scan writes the list back; any other result leaves temp.dat unchanged.
    if (MergePhrasesInArticle(article, list, *synonymStore(), m_bAbortAutoRewrite) == PhraseScanResult::Finished)
        writeList(list, m_bScrambleData);
}

void CSynpadDlg::FillSynonyms()
{
    QString list = readList(m_bScrambleData);
    SynonymFillHooks hooks;
    hooks.getSynonyms = [this](const QString& w) { return GetSynonyms(w); };
    hooks.inflectSynonyms = [this](QString& r) { InflectSynonyms(r); };
    hooks.stripTypeTags = [](QString& r) { StripTypeTags(r); };
    hooks.capitalizeSynonyms = [](QString& l) { CapitalizeSynonymText(l, true); };
    // The selected replace-rate index picks the synonym count, and temp.dat is rewritten only when
    // the fill returns true.
    if (FillSynonymList(list, SynonymCountForRate(m_cmbReplaceRate.GetCurSel()), hooks, m_bAbortAutoRewrite))
        writeList(list, m_bScrambleData);
}

void CSynpadDlg::BuildSpinText(QString& text)
{
    // Rate index 0 is passed as true and the progress callback ignores its value. The record is
    // written to replacedtemp.dat whatever the outcome.
    const SpinTextOutcome outcome = BuildSpinTextFrom(text, readList(m_bScrambleData),
                                                      m_cmbReplaceRate.GetCurSel() == 0, spinMarkers(),
                                                      m_bAbortAutoRewrite, [](int) {});
    WriteUtf16File(QStringLiteral("replacedtemp.dat"), outcome.record);
}
