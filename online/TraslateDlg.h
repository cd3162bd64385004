#pragma once

#include "online/TranslationPage.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <memory>

class QKeyEvent;
class QUrl;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// A hidden dialog hosting one translation page in a browser (QtWebEngine).
// Magic Rewrite keeps two of them, loads the translation page into each and
// drives the page from its timers. On top of the browser the dialog adds
// two things: it learns when a document the program navigated to has
// completed (AwaitedUrl / PageLoaded), and it clicks the page's
// translate button.
//
// The object lives as long as its owner; its window (browser, page and the
// page's share of an off-the-record profile) is created by Create and
// destroyed by DestroyWindow, once per run. The pages that have a window at
// the same time share one profile, so the two pages of a run see the same
// local storage (our translation page keeps there what the stages of a
// rewrite learn); it ends with the last of them. All calls are for the UI
// thread.
//
// The browser runs scripts in another process, so reading an element's text
// cannot wait for the answer the way a COM call does: GetElementText returns
// the text read by the previous call for the same element (empty before the
// first) and asks for a fresh reading. Every command that changes the page
// (navigation, setting a text, the click) forgets the readings, so a value
// returned is never older than the last command. Callers poll, as Magic
// Rewrite's stage timers do.
class CTraslateDlg : public QDialog, public TranslationPage
{
    Q_OBJECT

public:
    static constexpr int IDD = 112;

    CTraslateDlg();
    ~CTraslateDlg() override;

    // Creates the window (template 112: "Dialog", 430 x 207 dialog units,
    // not visible) with its browser, then runs OnInitDialog. False when the
    // window exists already.
    bool Create();
    bool HasWindow() const { return m_view != nullptr; }
    // Destroys the window with its browser; the object stays for the next
    // run. Nothing happens without a window.
    void DestroyWindow();

    // Loads an address (no flags, frame, headers or post data).
    void Navigate(const QString& url) override;
    // Sets the innerText of the element with id; nothing when there is none.
    void SetElementText(const QString& id, const QString& text) override;
    // The innerText of the element with id, read as the class comment says.
    QString GetElementText(const QString& id) override;
    // An attribute of the element with id (empty when it has none), read the
    // same way.
    QString GetElementAttribute(const QString& id, const QString& attribute);
    // Clicks the element "gt-submit" of the current document, if there is one.
    void ClickSubmit() override;
    // Whether the browser is loading a document. False when the question
    // cannot be asked (no window).
    bool GetBusy(bool* busy) const override;
    // The awaited document: the address navigated to and waited for (emptied
    // on its completion), and whether it has completed.
    void SetAwaitedUrl(const QString& url) override { m_strAwaitedUrl = url; }
    QString AwaitedUrl() const override { return m_strAwaitedUrl; }
    bool PageLoaded() const override { return m_bPageLoaded != 0; }
    void ClearPageLoaded() override { m_bPageLoaded = 0; }
    // Stops whatever the browser is loading (the browser's quit request).
    void Quit();
    // The address of the current document (empty without a window).
    QString GetCurrentUrl() const { return m_strCurrentUrl; }

    // The browser's version (Chromium's, of QtWebEngine).
    static QString BrowserVersion();

    // Whether two addresses are the same once decoded ("|" and "%7C" alike),
    // compared case-sensitively and whole.
    static bool SameAddress(const QString& awaited, const QUrl& completed);

protected:
    bool OnInitDialog();
    // The browser has navigated to url (the document is not complete yet).
    void OnNavigateComplete(const QUrl& url);
    // A top-level document has finished loading (ok: without an error).
    void OnDocumentComplete(QWebEnginePage* page, bool ok);
    // Swallows Esc and Enter; true when the event is taken.
    bool PreTranslateMessage(QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadAfterBlank(bool ok, const QUrl& completed);
    void ReleaseAfterBlank(quint64 blank, int checksLeft);
    void RunScript(const QString& script);
    // Forgets every reading: the page has changed under them.
    void ForgetReadings();
    void WatchKeysOf(QObject* widget);

    // Destroyed view first, profile last (the page needs its profile).
    std::shared_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEnginePage> m_page;
    std::unique_ptr<QWebEngineView> m_view;
    QString m_strCurrentUrl;
    QString m_strAwaitedUrl; // the address navigated to and waited for; emptied on its completion
    int m_bPageLoaded = 0;   // 1 once the awaited document has completed
    bool m_bLoading = false;
    bool m_bBlankPending = false;       // "about:blank" is on its way
    QString m_strAfterBlank;            // the address asked for while it was
    quint64 m_nBlankSerial = 0;         // counts the blank pages asked for
    QHash<QString, QString> m_readings; // element id (and attribute) -> value read since the last command
    quint64 m_nCommand = 0;             // counts the commands; a reading belongs to one
};
