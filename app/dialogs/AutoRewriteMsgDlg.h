#pragma once

#include "controls/skin/NStaticEx.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QPushButton;

// The wait box shown while an auto-rewrite runs in the background. Its one
// button, Abort, sets the run's abort flag and closes the box at once; the
// run notices the flag at its next test. The run closes the box itself when
// it ends normally. Esc and Enter do nothing, and the box has no close box.
class CAutoRewriteMsgDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDD = 279;
    static constexpr int IDC_MESSAGE = 1171;
    static constexpr int IDCANCEL = 2; // the Abort button; also the box's result

    explicit CAutoRewriteMsgDlg(QWidget* parent = nullptr);
    ~CAutoRewriteMsgDlg() override;

    // What Abort acts on: the flag the run polls (not owned; read from the
    // run's thread, hence atomic) and what the owner undoes at once (the main
    // window gives its article editor its selection notifications back).
    void SetAbortTarget(std::atomic<bool>* abortFlag, std::function<void()> onAbort = {});

    // Shows the box modally; returns IDCANCEL once Abort or the run closed it.
    int DoModal();

    // Closes the box from any thread, as the run does when it ends; returns
    // when it is closed. Does nothing while the box is not shown.
    void CloseFromRun();

    CNStaticEx* messageText() const { return m_stcMessage; }
    QPushButton* abortButton() const { return m_btnAbort; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool OnInitDialog();
    void OnBnClickedCancel();

    CNStaticEx* m_stcMessage; // 1171
    QPushButton* m_btnAbort;  // IDCANCEL
    std::atomic<bool>* m_pAbortFlag = nullptr;
    std::function<void()> m_onAbort;
};
