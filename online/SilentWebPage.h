#pragma once

#include <QWebEnginePage>

// A web page that never shows a dialog of its own: script alerts,
// confirmations and prompts are answered silently, console messages are
// dropped. The translation pages run hidden, where a dialog would block the
// run without anyone to see it.
class SilentWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit SilentWebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
};
