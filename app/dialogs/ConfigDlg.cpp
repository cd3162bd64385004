/*
 * Shows and saves the program's settings. The constructor lays out and connects the controls in
 * dialog units. DoModal calls OnInitDialog before the modal loop: it skins the controls, fills the
 * language list, loads the texts of the current language and then the values stored in Config.ini.
 * OK copies the controls into three strings through DoDataExchange, then SaveSettings writes every
 * value to Config.ini and passes the language, the source-pane choice and edited ignore words to
 * the owner when it is a CSynpadDlg. Cancel and the close button reject without writing anything.
 */
#include "app/dialogs/ConfigDlg.h"

#include "app/mainwindow/SynpadDlg.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "controls/skin/SkinIds.h"
#include "engine/text/TextNumbers.h"
#include "platform/DialogUnits.h"
#include "platform/OwnedWindow.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QKeyEvent>

#include <optional>
#include <utility>

namespace {

// The number of replace-rate items and the index LoadValues falls back to when no valid rate is
// stored.
constexpr int kReplaceRates = 6;
constexpr int kGeneralRate = 3;

// Converts a rectangle in dialog units to pixels with the 8-point template font, so the layout
// follows that font's metrics.
void Place(QWidget& control, int x, int y, int width, int height)
{
    control.setGeometry(DialogUnits::toPixels(x, y, width, height, DialogUnits::kShellDlg8));
}

// A comma-separated word list without the blanks, tabs and line breaks
// around its items: the lists match their items character for character,
// and a line break would end the value in Config.ini.
QString TrimmedListItems(const QString& list)
{
    // For example, "red , blue\r\n,green" becomes "red,blue,green"; empty items stay in place
    // ("a,,b" is kept) and an empty list stays empty.
    QStringList items = list.split(u',');
    for (QString& item : items)
        item = item.trimmed();
    return items.join(u',');
}

} // namespace

CConfigDlg::CConfigDlg(QWidget* owner)
    : CSkinnedDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    KeepOffTaskbar(*this); // it belongs to the main window's entry
    setFont(DialogUnits::TemplateFont(DialogUnits::kShellDlg8));
    setFixedSize(DialogUnits::toPixels(QSize(370, 277), DialogUnits::kShellDlg8));
    CreateControls();
    ConnectMessageMap();
}

CConfigDlg::~CConfigDlg() = default;

