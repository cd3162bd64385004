#include "app/runs/RewriteSteps.h"

#include "app/runs/RunSteps.h"
#include "app/runs/RunWindow.h"
#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/skin/NStaticEx.h"
#include "engine/library/SynonymQueries.h"
#include "engine/library/SynonymRecordMerge.h"
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/SynonymFill.h"
#include "engine/spintext/WordList.h"
#include "engine/spintext/WordStatistics.h"
#include "engine/wordforms/SynonymConversion.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "engine/wordforms/WordPlaces.h"
#include "platform/UiThread.h"

#include <algorithm>
#include <utility>

RewriteSteps::RewriteSteps(RunWindow& window, RunSettings settings, const std::atomic<bool>& abort)
    : m_window(window)
    , m_settings(std::move(settings))
    , m_abort(abort)
{}

std::optional<QString> RewriteSteps::BuildWordList(const QString& text)
{
    SynonymStore& store = RunLibrary(m_settings.library);
    const std::optional<QString> list = BuildWordListText(
        text, m_settings.ignoreWords, [&store](const QString& word) { return AnalyzeWordFormFrom(store, word); },
        m_abort, [&store](const QString& word) { return AnalyzeBaseFormFrom(store, word); });
    if (!list) {
        // The run took the selection notification away; it is due back
        // however the run ends. The busy flag stays for the run's abort
        // ending to clear once the working files are emptied: cleared here,
        // a new run could start and have its files emptied by this one.
        CMyRichEditCtrl& article = m_window.ArticleEditor();
        article.SetEventMask(article.GetEventMask() | ENM_SELCHANGE);
        return std::nullopt;
    }
    if (!WriteWorkingFile(kTempDatFile, TempDatFileText(*list, m_settings.scramble), m_window.MessageOwner()))
        return std::nullopt;
    return list;
}

std::optional<QString> RewriteSteps::ComputeWordStatistics()
{
    const std::optional<QString> fileText = ReadWorkingFile(kTempDatFile, m_window.MessageOwner());
    if (!fileText)
        return std::nullopt;
    return ComputeWordStatisticsOf(WordListFromTempDat(*fileText, m_settings.scramble));
}

void RewriteSteps::FillStatistics(const QString& statistics)
{
    QStringList entries = StatisticsEntries(statistics);
    // The sorted box places each new item behind the last one that does not
    // sort behind it, scanning from the top. Adding from the end of the
    // alphabet makes every scan stop at once and gives the same order as
    // adding in statistics order (equal items keep their order of adding).
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
    CComboBoxCtrl& box = m_window.StatisticsBox();
    UiThread::call([&] {
        for (const QString& entry : std::as_const(entries))
            box.AddString(entry);
    });
}

void RewriteSteps::UpdateReplacedCount(int n)
{
    CNStaticEx& label = m_window.ReplacedLabel();
    if (const std::optional<QString> text = UpdatedReplacedLabelText(label.GetWindowText(), n))
        label.SetText(*text);
}

bool RewriteSteps::MergePhrases(const QString& article, QString& list)
{
    SynonymStore& store = RunLibrary(m_settings.library);
    return EndPhraseScan(MergePhrasesInArticle(article, list, store, m_abort), list, m_settings.scramble,
                         m_window.MessageOwner());
}

bool RewriteSteps::FillSynonyms(const QString& article)
{
    const std::optional<int> count = SynonymCountForRate(m_settings.rate);
    SynonymStore& store = RunLibrary(m_settings.library);
    const std::optional<QString> fileText = ReadWorkingFile(kTempDatFile, m_window.MessageOwner());
    if (!fileText)
        return false;
    QString list = WordListFromTempDat(*fileText, m_settings.scramble);

    SynonymFillHooks hooks;
    const bool scramble = m_settings.scramble;
    hooks.getSynonyms = [&store, scramble](const QString& word) {
        return QuerySynonymsFrom(store, word, QString(), scramble);
    };
    hooks.inflectSynonyms = [&store](QString& record) { InflectSynonymsFrom(store, record); };
    hooks.stripTypeTags = [](QString& record) { StripTypeTags(record); };
    hooks.capitalizeSynonyms = [this](QString& synonyms) { m_window.CapitalizeSynonyms(synonyms); };
    // The list's positions are those of the article.
    hooks.standsWhereBaseFormFits = [&article](int start) { return StandsWhereBaseFormFits(article, start); };
    hooks.keepBaseForms = [&store](QString& record) { KeepBaseFormsFrom(store, record); };
    hooks.placeOf = [&article](int start, int end) { return PlaceOfWordIn(article, start, end); };
    if (!FillSynonymList(list, count, hooks, m_abort))
        return false;
    return WriteWorkingFile(kTempDatFile, TempDatFileText(list, m_settings.scramble), m_window.MessageOwner());
}

bool RewriteSteps::BuildSpinText(QString& text)
{
    const std::optional<QString> fileText = ReadWorkingFile(kTempDatFile, m_window.MessageOwner());
    if (!fileText)
        return false;
    const QString list = WordListFromTempDat(*fileText, m_settings.scramble);
    const bool topmost = m_settings.rate == RATE_TOPMOST;

    // Built on a copy: a record that cannot be written leaves the article
    // as it was, so that text and record never disagree.
    QString spun = text;
    const SpinTextOutcome outcome =
        BuildSpinTextFrom(spun, list, topmost, m_settings.markers, m_abort, [this](int n) { UpdateReplacedCount(n); });
    if (!WriteWorkingFile(kReplacedTempDatFile, outcome.record, m_window.MessageOwner()))
        return false;
    text = spun;
    if (outcome.aborted)
        return false;
    m_window.ReplacedLabel().ShowWindow(SW_SHOW);
    if (outcome.unreported != 0)
        UpdateReplacedCount(outcome.unreported);
    return true;
}
