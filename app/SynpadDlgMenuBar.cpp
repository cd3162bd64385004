// The painted menu bar, the switch between the Manual and Auto panels and
// the library word count.
#include "app/SynpadDlg.h"

#include "app/ConfigIni.h"
#include "app/LanguageText.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QPaintEvent>

void CSynpadDlg::OnPaint(QPaintEvent* event)
{
    // Built by the skins work.
    QDialog::paintEvent(event);
}

QIcon CSynpadDlg::OnQueryDragIcon() const
{
    return m_hIcon;
}

void CSynpadDlg::LayoutMenuBar()
{
    // Built by the skins work.
}

void CSynpadDlg::OnStnClickedReplaceWay()
{
    // Built by the skins work (with the panel bitmaps); until then the views
    // switch as the panel table says.
    const int panel = m_tabReplaceWay.currentIndex();
    // A negative index (no tab) or the panel already shown changes nothing.
    if (panel == m_nCurrentPanel || panel < 0)
        return;
    m_nCurrentPanel = panel;
    // Only panel 1 is the Auto view; any other index shows the Manual controls.
    const bool autoView = panel == 1;
    for (QWidget* control : std::initializer_list<QWidget*>{
             &m_stcArticleAmount, &m_stcReplaceRate, &m_stcArticleList, &m_cmbArticleAmount, &m_cmbReplaceRate,
             &m_btnAutoRewrite, &m_listArticles, &m_btnSaveAll, &m_btnMagicRewrite})
        control->setVisible(autoView);
    // Select-all appears only in the Auto view, and only with more than five articles listed.
    m_chkSelectAll.setVisible(autoView && m_listArticles.GetItemCount() > 5);
    for (QWidget* control : std::initializer_list<QWidget*>{&m_chkShowSource, &m_btnSearchPhrase, &m_btnWordsInfo})
        control->setVisible(!autoView);
    QRect reserved = m_editReserved.geometry();
    // QRect's bottom is inclusive, hence the extra 1. With the next control's top at 300, the
    // bottom becomes 294, leaving rows 295 to 299 as a five-pixel gap.
    reserved.setBottom((autoView ? m_cmbArticleAmount.geometry().top() : m_btnSearchPhrase.geometry().top()) - 5 - 1);
    m_editReserved.setGeometry(reserved);
}

QString CSynpadDlg::CountLibraryWords()
{
    // A count cached in Config.ini wins. The database is counted only when none is stored and a
    // connection exists.
    QString count = ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("Words Number="));
    if (count.isEmpty() && m_dlgReplace.m_pConnection) {
        qint64 total = 0;
        try {
            const auto add = [&](const QString& statement) {
                Recordset rows(*m_dlgReplace.m_pConnection, statement);
                // An empty result adds nothing, and a count without a value adds 0.
                if (!rows.atEnd())
                    total += rows.number(QStringLiteral("n")).value_or(0);
            };
            add(QStringLiteral("Select Count(*) As n From [Other]"));
            // Besides Other, one table per letter from A to Z is counted: 27 statements in all.
            for (char letter = 'A'; letter <= 'Z'; ++letter)
                add(QStringLiteral("Select Count(*) As n From ") + QLatin1Char(letter));
            count = QString::number(total);
            // Caching the total lets later calls skip the database.
            WriteConfigValue(QStringLiteral("Words Number="), count);
        } catch (const DbError& error) {
            // An error ends the counting before count is set, so the caption shows the header
            // alone and an empty string is returned.
            ReportDatabaseError(error);
        }
    }
    const QString header = GetLanguageValue(SectionText(LoadLanguageText(g_strLanguage), QStringLiteral("[Main Dialog]")),
                                            QStringLiteral("\r\nBtn WordsInfo Header="));
    m_btnWordsInfo.SetCaption(header + count);
    return count;
}