void CConfigDlg::CreateControls()
{
    // The controls are members built without a parent, so each one is given this dialog as parent
    // here, together with its object name.
    const std::pair<QWidget*, const char*> names[] = {
        {&m_stcTitle, "stcTitle"},
        {&m_btnClose, "btnClose"},
        {&m_stcLanguage, "stcLanguage"},
        {&m_cmbLanguage, "cmbLanguage"},
        {&m_stcArticleAmount, "stcArticleAmount"},
        {&m_cmbArticleAmount, "cmbArticleAmount"},
        {&m_stcReplaceRate, "stcReplaceRate"},
        {&m_cmbReplaceRate, "cmbReplaceRate"},
        {&m_chkShowSource, "chkShowSource"},
        {&m_stcIgnoreWords, "stcIgnoreWords"},
        {&m_editIgnoreWords, "editIgnoreWords"},
        {&m_stcReservedWords, "stcReservedWords"},
        {&m_editReservedWords, "editReservedWords"},
        {&m_btnOK, "btnOK"},
        {&m_btnCancel, "btnCancel"},
    };
    for (const auto& [control, name] : names) {
        control->setParent(this);
        control->setObjectName(QLatin1String(name));
    }
    Place(m_stcTitle, 9, 4, 82, 9);
    Place(m_btnClose, 352, 2, 12, 8);
    Place(m_stcLanguage, 13, 25, 62, 9);
    Place(m_cmbLanguage, 80, 22, 84, 12);
    Place(m_stcArticleAmount, 186, 25, 91, 9);
    Place(m_cmbArticleAmount, 281, 22, 72, 12);
    Place(m_stcReplaceRate, 13, 49, 79, 10);
    Place(m_cmbReplaceRate, 100, 44, 64, 12);
    Place(m_chkShowSource, 185, 48, 127, 10);
    Place(m_stcIgnoreWords, 13, 70, 166, 8);
    Place(m_editIgnoreWords, 12, 80, 342, 63);
    Place(m_stcReservedWords, 13, 154, 166, 9);
    Place(m_editReservedWords, 12, 163, 342, 63);
    Place(m_btnOK, 86, 241, 46, 14);
    Place(m_btnCancel, 207, 241, 46, 14);

    // English defaults; ApplyTexts replaces each one the language file supplies.
    m_stcTitle.SetText(QStringLiteral("Settings"));
    m_btnClose.SetCaption(QStringLiteral("x"));
    m_btnOK.SetCaption(QStringLiteral("OK"));
    m_btnCancel.SetCaption(QStringLiteral("Cancel"));
    m_editIgnoreWords.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_editReservedWords.setLineWrapMode(QPlainTextEdit::NoWrap); // scrolls horizontally too
    // Tab and Shift+Tab go on to the next control, as in an edit box; a tab
    // in a list would become part of a word.
    m_editIgnoreWords.setTabChangesFocus(true);
    m_editReservedWords.setTabChangesFocus(true);
    // "简体中文 -- Chinese(Simplified)": the closed list shows the part before
    // " -- " when the whole name is too wide for it.
    m_cmbLanguage.m_shortText = [](const QString& name) { return name.section(QStringLiteral(" -- "), 0, 0); };
    // The box is a DropDown, so the user may also type another amount; it is saved as the typed
    // text.
    for (const char* amount : {"1", "20", "50", "100", "200", "500", "800", "1000"})
        m_cmbArticleAmount.AddString(QLatin1String(amount));
}

