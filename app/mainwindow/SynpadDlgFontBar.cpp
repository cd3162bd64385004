// The font bar, the three colour buttons and the statistics box. The font
// and colour controls store the user's choice in Config.ini and show it on
// the control; the editors keep the formats of this start until the next.
#include "app/mainwindow/SynpadDlg.h"

#include "app/settings/ConfigIni.h"
#include "controls/skin/SkinIds.h"
#include "platform/ColorDialog.h"

#include <array>

namespace {

int Bottom(const QRect& rect)
{
    return rect.y() + rect.height();
}

// The editors end two pixels above reference: both when the article editor
// covers the hidden original pane, else the original pane alone.
void LayOutEditorsAbove(QWidget& article, QWidget& source, const QWidget& reference)
{
    const int limit = reference.geometry().top() - 2;
    const auto endAt = [limit](QWidget& editor) {
        QRect rect = editor.geometry();
        rect.setHeight(limit - rect.top());
        editor.setGeometry(rect);
    };
    const bool articleCoversPane = Bottom(article.geometry()) == Bottom(source.geometry());
    endAt(source);
    if (articleCoversPane)
        endAt(article);
}

// The sizes of one family into the size box, the first chosen.
void FillFontSizes(CComboBoxCtrl& sizes, CWizFontsEnumerator& fonts, int family)
{
    sizes.ResetContent();
    for (const int size : fonts.GetSizes(family)) {
        const int item = sizes.AddString(QString::number(size));
        sizes.SetItemData(item, quintptr(size));
    }
    sizes.SetCurSel(0);
}

// A style button is usable when the family has that face and not only it.
void EnableStyleButton(CCheckButton& button, bool hasFace, bool onlyFace)
{
    button.EnableButton(hasFace && !onlyFace);
}

void StoreToggle(const CCheckButton& button, const char* key)
{
    WriteConfigValue(QLatin1String(key), button.isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Runs the colour dialog on the colour in use; a different confirmed colour
// goes onto the button and into Config.ini under key.
void ChooseWordColour(QWidget* owner, COLORREF inUse, CColorButton& button, const char* key)
{
    const std::optional<QColor> chosen = ColorDialog::choose(ToQColor(inUse), owner);
    if (!chosen)
        return;
    const COLORREF colour = ToColorRef(*chosen);
    if (colour == inUse)
        return;
    button.m_crColor = colour;
    button.Invalidate();
    WriteConfigValue(QLatin1String(key), QString::number(colour));
}

} // namespace

std::array<QWidget*, 7> CSynpadDlg::FontPanel()
{
    return {&m_cmbFontName,     &m_btnItalic,        &m_btnBold,         &m_cmbFontSize,
            &m_btnDefaultColor, &m_btnReplacedColor, &m_btnReservedColor};
}

void CSynpadDlg::InitFontBar()
{
    m_cmbFontName.ResetContent();
    m_fontEnumerator.Enumerate();
    for (qsizetype family = 0; family < m_fontEnumerator.m_arrFonts.size(); ++family) {
        const int item = m_cmbFontName.AddString(m_fontEnumerator.m_arrFonts[family].m_strName);
        m_cmbFontName.SetItemData(item, quintptr(family));
    }
    if (m_cmbFontName.GetCount() > 0)
        m_cmbFontName.SetCurSel(0);
    m_cmbFontSize.ResetContent();

    QString face = ReadIniValue(kConfigIni, QStringLiteral("Default Words Font="));
    if (face.isEmpty())
        face = QStringLiteral("Times New Roman");
    for (int item = 0; item < m_cmbFontName.GetCount(); ++item) {
        if (m_cmbFontName.GetLBText(item) == face) {
            m_cmbFontName.SetCurSel(item);
            break;
        }
    }
    if (m_cmbFontName.GetCount() > 0) {
        FillFontSizes(m_cmbFontSize, m_fontEnumerator, int(m_cmbFontName.GetItemData(m_cmbFontName.GetCurSel())));
        const QString size = ReadIniValue(kConfigIni, QStringLiteral("Default Words Size="));
        for (int item = 0; !size.isEmpty() && item < m_cmbFontSize.GetCount(); ++item) {
            if (m_cmbFontSize.GetLBText(item) == size) {
                m_cmbFontSize.SetCurSel(item);
                break;
            }
        }
    }

    // The toggle buttons' bitmaps: normal, hover, pressed, disabled.
    m_btnBold.SetBitmaps(SkinIds::kBold, SkinIds::kBoldOn, SkinIds::kBoldOn, SkinIds::kBold);
    m_btnItalic.SetBitmaps(SkinIds::kItalic, SkinIds::kItalicOn, SkinIds::kItalicOn, SkinIds::kItalic);
    m_btnFont.SetBitmaps(SkinIds::kFontBar, SkinIds::kFontBarOn, SkinIds::kFontBarOn, SkinIds::kFontBar);

    for (QWidget* control : FontPanel())
        control->hide();
    LayOutEditorsAbove(m_editArticle, m_editSource, m_cmbStatistics);
}

void CSynpadDlg::OnBnClickedDefaultColor()
{
    m_dlgReplace.hide();
    ChooseWordColour(this, m_cfDefault.crTextColor, m_btnDefaultColor, "Default Words Color=");
}

void CSynpadDlg::OnBnClickedReplacedColor()
{
    m_dlgReplace.hide();
    ChooseWordColour(this, m_cfReplaced.crTextColor, m_btnReplacedColor, "Replaced Words Color=");
}

void CSynpadDlg::OnBnClickedReservedColor()
{
    m_dlgReplace.hide();
    ChooseWordColour(this, m_cfReserved.crTextColor, m_btnReservedColor, "Reserved Words Color=");
}

void CSynpadDlg::OnCbnSelchangeStatistics()
{
    // The box only lists the statistics: it never shows a chosen entry.
    m_cmbStatistics.SetCurSel(-1);
}

void CSynpadDlg::OnBnClickedFontBar()
{
    // The button is a toggle: the click has switched its state already.
    m_bFontPanelOpen = m_btnFont.isChecked();
    for (QWidget* control : FontPanel())
        control->setVisible(m_bFontPanelOpen);
    LayOutEditorsAbove(m_editArticle, m_editSource,
                       m_bFontPanelOpen ? static_cast<const QWidget&>(m_cmbFontName) : m_cmbStatistics);
}

void CSynpadDlg::OnCbnSelchangeFontName()
{
    const int item = m_cmbFontName.GetCurSel();
    if (!m_bFontPanelOpen || item < 0)
        return;
    WriteConfigValue(QStringLiteral("Default Words Font="), m_cmbFontName.GetLBText(item));
    const int family = int(m_cmbFontName.GetItemData(item));
    const bool boldOnly = m_fontEnumerator.IsBoldOnly(family); // finds the faces first
    const bool italicOnly = m_fontEnumerator.IsItalicOnly(family);
    const CWizFontsEnumerator::Font& font = m_fontEnumerator.m_arrFonts[family];
    EnableStyleButton(m_btnBold, font.m_bBold, boldOnly);
    EnableStyleButton(m_btnItalic, font.m_bItalic, italicOnly);
    FillFontSizes(m_cmbFontSize, m_fontEnumerator, family);
}

void CSynpadDlg::OnBnClickedBold()
{
    if (m_btnBold.m_bEnabled)
        StoreToggle(m_btnBold, "Default Words Bold=");
}

void CSynpadDlg::OnBnClickedItalic()
{
    if (m_btnItalic.m_bEnabled)
        StoreToggle(m_btnItalic, "Default Words Italic=");
}

void CSynpadDlg::OnCbnSelchangeFontSize()
{
    const int item = m_cmbFontSize.GetCurSel();
    if (m_bFontPanelOpen && item >= 0)
        WriteConfigValue(QStringLiteral("Default Words Size="), m_cmbFontSize.GetLBText(item));
}
