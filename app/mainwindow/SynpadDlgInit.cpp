// The start of the main dialog: language, update check, library, controls,
// settings and the language texts.
#include "app/mainwindow/SynpadDlg.h"

#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "controls/skin/SkinIds.h"
#include "engine/text/TextNumbers.h"
#include "platform/UiLanguage.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The notifications the article editor raises: change, scroll, selection
// change and dropped files among them.
constexpr std::uint32_t kArticleEventMask = 0x18044F;

QString ReadSetting(const char* key)
{
    return ReadIniValue(kConfigIni, QLatin1String(key));
}

int ReadSettingNumber(const char* key)
{
    return StringToInt(ReadSetting(key));
}

// The replace rates as the template lists them, before any language applies.
const char* const kReplaceRates[] = {"Topmost", "Very High", "High", "General", "Low", "Very Low"};

} // namespace

int CSynpadDlg::DoModal()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    // Qt centres a dialog in its first show event, after its native window
    // was made at the screen's corner. Under openbox that window then stands
    // in the centre while the program may keep taking it for standing at the
    // corner, and every popup opens offset by the window's place. Placed
    // before it is shown, the window is made where it stands.
    adjustPosition(parentWidget());
    return exec();
}

bool CSynpadDlg::OnInitDialog()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint);
    setWindowIcon(m_hIcon);

    // The language: Config.ini's, else the system's UI language where its
    // file is shipped; stored back either way.
    if (QFileInfo::exists(kConfigIni)) {
        g_strLanguage = ReadIniValue(kConfigIni, QStringLiteral("\r\nLanguage="));
        if (g_strLanguage.isEmpty())
            g_strLanguage = LanguageForUiLanguageId(GetSystemDefaultUILanguage());
        WriteConfigValue(QStringLiteral("Language="), g_strLanguage);
    }

    // On its own thread: the window starts and answers while update.ini
    // arrives. When the user takes an update, the program ends after it.
    CheckAndOfferUpdate(false);

    if (!OpenDatabaseConnection())
        return false;

    SkinActionButtons();
    InitControls();
    LoadSettings();
    CountLibraryWords();
    m_chkShowSource.SetStripBitmap(SkinIds::kCheckStrip);
    m_chkSelectAll.SetStripBitmap(SkinIds::kCheckStrip);
    m_chkSelectAll.ShowWindow(SW_HIDE);
    SetUpBackground();
    SkinWindowButtons(); // Save all stays disabled until a run has listed the original article
    LayoutMenuBar();
    InitFontBar();
    LoadAccelerators();
    // Every event of the program passes the dialog first while it lives.
    qApp->installEventFilter(this);
    return true;
}

void CSynpadDlg::InitControls()
{
    setWindowTitle(QStringLiteral("Quillora"));
    m_chGroupBegin = QLatin1Char('{');
    m_chGroupSep = QLatin1Char('|');
    m_chGroupEnd = QLatin1Char('}');

    if (m_cmbReplaceRate.GetCount() == 0) {
        for (const char* rate : kReplaceRates)
            m_cmbReplaceRate.AddString(QLatin1String(rate));
    }
    m_cmbReplaceRate.SetCurSel(3);

    m_cfPhrase = CHARFORMATW();
    m_cfPhrase.dwMask = CFM_UNDERLINE;
    m_cfPhrase.dwEffects = CFE_UNDERLINE;

    m_listArticles.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    if (m_listArticles.columnCount() == 0) {
        m_listArticles.InsertColumn(0, QStringLiteral("Number#"), LVCFMT_LEFT, 50);
        m_listArticles.InsertColumn(1, QStringLiteral("Replaced"), LVCFMT_LEFT, 95);
        m_listArticles.FitColumnToNumbers(0); // runs of thousands of articles
    }

    UiThread::call([this] {
        SetUpReplaceWayTabs();
        m_nCurrentPanel = 0;

        // The Manual view of the left panel.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 &m_stcArticleAmount, &m_stcReplaceRate, &m_cmbArticleAmount, &m_cmbReplaceRate, &m_btnAutoRewrite,
                 &m_btnMagicRewrite, &m_stcArticleList, &m_listArticles, &m_btnSaveAll})
            control->hide();
        m_chkShowSource.show();
        m_btnSearchPhrase.show();
        QRect reserved = m_editReserved.geometry();
        reserved.setBottom(m_btnSearchPhrase.geometry().top() - 5 - 1);
        m_editReserved.setGeometry(reserved);

        m_pActiveEdit = &m_editArticle;
        for (CMyRichEditCtrl* editor : {&m_editArticle, &m_editSource}) {
            QPalette palette = editor->palette();
            palette.setColor(QPalette::Base, Qt::white);
            editor->setPalette(palette);
        }

        m_dlgReplace.OnInitDialog();
        m_dlgReplace.move(400, 300);
        m_dlgReplace.hide();
        m_dlgReplace.SetAutoJump(true);
    });
}

