/*
 * Sets up the Qt WebEngine environment: shared OpenGL contexts, no timer throttling, no GPU when
 * headless and no sandbox under root.
 */
#include "online/WebEngineSetup.h"

#include <QByteArray>
#include <QCoreApplication>

#include <unistd.h>

namespace {

void AddChromiumFlag(QByteArray& flags, const QByteArray& flag)
{
    // Matches whole space-separated tokens, so a flag that is already given is not added twice.
    if (flags.split(' ').contains(flag))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    flags += flag;
}

bool IsHeadless()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform == "offscreen" || platform == "minimal" ||
        (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

} // namespace

void PrepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    AddChromiumFlag(flags, "--disable-background-timer-throttling");
    if (IsHeadless())
        AddChromiumFlag(flags, "--disable-gpu");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
