#pragma once

#include <QString>

class CAutoRewriteMsgDlg;
class CComboBoxCtrl;
class CMyRichEditCtrl;
class CNButtonEx;
class CNCheckEx;
class CNStaticEx;
class CProgressNewDlg;
class CReportListCtrl;
class CTraslateDlg;
class DbError;
class QWidget;
class SynonymStore;

// The main window as the runs (Search phrase, Auto-rewrite, Magic Rewrite)
// see it: the controls they work and the few services of the window they
// use. The main window implements it; a run holds it for its life.
//
// Which thread may touch what. Search phrase and Auto-rewrite work on a
// thread of their own (an OwnedWorker that the run holds); Magic Rewrite
// works on the UI thread, driven by its timers.
//
// 1. Windows and controls belong to the UI thread. A run's thread reaches
//    them only through the methods that the controls mark as safe from any
//    thread (the window-message methods: GetWindowText, SetSel, ReplaceSel,
//    SetText, ShowWindow, InsertItem, ...). Each of them runs on the UI
//    thread while the run's thread waits, as a sent window message does. A
//    run's thread never calls a control's QWidget methods itself. The
//    methods of this interface may be called from any thread.
// 2. Because those calls wait for the UI thread, the UI thread keeps serving
//    events for as long as a run's thread works: the starter shows a modal
//    box (the wait box, the progress box) until the run ends it, and a join
//    of a run's thread serves events while it waits (OwnedWorker::Join).
//    The UI thread waits for a run's thread in no other way.
// 3. What a run works from is copied when it starts, on the UI thread (the
//    article, the reserved and ignore words, the rate, the amount, the
//    formats, the markers, the library). The window's own members are never
//    read or written by a run's thread.
// 4. A run's state (its texts, counts and flags) belongs to the run object.
//    The run's thread writes it; the window reads it through the run's
//    accessors and changes it only through the run's methods (Abort, the
//    article list's flags). Flags that both threads use while the run works
//    are atomic; texts and counts are for reading once the run has ended.
// 5. A run hands its results to the window on the UI thread: through the
//    controls' calls of rule 1, or through SetWordTotal below.
// 6. Nothing is locked, and no value is shared by both threads but the
//    atomic flags of rule 4.
class RunWindow
{
public:
    // The working article (control 1002).
    virtual CMyRichEditCtrl& ArticleEditor() = 0;
    // The original-article pane (1003), also the generator's scratch editor.
    virtual CMyRichEditCtrl& ScratchEditor() = 0;
    // The article list (1068), the select-all check box (1065) and the
    // Save all button (1004).
    virtual CReportListCtrl& ArticleList() = 0;
    virtual CNCheckEx& SelectAllCheck() = 0;
    virtual CNButtonEx& SaveAllButton() = 0;
    // The statistics box (1015) and the labels "Word Amount:" (1034) and
    // "Replaced:" (1043).
    virtual CComboBoxCtrl& StatisticsBox() = 0;
    virtual CNStaticEx& WordAmountLabel() = 0;
    virtual CNStaticEx& ReplacedLabel() = 0;
    // The label naming the article the editor shows (1073); while that is a
    // generated article, edits go back to the file of "temp" it names.
    virtual CNStaticEx& OperatingArticleLabel() = 0;
    // The boxes a run ends: the progress box (Search phrase, Magic Rewrite)
    // and the wait box (Auto-rewrite). Their flags and closing methods are
    // safe from any thread.
    virtual CProgressNewDlg& ProgressBox() = 0;
    virtual CAutoRewriteMsgDlg& WaitBox() = 0;
    // The two hidden translation pages of Magic Rewrite (1 or 2); UI thread.
    virtual CTraslateDlg& TranslationPage(int page) = 0;

    // The synonym picker: hidden while a run rewrites the article, and its
    // capitalisation of the synonyms of a capitalised word (text only).
    virtual void HidePicker() = 0;
    virtual void CapitalizeSynonyms(QString& text) = 0;
    // The library the runs query; null when none is open.
    virtual SynonymStore* Library() = 0;

    // The owner of the runs' message boxes (MessageBox and the language
    // boxes are safe from any thread), and the report of a library failure.
    virtual QWidget* MessageOwner() = 0;
    virtual void ReportDatabaseError(const DbError& error) = 0;

    // The number of words of the article that a run has counted.
    virtual void SetWordTotal(int words) = 0;

protected:
    ~RunWindow() = default;
};
