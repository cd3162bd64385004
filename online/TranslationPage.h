#pragma once

#include <QString>

// One translation page as Magic Rewrite's stages drive it: a document the
// program navigates to and waits for, an element "source" that takes the
// text, an element "result_box" that shows the translation and a translate
// button. CTraslateDlg is the page in a browser; tests give pages of their
// own. All calls are for the UI thread.
class TranslationPage
{
public:
    // Loads an address.
    virtual void Navigate(const QString& url) = 0;
    // Sets the innerText of the element with id; nothing when there is none.
    virtual void SetElementText(const QString& id, const QString& text) = 0;
    // The innerText of the element with id as last read (a page in a browser
    // answers a reading at a later call; callers poll).
    virtual QString GetElementText(const QString& id) = 0;
    // Clicks the element "gt-submit", if there is one.
    virtual void ClickSubmit() = 0;
    // Whether the page is loading a document; false when the question cannot
    // be asked.
    virtual bool GetBusy(bool* busy) const = 0;

    // The address navigated to and waited for; PageLoaded turns true once
    // that document has completed, until ClearPageLoaded.
    virtual void SetAwaitedUrl(const QString& url) = 0;
    virtual QString AwaitedUrl() const = 0;
    virtual bool PageLoaded() const = 0;
    virtual void ClearPageLoaded() = 0;

protected:
    ~TranslationPage() = default;
};
