// The painted menu bar, the switch between the Manual and Auto panels and
// the library word count.
#include "app/mainwindow/SynpadDlg.h"

#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "controls/skin/SkinIds.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// The icons in front of the menu-bar buttons: File, Edit, Settings, Help,
// Language.
constexpr int kMenuIcons[5] = {SkinIds::kMenuFileIcon, SkinIds::kMenuEditIcon, SkinIds::kMenuSettingsIcon,
                               SkinIds::kMenuHelpIcon, SkinIds::kMenuLanguageIcon};

// A rectangle given as left, top, right, bottom (right and bottom outside).
QRect Rect(int left, int top, int right, int bottom)
{
    // QRect keeps an inclusive right and bottom, so one is taken off each: Rect(30, 10, 48, 28)
    // spans pixels 30 to 47 across, and its right() is 47.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

void PaintTransparentBitmap(const QRect& target, QPainter& dc, int bitmapId)
{
    // Adding one to right() and bottom() turns the inclusive edges back into the outside edges
    // that Rect was given.
    DrawKeyedImage(bitmapId, dc, target.left(), target.top(), target.right() + 1, target.bottom() + 1);
}

void CSynpadDlg::OnPaint(QPaintEvent*)
{
    QPainter dc(this);
    if (isMinimized()) {
        // A minimized window draws only its icon, centred; the +1 rounds the half up, so a width
        // of 101 puts the icon's left at 35.
        const QSize icon(32, 32);
        dc.fillRect(rect(), palette().window());
        m_hIcon.paint(&dc, QRect(QPoint((width() - icon.width() + 1) / 2, (height() - icon.height() + 1) / 2), icon));
        return;
    }
    PaintBackground(dc);
    for (int i = 0; i < 5; ++i) {
        // These icon rectangles are the ones LayoutMenuBar last computed.
        PaintTransparentBitmap(m_pMenuIconRects[i], dc, kMenuIcons[i]);
        // The bar is painted: the buttons draw their captions over it.
        m_btnMenuBar[i].m_pPaintDC = this;
    }
}

void CSynpadDlg::LayoutMenuBar()
{
    UiThread::call([this] {
        // All five captions are measured first, because each button's place follows from the
        // widths of those before it.
        int captionWidth[5];
        for (int i = 0; i < 5; ++i) {
            CNButtonExTran& button = m_btnMenuBar[i];
            button.SetOwnerDraw(true);
            button.m_nDrawMode = 4;
            button.m_crText = RGB(255, 255, 255);
            captionWidth[i] = button.AutoSize().width();
        }
        // Worked through: icon 0 spans 30 to 47, so its text starts at 48 + 3 = 51. A caption 40
        // wide ends at 91 (outside edge), and the next icon then spans 101 to 118.
        m_pMenuIconRects[0] = Rect(30, 10, 48, 28);
        for (int i = 0; i < 5; ++i) {
            const int textLeft = m_pMenuIconRects[i].right() + 1 + 3;
            m_pMenuTextRects[i] = Rect(textLeft, 10, textLeft + captionWidth[i], 30);
            const int textRight = m_pMenuTextRects[i].right() + 1;
            if (i + 1 < 5)
                m_pMenuIconRects[i + 1] = Rect(textRight + 10, 10, textRight + 28, 28);
            m_btnMenuBar[i].setGeometry(m_pMenuTextRects[i]);
        }
        update();
    });
}

void CSynpadDlg::OnStnClickedReplaceWay()
{
    const int panel = m_tabReplaceWay.m_nSelected;
    // A click on the panel already shown changes nothing. So does a negative selection, which
    // means no tab is chosen.
    if (panel == m_nCurrentPanel || panel < 0)
        return;
    m_nCurrentPanel = panel;
    const bool autoView = panel == 1;

    // The part of the panel that differs between the two pictures.
    const QRect area = m_chkShowSource.geometry().adjusted(-15, 0, 20, 255);
    m_pBackGround->SetSkinBitmap(autoView ? SkinIds::kAutoPanel : SkinIds::kManualPanel, CBackGround::KindPanel);
    update(area);

    for (QWidget* control : std::initializer_list<QWidget*>{&m_stcArticleAmount, &m_stcReplaceRate, &m_stcArticleList,
                                                            &m_cmbArticleAmount, &m_cmbReplaceRate, &m_btnAutoRewrite,
                                                            &m_listArticles, &m_btnSaveAll, &m_btnMagicRewrite})
        control->setVisible(autoView);
    // Select all appears only in the Auto view, and only when the list holds more than five
    // articles.
    m_chkSelectAll.setVisible(autoView && m_listArticles.GetItemCount() > 5);
    for (QWidget* control : std::initializer_list<QWidget*>{&m_chkShowSource, &m_btnSearchPhrase, &m_btnWordsInfo})
        control->setVisible(!autoView);
    QRect reserved = m_editReserved.geometry();
    // The reserved-words editor ends 5 pixels above the control below it. That is the article
    // amount box in Auto and the search-phrase button in Manual. The extra one is needed because
    // setBottom is inclusive.
    reserved.setBottom((autoView ? m_cmbArticleAmount.geometry().top() : m_btnSearchPhrase.geometry().top()) - 5 - 1);
    m_editReserved.setGeometry(reserved);
}

QString CSynpadDlg::CountLibraryWords()
{
    // A count stored in Config.ini wins; the library is counted only when none is stored and a
    // connection exists.
    QString count = ReadIniValue(kConfigIni, QStringLiteral("Words Number="));
    if (count.isEmpty() && m_dlgReplace.LibraryConnection()) {
        qint64 total = 0;
        try {
            const auto add = [&](const QString& statement) {
                Recordset rows(*m_dlgReplace.LibraryConnection(), statement);
                if (!rows.atEnd())
                    total += rows.number(QStringLiteral("n")).value_or(0);
            };
            // The total is the row count of [Other] plus one table for each letter A to Z, 27
            // tables in all. A result with no row, or a null n, adds nothing.
            add(QStringLiteral("Select Count(*) As n From [Other]"));
            for (char letter = 'A'; letter <= 'Z'; ++letter)
                add(QStringLiteral("Select Count(*) As n From ") + QLatin1Char(letter));
            count = QString::number(total);
            WriteConfigValue(QStringLiteral("Words Number="), count);
        } catch (const DbError& error) {
            ReportDatabaseError(error);
        }
    }
    // The header is read from the current language's file on each call, so the caption follows a
    // language change.
    const QString header =
        GetLanguageValue(SectionText(LoadLanguageText(g_strLanguage), QStringLiteral("[Main Dialog]")),
                         QStringLiteral("\r\nBtn WordsInfo Header="));
    m_btnWordsInfo.SetCaption(header + count);
    return count;
}
