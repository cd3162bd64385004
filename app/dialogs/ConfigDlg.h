#pragma once

#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/skin/NButtonEx.h"
#include "controls/skin/NCheckEx.h"
#include "controls/skin/NEditEx.h"
#include "controls/skin/NStaticEx.h"
#include "controls/skin/SkinnedDialog.h"

#include <QPlainTextEdit>
#include <QString>

class CSynpadDlg;

// The settings dialog (template 107): the interface language, the default
// article amount and replace rate, whether the original-article pane is
// always shown, and the ignore and reserved words. OK writes them to
// Config.ini; the language, the pane and the ignore words also take effect
// in the main window (the dialog's owner) at once, the reserved words at the
// next start. Constructed, run and destroyed by one Settings command.
class CConfigDlg : public CSkinnedDialog
{
    Q_OBJECT

public:
    explicit CConfigDlg(QWidget* owner = nullptr);
    ~CConfigDlg() override;

    // OnInitDialog, then the modal run; QDialog::Accepted after OK.
    int DoModal();
    // Fills the dialog from the language files and Config.ini. False when
    // Config.ini is missing (the dialog then shows its substitutes).
    bool OnInitDialog();
    void OnBnClickedOk();
    // Writes the values and applies the language, the pane and the ignore
    // words to the main window.
    void SaveSettings();

protected:
    // Esc never closes the dialog; Enter makes a new line in the two word
    // lists and does nothing elsewhere.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_strArticleAmount;
    QString m_strIgnoreWords;
    CComboBoxCtrl m_cmbLanguage{nullptr, CComboBoxCtrl::DropDownList};    // 1088
    CComboBoxCtrl m_cmbReplaceRate{nullptr, CComboBoxCtrl::DropDownList}; // 1096
    QString m_strReservedWords;
    CNStaticEx m_stcLanguage;                                           // 1090
    CNStaticEx m_stcArticleAmount;                                      // 1092
    CNStaticEx m_stcReplaceRate;                                        // 1097
    CNStaticEx m_stcIgnoreWords;                                        // 1094
    CNStaticEx m_stcReservedWords;                                      // 1095
    CNCheckEx m_chkShowSource;                                          // 1087
    CNButtonEx m_btnOK;                                                 // IDOK
    CNButtonEx m_btnCancel;                                             // IDCANCEL
    CNEditEx m_editIgnoreWords;                                         // 1055
    CNEditEx m_editReservedWords;                                       // 1056
    CComboBoxCtrl m_cmbArticleAmount{nullptr, CComboBoxCtrl::DropDown}; // 1012
    CNButtonEx m_btnClose;                                              // 1109
    CNStaticEx m_stcTitle;                                              // 1137

    void CreateControls();
    void ConnectMessageMap();
    // The skin settings of the initialisation.
    void SkinControls();
    void FillLanguageList();
    void ApplyTexts();
    void LoadValues();
    // Controls into the three strings.
    void DoDataExchange();
    CSynpadDlg* MainDialog() const;
};
