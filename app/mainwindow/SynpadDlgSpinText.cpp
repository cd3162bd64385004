// The run's synonym fill and spin text, and the replacement record's reader.
#include "app/mainwindow/SynpadDlg.h"

#include "app/runs/RunSteps.h"
#include "engine/library/SynonymQueries.h"
#include "engine/library/SynonymRecordMerge.h"
#include "engine/spintext/SpinText.h"
#include "engine/spintext/SynonymFill.h"
#include "engine/spintext/WordList.h"
#include "engine/wordforms/SynonymConversion.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "platform/FileIo.h"

#include <QDir>
#include <QFileInfo>

namespace {

SpinMarkers markersOf(const CSynpadDlg& dialog)
{
    return SpinMarkers{dialog.m_chGroupBegin, dialog.m_chGroupSep, dialog.m_chGroupEnd};
}

} // namespace

bool CSynpadDlg::FillSynonyms()
{
    // The rate counts as it stands when the step starts.
    const std::optional<int> count = SynonymCountForRate(m_cmbReplaceRate.GetCurSel());
    SynonymStore& store = RunLibrary(synonymStore());
    const std::optional<QString> fileText = ReadWorkingFile(kTempDatFile, this);
    if (!fileText)
        return false;
    QString list = WordListFromTempDat(*fileText, m_bScrambleData);

    SynonymFillHooks hooks;
    hooks.getSynonyms = [&store, this](const QString& word) {
        return QuerySynonymsFrom(store, word, QString(), m_bScrambleData);
    };
    hooks.inflectSynonyms = [&store](QString& record) { InflectSynonymsFrom(store, record); };
    hooks.stripTypeTags = [](QString& record) { StripTypeTags(record); };
    hooks.capitalizeSynonyms = [this](QString& list) { m_dlgReplace.CapitalizeSynonyms(list); };
    // The list's positions are those of the run's article.
    hooks.standsWhereBaseFormFits = [this](int start) { return StandsWhereBaseFormFits(m_strArticle, start); };
    hooks.keepBaseForms = [&store](QString& record) { KeepBaseFormsFrom(store, record); };
    hooks.placeOf = [this](int start, int end) { return PlaceOfWordIn(m_strArticle, start, end); };
    if (!FillSynonymList(list, count, hooks, m_bAbortAutoRewrite))
        return false;
    return WriteWorkingFile(kTempDatFile, TempDatFileText(list, m_bScrambleData), this);
}

bool CSynpadDlg::BuildSpinText(QString& text)
{
    const std::optional<QString> fileText = ReadWorkingFile(kTempDatFile, this);
    if (!fileText)
        return false;
    const QString list = WordListFromTempDat(*fileText, m_bScrambleData);
    const bool topmost = m_cmbReplaceRate.GetCurSel() == RATE_TOPMOST;

    // Built on a copy: a record that cannot be written leaves the article
    // as it was, so that text and record never disagree.
    QString spun = text;
    const SpinTextOutcome outcome = BuildSpinTextFrom(spun, list, topmost, markersOf(*this), m_bAbortAutoRewrite,
                                                      [this](int n) { UpdateReplacedCount(n); });
    if (!WriteWorkingFile(kReplacedTempDatFile, outcome.record, this))
        return false;
    text = spun;
    if (outcome.aborted)
        return false;
    m_stcReplaced.ShowWindow(SW_SHOW);
    if (outcome.unreported != 0)
        UpdateReplacedCount(outcome.unreported);
    return true;
}

QString CSynpadDlg::GetOriginalWord(const QString& token)
{
    if (token.isEmpty())
        return {};
    const QString path = QDir::current().absoluteFilePath(kReplacedTempDatFile);
    QString record;
    // Called on every caret move: a file that cannot be made or read is
    // taken as an empty record rather than a box at each click.
    if (!QFileInfo::exists(path))
        WriteUtf16File(path, QString());
    else
        ReadUtf16File(path, &record);
    return OriginalWordFrom(token, record, markersOf(*this));
}
