// The start of the main dialog: the library, the controls the runs use, the
// settings and the language texts.
#include "app/SynpadDlg.h"

#include "app/ConfigIni.h"
#include "app/LanguageText.h"
#include "engine/TextNumbers.h"

namespace {

// The keys passed to ReadSetting carry their trailing '=', as in "Language=".
const QString kConfigIni = QStringLiteral("Config.ini");

// The notifications the article editor raises: change, scroll, selection
// change and dropped files among them.
constexpr std::uint32_t kArticleEventMask = 0x18044F;

QString ReadSetting(const char* key)
{
    return ReadIniValue(kConfigIni, QLatin1String(key));
}

// Callers read a result of 0 as off for bold and italic, and as unset for the replaced colour.
int ReadSettingNumber(const char* key)
{
    return StringToInt(ReadSetting(key));
}

} // namespace

// OnInitDialog runs before exec, so when the library cannot be opened the dialog is never shown
// and the result is Rejected.
int CSynpadDlg::DoModal()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return exec();
}

bool CSynpadDlg::OnInitDialog()
{
    // The library comes first; when it fails, no control or setting is set up.
    if (!OpenDatabaseConnection())
        return false;
    InitControls();
    LoadSettings();
    m_chkSelectAll.ShowWindow(SW_HIDE);
    m_btnSaveAll.EnableButton(false); // until a run has listed the original article
    return true;
}

void CSynpadDlg::InitControls()
{
    setWindowTitle(QStringLiteral("Quillora"));
    m_chGroupBegin = QLatin1Char('{');
    m_chGroupSep = QLatin1Char('|');
    m_chGroupEnd = QLatin1Char('}');
    // LoadSettings replaces this selection with the configured degree after ApplyLanguage has
    // refilled the list.
    m_cmbReplaceRate.SetCurSel(3);
    // The Manual and Auto panels share the buttons' place; until the panel
    // switch exists the Auto panel's button lies on top, so a run can start.
    UiThread::call([this] { m_btnAutoRewrite.raise(); });
    // The columns are added only once, so a second initialisation does not duplicate them.
    if (m_listArticles.columnCount() == 0) {
        m_listArticles.InsertColumn(0, QStringLiteral("Number#"), LVCFMT_LEFT, 50);
        m_listArticles.InsertColumn(1, QStringLiteral("Replaced"), LVCFMT_LEFT, 95);
    }
}

void CSynpadDlg::LoadSettings()
{
    // A missing or empty setting gives two articles.
    m_strArticleAmount = ReadSetting("Default Articles Number=");
    if (m_strArticleAmount.isEmpty())
        m_strArticleAmount = QStringLiteral("2");
    m_cmbArticleAmount.SetWindowText(m_strArticleAmount);

    m_strIgnoreWords = ReadSetting("Default Ignore Words=");
    m_strReservedWords = ReadSetting("Default Reserved Words=");
    UiThread::call([this] { m_editReserved.setPlainText(m_strReservedWords); });

    // ApplyLanguage fills the rate list, so the configured degree is selected only after it. With
    // an unknown language the list keeps its items.
    ApplyLanguage(ReadSetting("Language="));
    m_cmbReplaceRate.SetCurSel(ReadSettingNumber("Default Replace Degree="));

    // Maintenance mode works on the plain library, so scrambling is off exactly then.
    m_bScrambleData = !IsMaintenanceMode();

    m_cfDefault = CHARFORMATW();
    m_cfDefault.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE;
    m_cfDefault.bPitchAndFamily = 0x40;
    const QString face = ReadSetting("Default Words Font=");
    m_cfDefault.setFaceName(face.isEmpty() ? QStringLiteral("Times New Roman") : face);
    const QString size = ReadSetting("Default Words Size=");
    // The height is in twips, so the default 12 points gives 12 * 20 = 240.
    m_cfDefault.yHeight = (size.isEmpty() ? 12 : StringToInt(size)) * 20;
    if (ReadSettingNumber("Default Words Bold=") != 0) {
        m_cfDefault.dwMask |= CFM_BOLD;
        m_cfDefault.dwEffects |= CFE_BOLD;
    }
    if (ReadSettingNumber("Default Words Italic=") != 0) {
        m_cfDefault.dwMask |= CFM_ITALIC;
        m_cfDefault.dwEffects |= CFE_ITALIC;
    }
    m_cfDefault.crTextColor = COLORREF(ReadSettingNumber("Default Words Color="));
    // The replaced format copies face, size and effects, so replaced words differ only in colour.
    m_cfReplaced = m_cfDefault;
    const COLORREF replaced = COLORREF(ReadSettingNumber("Replaced Words Color="));
    // A replaced colour of 0 counts as unset and becomes blue, while the default colour takes 0 as
    // given.
    m_cfReplaced.crTextColor = replaced == 0 ? RGB(0, 0, 255) : replaced;

    m_editArticle.SetDefaultCharFormat(m_cfDefault);
    m_editSource.SetDefaultCharFormat(m_cfDefault);
    // OR-ing adds the article's notifications without clearing the ones already set.
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() | kArticleEventMask);
}

