#pragma once

#include "platform/DialogFocusReturn.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>

class CUpdateApp;
class UpdateJob;
struct StatusText;
struct UpdateOutcome;
struct UpdateProgress;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// The updater's window: the packs of update.ini, and on "Update" a run
// (UpdateJob) that downloads, checks and installs them whole. The window
// owns the run: it starts it, asks it to stop on Cancel or Exit, shows its
// progress (read ten times a second) and its outcome, and joins it. Its
// controls are named as their members without "m_" ("btnUpdate",
// "prgDownload", "lstPacks", ...).
class CUpdateDlg : public QDialog
{
    Q_OBJECT

public:
    // commandLine: the whole command line; without "IsNew" the dialog ends
    // before it is shown.
    CUpdateDlg(const CUpdateApp& app, QString commandLine, QWidget* parent = nullptr);
    // Stops a run that is still going and waits until the folder is whole.
    ~CUpdateDlg() override;

    // Runs the dialog modally after OnInitDialog (which may end it at once).
    int DoModal();
    void OnInitDialog();
    // Whether the dialog has ended (also before it was ever shown).
    bool IsEnded() const { return m_bEnded; }

    void OnOK();     // "Update" starts a run, "Finish" ends and starts the program
    void OnCancel(); // "Cancel" stops the run, "Exit" ends the dialog once no run is left
    void StartDownload();

    // The status line: fixed texts whole, parts from outside shortened
    // until the whole fits (see FittedStatus).
    void ShowStatus(const StatusText& status);

protected:
    void accept() override;
    void reject() override;

private:
    void CreateControls();
    void OnProgressTimer();
    void ShowProgress(const UpdateProgress& progress);
    void OnRunEnded(const UpdateOutcome& outcome);
    // The end of a run through every pack: "100%" and the bar full, the
    // final status (unless empty), "Finish".
    void ShowRunFinished(const StatusText& status);
    // The end of a run that failed or refused a pack: the reason on the
    // status line, the bar stopped where it stood, no percentage, "Update"
    // for another try and "Exit".
    void ShowRunFailed(const StatusText& status);
    // Starts the main program in the program folder; false, with the reason
    // on the status line, when it cannot start.
    bool StartProgram();
    // Ends the bar's busy state (a length that was never named) and its
    // animation: full when the run went through, else empty; a bar with a
    // range keeps its position unless made full.
    void StopBar(bool full);
    void EndDialog(int result);
    // Waits, the window still answering, until the run has ended and with
    // it every change of the folder is complete or undone.
    void WaitForRun();

    const CUpdateApp& m_app;
    QString m_strCommandLine;
    bool m_bEnded = false;

    QLabel* m_stcWebsite = nullptr;
    QLabel* m_stcThanks = nullptr;
    QLabel* m_stcStatus = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnUpdate = nullptr;
    QListWidget* m_lstPacks = nullptr;
    QProgressBar* m_prgDownload = nullptr;
    QLabel* m_stcPercent = nullptr;

    std::unique_ptr<UpdateJob> m_job;
    // Shows the run's progress at most ten times a second; after Cancel,
    // watches for the run's end instead (m_bStopping).
    QTimer m_progressTimer;
    bool m_bStopping = false;
    // Its message boxes give the keyboard back to the dialog.
    DialogFocusReturn m_focusReturn;
};