void CSynpadDlg::LoadSettings()
{
    m_strArticleAmount = ReadSetting("Default Articles Number=");
    if (m_strArticleAmount.isEmpty())
        m_strArticleAmount = QStringLiteral("2");
    m_cmbArticleAmount.SetWindowText(m_strArticleAmount);

    m_strIgnoreWords = ReadSetting("Default Ignore Words=");
    m_strReservedWords = ReadSetting("Default Reserved Words=");
    UiThread::call([this] { m_editReserved.setPlainText(m_strReservedWords); });

    ApplyLanguage(ReadSetting("Language="));
    m_cmbReplaceRate.SetCurSel(ReadSettingNumber("Default Replace Degree="));
    ShowSourceSetting(ReadSettingNumber("Always Display Source Article=") != 0);
    m_nSaveAllFormat = ReadSettingNumber("Default Saveall Format=");
    m_bScrambleData = !IsMaintenanceMode();

    BuildWordFormats();
    m_editArticle.SetDefaultCharFormat(m_cfDefault);
    m_editSource.SetDefaultCharFormat(m_cfDefault);
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() | kArticleEventMask);
    // Automatic font switching needs no switching off: these editors keep
    // the chosen face for all text.
    ShowWordColours();
}

void CSynpadDlg::ShowSourceSetting(bool alwaysShown)
{
    if (!alwaysShown) {
        ShowSourceArticle(false); // the article editor takes the pane's place
        return;
    }
    UiThread::call([this] {
        m_chkShowSource.setChecked(true);
        m_chkShowSource.setEnabled(false); // the pane cannot be hidden then
        m_stcSourceArticle.show();
        m_editSource.show();
    });
}

void CSynpadDlg::BuildWordFormats()
{
    m_cfDefault = CHARFORMATW();
    m_cfDefault.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE;
    m_cfDefault.bPitchAndFamily = 0x40;
    const QString face = ReadSetting("Default Words Font=");
    m_cfDefault.setFaceName(face.isEmpty() ? QStringLiteral("Times New Roman") : face);
    const QString size = ReadSetting("Default Words Size=");
    m_cfDefault.yHeight = (size.isEmpty() ? 12 : StringToInt(size)) * 20;
    const bool bold = ReadSettingNumber("Default Words Bold=") != 0;
    if (bold) {
        m_cfDefault.dwMask |= CFM_BOLD;
        m_cfDefault.dwEffects |= CFE_BOLD;
    }
    const bool italic = ReadSettingNumber("Default Words Italic=") != 0;
    if (italic) {
        m_cfDefault.dwMask |= CFM_ITALIC;
        m_cfDefault.dwEffects |= CFE_ITALIC;
    }
    UiThread::call([this, bold, italic] {
        if (bold)
            m_btnBold.setChecked(true);
        if (italic)
            m_btnItalic.setChecked(true);
    });
    m_cfDefault.crTextColor = COLORREF(ReadSettingNumber("Default Words Color="));

    m_cfReplaced = m_cfDefault;
    const COLORREF replaced = COLORREF(ReadSettingNumber("Replaced Words Color="));
    m_cfReplaced.crTextColor = replaced == 0 ? RGB(0, 0, 255) : replaced;
    m_cfReserved = m_cfDefault;
    const COLORREF reserved = COLORREF(ReadSettingNumber("Reserved Words Color="));
    m_cfReserved.crTextColor = reserved == 0 ? RGB(255, 0, 0) : reserved;
}