void CSynpadDlg::ApplyLanguage(const QString& language)
{
    const QString text = LoadLanguageText(language);
    // Without language text every control keeps its current text.
    if (text.isEmpty())
        return;
    const QString section = SectionText(text, QStringLiteral("[Main Dialog]"));
    const auto value = [&section](const char* key) {
        // A key matches only at a line start and up to its '='. For example, "Replaced" looks for
        // "\r\nReplaced=" and so does not match inside "Articles List".
        return GetLanguageValue(section, QStringLiteral("\r\n") + QLatin1String(key) + u'=');
    };
    const auto apply = [&value](auto& control, const char* key) {
        const QString v = value(key);
        if (!v.isEmpty())
            control.SetWindowText(v);
    };
    apply(m_stcArticleAmount, "Articles Number");
    apply(m_stcReplaceRate, "Replace Degree");
    apply(m_stcArticleList, "Articles List");
    apply(m_stcStatistics, "Statistics");
    apply(m_stcSourceArticle, "Source Article");
    apply(m_stcSaveArticle, "Save Current Article");
    const QString autoRewrite = value("Auto Generate");
    if (!autoRewrite.isEmpty())
        m_btnAutoRewrite.SetCaption(autoRewrite);
    const QString saveAll = value("Save all");
    if (!saveAll.isEmpty())
        m_btnSaveAll.SetCaption(saveAll);

    // The selected index is kept across the refill. Items 0 to 5 that have no text are skipped, so
    // the remaining items close up.
    const int rate = m_cmbReplaceRate.GetCurSel();
    m_cmbReplaceRate.ResetContent();
    for (int item = 0; item < 6; ++item) {
        const QString v = value(QStringLiteral("Replace Degree Item%1").arg(item).toLatin1().constData());
        if (!v.isEmpty())
            m_cmbReplaceRate.AddString(v);
    }
    m_cmbReplaceRate.SetCurSel(rate);

    // The headers follow the language even when it leaves them empty.
    UiThread::call([this, &value] {
        m_listArticles.headerItem()->setText(0, value("Articles List Column0"));
        m_listArticles.headerItem()->setText(1, value("Articles List Column1"));
    });

    // A label that shows a file name keeps it.
    const QString operating = value("Operating Article");
    // The text counts as a file name when it holds a dot; only the placeholder is translated.
    if (!operating.isEmpty() && !m_stcOperatingArticle.GetWindowText().contains(u'.'))
        m_stcOperatingArticle.SetText(operating);
    // The labels keep their counts behind the new prefix.
    const auto afterColon = [](const QString& label) {
        // Returns everything after the first colon, so "Replaced: 5" gives " 5". A missing colon,
        // or one in first place, gives an empty string.
        const qsizetype colon = label.indexOf(u':');
        return colon > 0 ? label.mid(colon + 1) : QString();
    };
    // Unlike the other labels, this one is rewritten even with an empty prefix, which leaves only
    // its count.
    m_stcWordAmount.SetText(value("Words Number") + afterColon(m_stcWordAmount.GetWindowText()));
    const QString replaced = value("Replaced");
    if (!replaced.isEmpty())
        m_stcReplaced.SetText(replaced + afterColon(m_stcReplaced.GetWindowText()));
}

void CSynpadDlg::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate)
        return;
    m_strArticle = m_editArticle.GetWindowText();
    m_strSource = m_editSource.GetWindowText();
    m_strArticleAmount = m_cmbArticleAmount.GetWindowText();
    // m_editReserved is read on the UI thread through UiThread::call, which hands back the text.
    m_strReservedWords = UiThread::call([this] { return m_editReserved.toPlainText(); });
    m_strReplaceRate = m_cmbReplaceRate.GetWindowText();
}