void CConfigDlg::ConnectMessageMap()
{
    // Cancel and the close button both bypass SaveSettings, so Config.ini is written only through
    // OK.
    connect(&m_btnOK, &QPushButton::clicked, this, &CConfigDlg::OnBnClickedOk);
    connect(&m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

int CConfigDlg::DoModal()
{
    OnInitDialog();
    adjustPosition(parentWidget()); // made where it stands, as the main window
    return exec();
}

bool CConfigDlg::OnInitDialog()
{
    // ApplyTexts must come before LoadValues: it refills the rate list, which would undo the
    // selection LoadValues sets.
    SkinControls();
    FillLanguageList();
    ApplyTexts();
    update();
    LoadValues();
    // Reports only whether Config.ini exists; the values have already been loaded or defaulted
    // either way.
    return QFileInfo::exists(kConfigIni);
}

void CConfigDlg::FillLanguageList()
{
    m_cmbLanguage.ResetContent();
    const QString folder = LanguageFolder();
    const QString english = JoinPath(folder, QStringLiteral("English.ini"));
    // English.ini comes first when present, and the other language files follow it.
    if (QFileInfo::exists(english))
        m_cmbLanguage.AddString(LanguageNameOfFile(english));
    for (const QString& file : OtherLanguageFileNames(folder))
        m_cmbLanguage.AddString(LanguageNameOfFile(JoinPath(folder, file)));
    // The first entry whose name equals g_strLanguage is selected; when none matches, the first
    // entry is.
    int current = -1;
    for (int i = 0; i < m_cmbLanguage.GetCount() && current < 0; ++i) {
        if (m_cmbLanguage.GetLBText(i) == g_strLanguage)
            current = i;
    }
    m_cmbLanguage.SetCurSel(current < 0 ? 0 : current);
}

void CConfigDlg::ApplyTexts()
{
    // The dialog's own section first: a key such as Cancel stands in other
    // sections too, with other texts.
    const QString section = SectionText(LoadLanguageText(g_strLanguage), QStringLiteral("[Config Dialog]"));
    // Keys are looked up as "\r\nKey=" within the [Config Dialog] section only.
    const auto value = [&section](const QString& key) {
        return GetLanguageValue(section, QStringLiteral("\r\n") + key + u'=');
    };
    // An empty value leaves the control's current text.
    const auto apply = [&value](auto& control, const char* key) {
        const QString text = value(QLatin1String(key));
        if (!text.isEmpty())
            control.SetWindowText(text);
    };
    apply(m_stcTitle, "Settings");
    apply(m_stcLanguage, "Default Language");
    apply(m_stcArticleAmount, "Default Articles Number");
    apply(m_stcReplaceRate, "Default Replace Degree");
    apply(m_stcIgnoreWords, "Ignore Words");
    apply(m_stcReservedWords, "Default Reserved Words");
    const QString showSource = value(QStringLiteral("Always Display Source Article"));
    if (!showSource.isEmpty())
        m_chkShowSource.SetText(showSource);
    const QString ok = value(QStringLiteral("OK"));
    if (!ok.isEmpty())
        m_btnOK.SetCaption(ok);
    const QString cancel = value(QStringLiteral("Cancel"));
    if (!cancel.isEmpty())
        m_btnCancel.SetCaption(cancel);

    // The selection is read before ResetContent and restored afterwards. Items are keyed Item0 to
    // Item5, and a missing key still adds an empty item, so the positions keep matching the stored
    // rate numbers.
    const int rate = m_cmbReplaceRate.GetCurSel();
    m_cmbReplaceRate.ResetContent();
    for (int item = 0; item < kReplaceRates; ++item)
        m_cmbReplaceRate.AddString(value(QStringLiteral("Default Replace Degree Item%1").arg(item)));
    m_cmbReplaceRate.SetCurSel(rate);
}

void CConfigDlg::LoadValues()
{
    const std::optional<QString> text = ReadConfigText();
    // Without Config.ini: amount item 1 ("20"), the first language, General and an unchecked box.
    // The word lists stay empty.
    if (!text) {
        m_cmbArticleAmount.SetCurSel(1);
        m_cmbLanguage.SetCurSel(0);
        m_cmbReplaceRate.SetCurSel(kGeneralRate);
        m_chkShowSource.SetCheck(0);
        return;
    }
    const auto value = [&text](const char* key) { return ValueEndedByLineBreak(*text, QLatin1String(key)); };
    // The amount is set as text, so a stored value that is not in the list still shows.
    if (const auto amount = value("Default Articles Number="))
        m_cmbArticleAmount.SetWindowText(*amount);
    m_editIgnoreWords.setPlainText(value("Default Ignore Words=").value_or(QString()));
    m_editReservedWords.setPlainText(value("Default Reserved Words=").value_or(QString()));
    // Clearing the modified flags after filling means only the user's edits count, and
    // SaveSettings writes a list only when it was edited.
    m_editIgnoreWords.document()->setModified(false);
    m_editReservedWords.document()->setModified(false);
    m_cmbReplaceRate.SetCurSel(kGeneralRate);
    // For example, a stored "2" selects item 2, while "7" or a negative number leaves General (3).
    if (const auto rate = value("Default Replace Degree=")) {
        // A stored number outside the six rates keeps "General".
        const int index = StringToInt(*rate);
        if (index >= 0 && index < kReplaceRates)
            m_cmbReplaceRate.SetCurSel(index);
    }
    // Only a stored value of exactly 1 checks the box; a missing value or any other number leaves
    // it unchecked.
    m_chkShowSource.SetCheck(StringToInt(value("Always Display Source Article=").value_or(QString())) == 1 ? 1 : 0);
}

void CConfigDlg::DoDataExchange()
{
    m_strArticleAmount = m_cmbArticleAmount.GetWindowText();
    m_strIgnoreWords = TrimmedListItems(m_editIgnoreWords.toPlainText());
    m_strReservedWords = TrimmedListItems(m_editReservedWords.toPlainText());
}

CSynpadDlg* CConfigDlg::MainDialog() const
{
    // Null when the owner is not a CSynpadDlg; SaveSettings checks it before each call.
    return qobject_cast<CSynpadDlg*>(parentWidget());
}

void CConfigDlg::OnBnClickedOk()
{
    // Saving comes before accept, so the values are written while the controls still hold them.
    SaveSettings();
    accept();
}

void CConfigDlg::SaveSettings()
{
    // DoDataExchange must run first: the article amount and both word lists below are read from
    // its strings.
    DoDataExchange();
    CSynpadDlg* main = MainDialog();

    const int language = m_cmbLanguage.GetCurSel();
    const QString chosen = language < 0 ? QString() : m_cmbLanguage.GetLBText(language);
    // Nothing changes for an empty selection or the language already in use. Otherwise
    // g_strLanguage is updated before Config.ini and the main window.
    if (language >= 0 && chosen != g_strLanguage) {
        g_strLanguage = chosen;
        WriteConfigValue(QStringLiteral("Language="), chosen);
        if (main)
            main->ApplyLanguage(chosen);
    }

    // Stored as the item index, which is the number LoadValues reads back.
    WriteConfigValue(QStringLiteral("Default Replace Degree="), QString::number(m_cmbReplaceRate.GetCurSel()));

    // Applied and written on every OK, whether changed or not.
    const bool alwaysShown = m_chkShowSource.GetCheck() != 0;
    if (main)
        main->SetSourceAlwaysShown(alwaysShown);
    WriteConfigValue(QStringLiteral("Always Display Source Article="),
                     alwaysShown ? QStringLiteral("1") : QStringLiteral("0"));

    WriteConfigValue(QStringLiteral("Default Articles Number="), m_strArticleAmount);

    // Ignore words reach Config.ini and the main window only when edited. Reserved words are only
    // written.
    if (m_editIgnoreWords.document()->isModified()) {
        WriteConfigValue(QStringLiteral("Default Ignore Words="), m_strIgnoreWords);
        if (main)
            main->SetIgnoreWords(m_strIgnoreWords);
    }
    if (m_editReservedWords.document()->isModified())
        WriteConfigValue(QStringLiteral("Default Reserved Words="), m_strReservedWords);
}

void CConfigDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept(); // the word lists take their Enter before it reaches here
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CConfigDlg::SkinControls()
{
    m_pBackGround->m_pOwner = this;
    m_pBackGround->SetSkinBitmap(SkinIds::kSettingsBackground, CBackGround::KindTop);
    // A close button that is not owner-drawn is moved one pixel down.
    if (!m_btnClose.IsOwnerDraw())
        m_btnClose.move(m_btnClose.pos() + QPoint(0, 1));
    // Four bitmaps per button: the third repeats the hover picture and the fourth repeats the
    // normal one.
    SkinButton(
        m_btnClose, 2,
        {SkinIds::kSettingsClose, SkinIds::kSettingsCloseHover, SkinIds::kSettingsCloseHover, SkinIds::kSettingsClose},
        RGB(0, 0, 0));
    const int dialogButton[4] = {SkinIds::kDialogButton, SkinIds::kDialogButtonHover, SkinIds::kDialogButtonHover,
                                 SkinIds::kDialogButton};
    SkinButton(m_btnOK, 5, dialogButton, RGB(0, 0, 0));
    m_btnOK.SetIconBitmaps(SkinIds::kTickIcon, SkinIds::kTickIcon, SkinIds::kTickIcon, SkinIds::kTickIcon);
    SkinButton(m_btnCancel, 5, dialogButton, RGB(0, 0, 0));
    m_btnCancel.SetIconBitmaps(SkinIds::kCrossIcon, SkinIds::kCrossIcon, SkinIds::kCrossIcon, SkinIds::kCrossIcon);
    SetButtonFonts({&m_btnOK, &m_btnCancel}, 15, 700);
    m_chkShowSource.SetStripBitmap(SkinIds::kCheckStrip);
    // White, bold, 14-point Arial title.
    m_stcTitle.m_crText = RGB(255, 255, 255);
    m_stcTitle.SetTextFont(QStringLiteral("Arial"), 700, 14);
}