void CSynpadDlg::ShowWordColours()
{
    const auto show = [](CColorButton& button, COLORREF colour) {
        button.m_crColor = colour;
        button.Invalidate();
    };
    show(m_btnDefaultColor, m_cfDefault.crTextColor);
    show(m_btnReplacedColor, m_cfReplaced.crTextColor);
    show(m_btnReservedColor, m_cfReserved.crTextColor);
}

void CSynpadDlg::ApplyLanguage(const QString& language)
{
    const QString text = LoadLanguageText(language);
    if (text.isEmpty())
        return;
    ApplyMenuBarTexts(text);
    const qsizetype mainAt = text.indexOf(QStringLiteral("[Main Dialog]"));
    ApplyMainDialogTexts(SectionText(text, QStringLiteral("[Main Dialog]")));

    // The sections after "[Main Dialog]": find and replace, then tooltips.
    const QString rest = mainAt < 0 ? text : text.mid(mainAt + 1);
    const qsizetype findAt = rest.indexOf(QStringLiteral("[Find & Replace Dialog]"));
    if (findAt >= 0 && m_dlgFindReplace.HasWindow()) {
        ApplyFindReplaceTexts();
        m_dlgFindReplace.ShowCaptionsAsTooltips();
        m_dlgFindReplace.update();
    }
    const QString fromFind = findAt < 0 ? rest : rest.mid(findAt);
    const qsizetype tipsAt = fromFind.indexOf(QStringLiteral("[Tooltips]"));
    ApplyTooltips(tipsAt < 0 ? QString() : fromFind.mid(tipsAt));
}

void CSynpadDlg::ApplyMenuBarTexts(const QString& text)
{
    const char* const keys[] = {"ID_FILE", "ID_EDIT", "ID_CONFIG", "ID_REGISTER"};
    for (int i = 0; i < 4; ++i) {
        const QString caption = GetLanguageValue(text, QStringLiteral("\r\n") + QLatin1String(keys[i]) + u'=');
        if (!caption.isEmpty())
            m_btnMenuBar[i].SetCaption(caption);
    }
    m_btnMenuBar[4].SetCaption(g_strLanguage);
    LayoutMenuBar();
    UiThread::call([this] { repaint(0, 0, 700, 50); });
    // The system menu's items (SC_RESTORE ... SC_CLOSE): the window has no
    // system menu of its own here, so there is nothing to rename.
}

