/*
 * Overrides the page's script dialog hooks so that no dialog shows and console output is
 * discarded.
 */
#include "online/SilentWebPage.h"

SilentWebPage::SilentWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{}

void SilentWebPage::javaScriptAlert(const QUrl&, const QString&)
{}

bool SilentWebPage::javaScriptConfirm(const QUrl&, const QString&)
{
    // Every confirmation is answered as declined.
    return false;
}

bool SilentWebPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*)
{
    return false;
}

void SilentWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&)
{}
