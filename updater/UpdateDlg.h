#pragma once

#include "platform/DialogFocusReturn.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>

class CUpdateApp;
struct StatusText;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;

// The updater's window: the packs of update.ini, and on "Update" a
// background run that downloads, checks, backs up and unpacks them. The run
// reaches the controls only through the methods marked "any thread", which
// work on the UI thread and wait, as window messages would.
class CUpdateDlg : public QDialog
{
    Q_OBJECT

public:
    // commandLine: the whole command line; without "IsNew" the dialog ends
    // before it is shown.
    CUpdateDlg(const CUpdateApp& app, QString commandLine, QWidget* parent = nullptr);
    ~CUpdateDlg() override;

    // Runs the dialog modally after OnInitDialog (which may end it at once).
    int DoModal();
    void OnInitDialog();
    // Whether the dialog has ended (also before it was ever shown).
    bool IsEnded() const { return m_bEnded; }

    void OnOK();     // "Update" starts a run, "Finish" ends and starts the program
    void OnCancel(); // "Cancel" stops the run, "Exit" ends the dialog
    void StartDownload();

    const CUpdateApp& App() const { return m_app; }

    // ---- For the background run (any thread) ---------------------------------
    // A fixed status text.
    void SetStatus(const QString& text);
    // A status with parts from outside, shortened until it fits the status
    // line (see FittedStatus).
    void ShowStatus(const StatusText& status);
    // A pack's progress: the bar at done of length (-1 when unknown), the
    // status and percentage texts. Dropped once the run is cancelled.
    void ShowProgress(qint64 done, qint64 length, const QString& status, const QString& percent);
    void SetCancelCaption(const QString& caption);
    // The end of a run through every pack: "100%" and the bar full, the
    // final status (unless empty), "Finish".
    void ShowRunFinished(const StatusText& status);
    // The end of a run that failed or refused a pack: the reason on the status
    // line, the bar stopped where it stood, "Update" for another try and "Exit".
    void ShowRunFailed(const StatusText& status);

    QLabel* m_stcWebsite = nullptr;
    QLabel* m_stcThanks = nullptr;
    QLabel* m_stcStatus = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnUpdate = nullptr;
    QListWidget* m_lstPacks = nullptr;
    QProgressBar* m_prgDownload = nullptr;
    QLabel* m_stcPercent = nullptr;

protected:
    void accept() override;
    void reject() override;

private:
    void CreateControls();
    // Starts the main program in the program folder; false, with the reason
    // on the status line, when it cannot start.
    bool StartProgram();
    // Ends the bar's busy state (a length that was never named) and its
    // animation: full when the run went through, else empty; a bar with a
    // range keeps its position unless made full.
    void StopBar(bool full);
    void EndDialog(int result);
    // Waits (events still dispatched) until the previous run's thread ended.
    void WaitForRun();

    const CUpdateApp& m_app;
    QString m_strCommandLine;
    bool m_bEnded = false;
    std::unique_ptr<QThread> m_thread;
    // Its message boxes give the keyboard back to the dialog.
    DialogFocusReturn m_focusReturn;
};

// The dialog of the running updater (set by its constructor), through which
// the background run reaches the controls.
extern CUpdateDlg* g_pUpdateDlg;
// 1 asks the background run to stop (set by Cancel, cleared by a new run).
extern std::atomic<int> g_bCancelDownload;
// 1 after a pack's request succeeded, 0 after an internet error.
extern std::atomic<int> g_bDownloadOk;

// The background run over every pack; 1 when it went through all of them,
// 0 when it was cancelled or ended at a pack that failed or was refused.
int DownloadThreadProc();
