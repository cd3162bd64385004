#pragma once

#include "controls/skin/SkinIds.h"
#include "controls/skin/SkinnedDialog.h"

#include <QEvent>
#include <QRect>

#include <atomic>

class CNStaticEx;

class QPushButton;

// The small modal box shown while a long job runs: a bar of ten cells, a
// Pause/Continue button, a Cancel button and, on the title band, what the
// job does ("working...", or the paused text while paused) in the current
// language. The buttons only set flags that
// the job reads; the job ends the box itself (CloseFromJob) when it has
// finished or has seen the cancel flag. A close through the window system
// (Alt+F4, the window manager's close) is a Cancel: it sets the cancel flag
// and the box stays until the job ends it. In cancel-only mode the Pause button
// is hidden and Cancel sits in the middle.
//
// The search-phrase run posts its steps from its thread (PostProgressStep);
// the magic rewrite sets them on the UI thread (SetProgress). A step posted
// while the box has no window is lost.
class CProgressNewDlg : public CSkinnedDialog
{
    Q_OBJECT

public:
    static constexpr int IDD = 238;
    static constexpr int IDC_PAUSE = 1106;
    static constexpr int IDC_CANCEL = 1107;
    static constexpr int kCells = 10;
    // The step message: wParam is the new number of lit cells.
    static constexpr int WM_PROGRESS_STEP = 0x0400 + 2;
    // The skin: the box's picture and the lit and unlit cell side by side.
    static constexpr int kBackgroundBitmap = SkinIds::kProgressBackground;
    static constexpr int kCellsBitmap = SkinIds::kProgressCells;

    explicit CProgressNewDlg(QWidget* parent = nullptr);
    ~CProgressNewDlg() override;

    // Shows the box modally until the job closes it; returns
    // QDialog::Rejected as the box's IDCANCEL. The starter calls
    // PrepareForJob first.
    int DoModal();
    // Whether the box's window exists (between DoModal's start and end).
    bool HasWindow() const { return m_bHasWindow.load(); }

    // For callers on the UI thread.
    void SetProgress(int n);
    // Posts the step message from any thread; returns false (and the step is
    // lost) when the box has no window.
    bool PostProgressStep(int n);
    // Ends the box from any thread as a sent WM_CLOSE does; returns when it
    // has ended. Nothing happens while the box has no window.
    void CloseFromJob();

    // The job's side of the flags, from any thread: whether the user asked
    // to cancel or to pause, and the job clearing both (at its start and
    // when it ends the box).
    bool CancelRequested() const { return m_bCancel != 0; }
    bool Paused() const { return m_bPaused != 0; }
    void ClearPauseAndCancel();
    // The starter's set-up before DoModal: no cell lit, and whether only
    // the Cancel button shows; the mode is switched off again after the box.
    void PrepareForJob(bool cancelOnly);
    void SetCancelOnly(bool cancelOnly) { m_bCancelOnly = cancelOnly ? 1 : 0; }
    // The lit cells as the job set them.
    int Progress() const { return m_nProgress; }

    // The bar in client pixels: ten 24 x 11 cells.
    QRect ProgressRect() const { return m_rcProgress; }

    QPushButton* pauseButton() const { return m_btnPause; }
    QPushButton* cancelButton() const { return m_btnCancel; }
    CNStaticEx* stateCaption() const { return m_stcState; }
    // Where the state caption stands on the title band, in client pixels.
    static QRect StateCaptionRect();
    // The number of lit cells the bar shows (m_nProgress capped at ten).
    int LitCells() const;
    // The box's picture with the bar as it stands, as the box paints it.
    QImage ComposeImage() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The box's own picture; the painter cuts the window's corners from it.
    void paintEvent(QPaintEvent* event) override;

private:
    class StepEvent;
    static QEvent::Type stepEventType();

    bool OnInitDialog();
    void OnPaint();
    void OnBnClickedPause();
    void OnBnClickedCancel();

    QPushButton* m_btnPause;  // 1106
    QPushButton* m_btnCancel; // 1107
    CNStaticEx* m_stcState;   // the job's state on the title band
    std::atomic<bool> m_bHasWindow{false};
    bool m_bClosingForJob = false;     // the close under way is the job's own
    QRect m_rcProgress;                // the bar in client pixels: ten 24 x 11 cells
    std::atomic<int> m_nProgress{0};   // lit cells, 0 to 10
    std::atomic<int> m_bPaused{0};     // the job should wait
    std::atomic<int> m_bCancel{0};     // the user asked to cancel
    std::atomic<int> m_bCancelOnly{0}; // 1: only the Cancel button
};
