// The article editors: selection, focus, scrolling, the original-article
// pane and the keyboard.
#include "app/SynpadDlg.h"

bool CSynpadDlg::PreTranslateMessage(QObject* /*target*/, QEvent* /*event*/)
{
    // Built by the editor-navigation work.
    return false;
}

void CSynpadDlg::OnEnSelchangeArticle()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::OnEnSetfocusSource()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::OnEnSetfocusArticle()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::OnEnScrollArticle()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::OnBnClickedShowSource()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::ShowSourceArticle(bool show)
{
    UiThread::call([this, show] {
        m_chkShowSource.setChecked(show);
        m_chkShowSource.update();
        QRect article = m_editArticle.geometry();
        const QRect source = m_editSource.geometry();
        m_stcSourceArticle.setVisible(show);
        m_editSource.setVisible(show);
        // Shown, the article ends 15 pixels above the pane; hidden, it takes
        // the pane's place.
        article.setHeight(show ? source.top() - 15 - article.top() : source.y() + source.height() - article.top());
        m_editArticle.setGeometry(article);
        if (show)
            m_editArticle.repaint();
    });
}
