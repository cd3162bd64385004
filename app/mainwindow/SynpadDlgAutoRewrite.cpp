// The auto-rewrite run's starter, and the window's colouring of replaced
// words and reading of the replacement record.
#include "app/mainwindow/SynpadDlg.h"

#include "app/runs/AutoRewriteState.h"
#include "app/runs/RunSteps.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "engine/generation/ArticleFiles.h"
#include "engine/generation/ArticleGeneration.h"
#include "engine/generation/ReplacedWordColours.h"
#include "platform/FileIo.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace {

QString ReadReplacementRecord()
{
    QString record;
    ReadUtf16File(kReplacedTempDatFile, &record);
    return record;
}

// What the operating-article label says of the editor's article once a run
// has ended without showing one of its own. A name of an article file (the
// shown row's, or an opened file named like one) would send edits of that
// article into "temp", which the run empties and fills again.
QString ArticleLabelAfterRun(const QString& label, const QString& language)
{
    if (!IsRunArticleFileName(label) && !QFileInfo::exists(QLatin1String(kArticleFolder) + u'/' + label))
        return label;
    const QString unnamed = GetLanguageValue(SectionText(language, QStringLiteral("[Main Dialog]")),
                                             QStringLiteral("\r\nOperating Article="));
    return unnamed.isEmpty() ? QStringLiteral("Operated Article") : unnamed;
}

} // namespace

void CSynpadDlg::OnBnClickedAutoRewrite()
{
    const QString language = LoadLanguageText(g_strLanguage);
    if (g_bAutoRewriteBusy) {
        LanguageMessageBox(language, kMsgAutoRewriteBusy, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        return;
    }
    if (RunIsUnderWay())
        return;
    g_bAutoRewriteBusy = true;
    UpdateData(true);
    if (m_strArticle.isEmpty()) {
        LanguageMessageBox(language, kMsgNoArticle, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        g_bAutoRewriteBusy = false;
        return;
    }
    if (m_strArticleAmount.isEmpty()) {
        LanguageMessageBox(language, kMsgNoArticleAmount, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        g_bAutoRewriteBusy = false;
        return;
    }
    JoinAutoRewriteThread(); // the previous run's thread may still be on its last step
    AutoRewriteRun::Inputs inputs;
    inputs.article = m_strArticle;
    inputs.articleRtf = m_editArticle.GetRTF();
    inputs.articleLabel = ArticleLabelAfterRun(m_stcOperatingArticle.GetWindowText(), language);
    inputs.reservedWords = m_strReservedWords;
    inputs.amount = m_strArticleAmount;
    inputs.settings = CurrentRunSettings();
    inputs.defaultFormat = m_cfDefault;
    inputs.replacedFormat = m_cfReplaced;
    if (!m_autoRewrite.Start(std::move(inputs))) {
        g_bAutoRewriteBusy = false;
        return;
    }
    m_dlgAutoRewriteMsg.DoModal();
}

void CSynpadDlg::JoinAutoRewriteThread()
{
    m_autoRewrite.Join();
}

void CSynpadDlg::ColourReplacedWords()
{
    ApplyReplacedColours(m_editSource.GetWindowText());
}

void CSynpadDlg::ApplyReplacedColours(const QString& markedText)
{
    UiThread::call([this, &markedText] {
        const ReplacedWordColours colours = ::ColourReplacedWords(markedText, spinMarkers());
        m_editSource.SetWindowText(colours.text);
        m_editSource.SetSel(0, -1);
        m_editSource.SetSelectionCharFormat(m_cfDefault);
        const auto [word, phrase] = ReplacedWordFormats(m_cfDefault, m_cfReplaced);

        // Moving the editor's selection lays the whole text out again, so
        // only the first word and the first phrase go through it; the text
        // is uniform before, so the others take the format those got.
        QTextDocument* document = m_editSource.document();
        std::optional<QTextCharFormat> wordFormat;
        std::optional<QTextCharFormat> phraseFormat;
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        for (const ReplacedWordRange& range : colours.ranges) {
            std::optional<QTextCharFormat>& known = range.phrase ? phraseFormat : wordFormat;
            if (known) {
                cursor.setPosition(range.start);
                cursor.setPosition(range.end, QTextCursor::KeepAnchor);
                cursor.setCharFormat(*known);
                continue;
            }
            m_editSource.SetSel(range.start, range.end);
            m_editSource.SetSelectionCharFormat(range.phrase ? phrase : word);
            QTextCursor applied(document);
            applied.setPosition(range.start + 1);
            known = applied.charFormat();
        }
        cursor.endEditBlock();
        m_editSource.SetSel(0, 0);
    });
}

int CSynpadDlg::CountCombinations()
{
    return ::CountCombinations(ReadReplacementRecord(), spinMarkers());
}

bool CSynpadDlg::IsOriginalChoice(const QString& inner, const QString& choice)
{
    return ::IsOriginalChoice(ReadReplacementRecord(), inner, choice, spinMarkers());
}
