// The article list: the original article and the generated ones, each in its
// file in "temp"; viewing, write-back of edits, delete, sort and check marks.
#include "app/mainwindow/SynpadDlg.h"

#include "app/ResourceIds.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "controls/richedit/RtfFile.h"
#include "engine/generation/ArticleFiles.h"
#include "engine/generation/ArticleList.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>

bool g_bSortAscending = false;

namespace {

// A label's text up to and including its first ":" (nothing without one).
QString UpToFirstColon(const QString& text)
{
    return text.left(text.indexOf(u':') + 1);
}

} // namespace

void CSynpadDlg::OnLvnItemchangedArticles(int row, std::uint32_t newState, std::uint32_t /*oldState*/)
{
    if (!m_autoRewrite.IsListReady() || m_autoRewrite.IsGenerating())
        return;
    m_stcWordAmount.ShowWindow(SW_HIDE);
    if (row < 0)
        return;
    // Another row chosen: a missing file may be reported again.
    if (row != m_nMissingArticleRow && (newState & LVIS_SELECTED))
        m_nMissingArticleRow = -1;
    m_autoRewrite.SetGenerated(false); // loading is no edit
    m_bWriteBackFailed = false;
    const QString name = m_listArticles.GetItemText(row, 0);
    m_stcOperatingArticle.SetText(name + QStringLiteral(".rtf"));
    m_stcReplaced.SetText(UpToFirstColon(m_stcReplaced.GetWindowText()) + m_listArticles.GetItemText(row, 1));

    const QString path = ArticleFilePath(name);
    if (QFileInfo::exists(path)) {
        // Loading moves the caret too: without the notification, so that the
        // keyboard stays with the list (a Delete key then deletes the row).
        const std::uint32_t mask = m_editArticle.GetEventMask();
        m_editArticle.SetEventMask(mask & ~ENM_SELCHANGE);
        m_editArticle.SetRTF(RtfFile::read(path));
        m_editArticle.SetSel(0, 0);
        m_editArticle.SetEventMask(mask);
        m_dlgReplace.hide();
    } else if (row != m_nMissingArticleRow && (newState & (LVIS_SELECTED | LVIS_FOCUSED))) {
        // Once per choice of the row, not for each of its notifications.
        m_nMissingArticleRow = row;
        LanguageMessageBox(kMsgArticleMissing, QMessageBox::Critical, QMessageBox::Ok, QString(), this);
    }
    m_stcWordAmount.ShowWindow(SW_HIDE);
    m_stcReplaced.ShowWindow(SW_SHOW);
    m_autoRewrite.SetGenerated(true);
}

void CSynpadDlg::OnEnChangeArticle()
{
    if (!m_autoRewrite.HasGenerated())
        return;
    const QString path = QLatin1String(kArticleFolder) + u'/' + m_stcOperatingArticle.GetWindowText();
    if (!QFileInfo::exists(path))
        return;
    QString error;
    if (RtfFile::write(path, m_editArticle.GetRTF(), &error) || m_bWriteBackFailed)
        return;
    // Once per shown article, not at every keystroke.
    m_bWriteBackFailed = true;
    ShowMessage(Message::EditNotSaved, QMessageBox::Critical, this, {path, error});
}

QMenu* CSynpadDlg::CreateArticleListMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuArticleList"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString language = LoadLanguageText(g_strLanguage);
    const struct
    {
        int id;
        const char16_t* key;
        const char16_t* text; // the menu template's
    } items[] = {
        {ID_ARTICLE_DELETE, u"\r\nID_EDIT_DELETE=", u"&Delete"},
        {IDC_SAVE, u"\r\nID_FILE_SAVE=", u"&Save"},
        {IDC_SAVE_ALL, u"\r\nID_FILE_SAVEALL=", u"Save &All"},
    };
    for (const auto& item : items) {
        const QString value = GetLanguageValue(language, QString::fromUtf16(item.key));
        QAction* action = menu->addAction(value.isEmpty() ? QString::fromUtf16(item.text) : value);
        action->setData(item.id);
        connect(action, &QAction::triggered, this, [this, id = item.id] { OnCommand(id); });
    }
    return menu;
}

void CSynpadDlg::OnNMRclickArticles(int row, const QPoint& globalPos)
{
    if (row < 0)
        return;
    CreateArticleListMenu()->popup(globalPos);
}