void CSynpadDlg::ApplyMainDialogTexts(const QString& section)
{
    const auto value = [&section](const char* key) {
        return GetLanguageValue(section, QStringLiteral("\r\n") + QLatin1String(key) + u'=');
    };
    const auto apply = [](auto& control, const QString& v) {
        if (!v.isEmpty())
            control.SetWindowText(v);
    };
    const auto caption = [](CNButtonEx& button, const QString& v) {
        if (!v.isEmpty())
            button.SetCaption(v);
    };
    // Without the line start, as it always was: the section's first line.
    apply(m_stcReservedWords, GetLanguageValue(section, QStringLiteral("Reserved Words=")));
    apply(m_stcArticleAmount, value("Articles Number"));
    apply(m_stcReplaceRate, value("Replace Degree"));

    const int rate = m_cmbReplaceRate.GetCurSel();
    m_cmbReplaceRate.ResetContent();
    for (int item = 0; item < 6; ++item) {
        const QString v = value(QStringLiteral("Replace Degree Item%1").arg(item).toLatin1().constData());
        if (!v.isEmpty())
            m_cmbReplaceRate.AddString(v);
    }
    m_cmbReplaceRate.SetCurSel(rate);

    caption(m_btnSearchPhrase, value("Analyze"));
    caption(m_btnAutoRewrite, value("Auto Generate"));
    const QString showSource = value("Display Source Article");
    if (!showSource.isEmpty())
        m_chkShowSource.SetText(showSource);
    apply(m_stcArticleList, value("Articles List"));
    // The headers follow the language even when it leaves them empty.
    UiThread::call([this, &value] {
        m_listArticles.headerItem()->setText(0, value("Articles List Column0"));
        m_listArticles.headerItem()->setText(1, value("Articles List Column1"));
    });
    caption(m_btnMagicRewrite, value("Magic Generate"));
    UiThread::call([this, &value] {
        for (int tab = 0; tab < 2 && tab < m_tabReplaceWay.m_nTabs; ++tab) {
            const QString v = value(tab == 0 ? "Replace Way0" : "Replace Way1");
            if (!v.isEmpty())
                m_tabReplaceWay.SetTabText(tab, v);
        }
        m_tabReplaceWay.update();
    });

    const auto afterColon = [](const QString& label) {
        const qsizetype colon = label.indexOf(u':');
        return colon > 0 ? label.mid(colon + 1) : QString();
    };
    const QString wordsHeader = value("Btn WordsInfo Header");
    const QString wordsCaption = m_btnWordsInfo.GetWindowText();
    if (!wordsHeader.isEmpty() && wordsCaption.indexOf(u':') > 0)
        m_btnWordsInfo.SetCaption(wordsHeader + afterColon(wordsCaption));

    // A label that shows a file name keeps it.
    const QString operating = value("Operating Article");
    if (!operating.isEmpty() && !m_stcOperatingArticle.GetWindowText().contains(u'.'))
        m_stcOperatingArticle.SetText(operating);
    // The labels keep their counts behind the new prefix.
    m_stcWordAmount.SetText(value("Words Number") + afterColon(m_stcWordAmount.GetWindowText()));
    apply(m_stcStatistics, value("Statistics"));
    const QString replaced = value("Replaced");
    if (!replaced.isEmpty())
        m_stcReplaced.SetText(replaced + afterColon(m_stcReplaced.GetWindowText()));
    apply(m_stcSaveArticle, value("Save Current Article"));
    apply(m_stcSourceArticle, value("Source Article"));
    caption(m_btnSave, value("Save"));
    caption(m_btnSaveAll, value("Save all"));
}

void CSynpadDlg::ApplyTooltips(const QString& section)
{
    const struct
    {
        QWidget* control;
        const char* key;
    } tips[] = {
        {&m_btnSearchPhrase, "Tooltip_Main_Button_Search_Phrase"},
        {&m_btnWordsInfo, "Tooltip_Main_Button_Words_Info"},
        {&m_btnAutoRewrite, "Tooltip_Main_Button_Auto_Rewrite"},
        {&m_btnSave, "Tooltip_Main_Button_Save"},
        {&m_btnSaveAll, "Tooltip_Main_Button_Save_All"},
        {&m_btnMagicRewrite, "Tooltip_Main_Button_Magic_Rewrite"},
        {&m_btnFont, "Tooltip_Main_Button_Font"},
        {&m_btnBold, "Tooltip_Main_Button_Font_Bold"},
        {&m_btnItalic, "Tooltip_Main_Button_Font_Italic"},
        {&m_btnDefaultColor, "Tooltip_Main_Button_Font_Default_Color"},
        {&m_btnReplacedColor, "Tooltip_Main_Button_Font_Replaced_Color"},
        {&m_btnReservedColor, "Tooltip_Main_Button_Font_Reserved_Color"},
        {&m_chkSelectAll, "Tooltip_Check_Select_All_Article"},
        {&m_btnClose, "Tooltip_Button_Close"},
        {&m_btnMinimize, "Tooltip_Button_Minisize"},
    };
    UiThread::call([&] {
        // Set also from an empty value: a button then shows its caption.
        for (const auto& tip : tips) {
            const QString v = GetLanguageValue(section, QStringLiteral("\r\n") + QLatin1String(tip.key) + u'=');
            const auto* button = qobject_cast<const QAbstractButton*>(tip.control);
            tip.control->setToolTip(v.isEmpty() && button ? button->text() : v);
        }
    });
}

void CSynpadDlg::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate)
        return;
    m_strArticle = m_editArticle.GetWindowText();
    m_strSource = m_editSource.GetWindowText();
    m_strArticleAmount = m_cmbArticleAmount.GetWindowText();
    m_strReservedWords = UiThread::call([this] { return m_editReserved.toPlainText(); });
    m_strReplaceRate = m_cmbReplaceRate.GetWindowText();
}
