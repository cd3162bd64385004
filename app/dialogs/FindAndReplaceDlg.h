#pragma once

#include "controls/skin/NButtonEx.h"
#include "controls/skin/NStaticEx.h"
#include "controls/skin/SkinnedDialog.h"

#include <QLineEdit>
#include <QString>

#include <functional>

class CMyRichEditCtrl;

// The main window's modeless find and replace dialog (template 108). It
// searches the owner's active editor for whole words, case-sensitively, and
// replaces the selection or every occurrence. Cancel and the close button
// hide it; Esc does nothing; Enter runs Find Next. The window is made once,
// by Create, and then only shown and hidden; it keeps its two texts.
class CFindAndReplaceDlg : public CSkinnedDialog
{
    Q_OBJECT

public:
    CFindAndReplaceDlg();
    ~CFindAndReplaceDlg() override;

    // Makes the window, owned by owner, and initialises it (OnInitDialog).
    // activeEditor gives the editor the commands act on at each call;
    // articleEditor is the one whose selection notifications are held back
    // while the caret goes to the start.
    void Create(QWidget* owner, std::function<CMyRichEditCtrl*()> activeEditor, CMyRichEditCtrl* articleEditor);
    bool HasWindow() const { return m_bCreated; }

    // Puts the "[Find & Replace Dialog]" texts of a language text on the
    // dialog (empty values included). Nothing changes when the section is
    // missing. Returns whether it was found.
    bool ApplyLanguageTexts(const QString& languageText);
    // The four buttons' tooltips emptied: each shows its own caption.
    void ShowCaptionsAsTooltips();

    void OnBnClickedFindNext();
    void OnBnClickedReplace();
    void OnBnClickedReplaceAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_strFind;            // edit 1041
    QString m_strReplace;         // edit 1042
    CNStaticEx m_stcFindLabel;    // 1084
    CNStaticEx m_stcReplaceLabel; // 1085
    CNButtonEx m_btnClose;        // 1102
    CNButtonEx m_btnReplace;      // 1046
    CNButtonEx m_btnReplaceAll;   // 1047
    CNButtonEx m_btnFindNext;     // 1011
    CNButtonEx m_btnCancel;       // 2
    CNStaticEx m_stcTitle;        // 1136
    QLineEdit m_editFind;         // 1041
    QLineEdit m_editReplace;      // 1042

    bool OnInitDialog();
    void CreateControls();
    void ConnectMessageMap();
    // The skin settings of the initialisation.
    void SkinControls();
    // Esc is swallowed, Enter runs Find Next; true when the key was taken.
    bool PreTranslateMessage(const QKeyEvent& key);
    void DoDataExchange();
    // The first match of m_strFind from position from on that passes the
    // word test; [-1, -1) when there is none.
    struct Match
    {
        long min = -1;
        long max = -1;
    };
    Match FindWholeWord(CMyRichEditCtrl& editor, long from) const;
    // The editor a search works on, after the dialog's texts are read; null
    // (with a message when the search text is empty) when there is none.
    CMyRichEditCtrl* EditorToSearch();
    void PutCaretAtStart(CMyRichEditCtrl& editor);

    std::function<CMyRichEditCtrl*()> m_activeEditor;
    CMyRichEditCtrl* m_articleEditor = nullptr;
    bool m_bCreated = false;
};