void CSynpadDlg::OnDeleteArticle()
{
    // The rows selected now, from the bottom up: deleting the current row
    // makes the list select the next one, which stays.
    QList<int> rows;
    for (int row = m_listArticles.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listArticles.GetNextItem(row, LVNI_SELECTED))
        rows.prepend(row);
    for (const int row : rows) {
        const QString name = m_listArticles.GetItemText(row, 0);
        m_listArticles.DeleteItem(row);
        if (m_listArticles.GetItemCount() <= 5) {
            m_chkSelectAll.SetCheck(0);
            m_chkSelectAll.Invalidate();
            m_chkSelectAll.ShowWindow(SW_HIDE);
        }
        for (const QString& extension : {QStringLiteral(".rtf"), QStringLiteral(".txt")}) {
            const QString path = ArticleFilePath(name, extension);
            if (QFileInfo::exists(path))
                QFile::remove(path);
        }
    }
    if (!rows.isEmpty())
        ShowArticleAfterDeletion();
}

// The row the list moved to (its focus) becomes the selected one and shows
// its article; without one the editor shows nothing and edits go to no
// file.
void CSynpadDlg::ShowArticleAfterDeletion()
{
    int row = m_listArticles.GetNextItem(-1, LVNI_SELECTED);
    for (int i = 0; row < 0 && i < m_listArticles.GetItemCount(); ++i) {
        if (m_listArticles.GetItemState(i, LVIS_FOCUSED))
            row = i;
    }
    if (row >= 0) {
        const std::uint32_t both = LVIS_SELECTED | LVIS_FOCUSED;
        if (m_listArticles.GetItemState(row, both) == both)
            OnLvnItemchangedArticles(row, both, 0); // no change to notify
        else
            m_listArticles.SetItemState(row, both, both);
        m_listArticles.EnsureVisible(row);
        return;
    }
    m_autoRewrite.SetGenerated(false);
    const std::uint32_t mask = m_editArticle.GetEventMask();
    m_editArticle.SetEventMask(mask & ~ENM_SELCHANGE);
    m_editArticle.SetWindowText(QString());
    m_editArticle.SetEventMask(mask);
    m_dlgReplace.hide();
    m_stcOperatingArticle.SetText(QString());
    m_stcReplaced.SetText(UpToFirstColon(m_stcReplaced.GetWindowText()));
}

void CSynpadDlg::OnLvnKeydownArticles(int key)
{
    if (key == Qt::Key_Delete)
        OnDeleteArticle();
}

int CompareArticleItems(quintptr a, quintptr b, const ArticleSortInfo* info)
{
    if (info == nullptr || a >= quintptr(info->texts.size()) || b >= quintptr(info->texts.size()))
        return 0;
    return CompareArticleTexts(info->texts[qsizetype(a)], info->texts[qsizetype(b)], info->nColumn, g_bSortAscending);
}

void CSynpadDlg::OnLvnColumnclickArticles(int column)
{
    m_autoRewrite.SetListReady(false);
    g_bSortAscending = !g_bSortAscending;
    ArticleSortInfo info;
    info.pList = &m_listArticles;
    info.nColumn = column;
    const int count = m_listArticles.GetItemCount();
    for (int row = 0; row < count; ++row) {
        m_listArticles.SetItemData(row, quintptr(row));
        info.texts.append(m_listArticles.GetItemText(row, column));
    }
    m_listArticles.SortItems([&info](quintptr a, quintptr b) { return CompareArticleItems(a, b, &info); });
    m_autoRewrite.SetListReady(true);
}

void CSynpadDlg::OnNMClickArticles(int row, bool onCheckBox)
{
    if (row < 0)
        return;
    if (onCheckBox) {
        // The control toggles the check mark itself.
        m_listArticles.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_listArticles.EnsureVisible(row);
        return;
    }
    m_autoRewrite.SetListReady(false);
    m_listArticles.SetCheck(row, !m_listArticles.GetCheck(row));
    m_autoRewrite.SetListReady(true);
}

void CSynpadDlg::OnBnClickedSelectAll()
{
    const bool listReady = m_autoRewrite.IsListReady();
    const bool generated = m_autoRewrite.HasGenerated();
    m_autoRewrite.SetListReady(false);
    m_autoRewrite.SetGenerated(false);
    const bool check = m_chkSelectAll.GetCheck() != 0;
    const int count = m_listArticles.GetItemCount();
    for (int row = 0; row < count; ++row)
        m_listArticles.SetCheck(row, check);
    m_autoRewrite.SetListReady(listReady);
    m_autoRewrite.SetGenerated(generated);
}
