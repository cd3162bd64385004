/*
 * Opens a target by trying the test handler first, then an address with a scheme, then a program
 * to start, then the desktop's handler for a file or folder.
 */
#include "platform/ShellExecute.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace ShellExecute {
namespace {

Handler& handlerForTests()
{
    static Handler handler;
    return handler;
}

// An address has a scheme of two letters or more ("https:"); a path never has.
bool IsAddress(const QString& target)
{
    const QUrl url(target);
    // A one-letter scheme, as in C:/x, counts as a path.
    return url.isValid() && url.scheme().size() > 1;
}

} // namespace

bool open(const Request& request)
{
    if (handlerForTests())
        return handlerForTests()(request);
    if (IsAddress(request.target))
        return QDesktopServices::openUrl(QUrl(request.target));
    const QFileInfo file(request.target);
    if (!file.exists())
        return false;
    // Only a started program receives the parameters; files and folders opened by the desktop
    // ignore them.
    if (file.isFile() && file.isExecutable())
        return QProcess::startDetached(file.absoluteFilePath(), request.parameters);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void setHandlerForTests(Handler handler)
{
    handlerForTests() = std::move(handler);
}

} // namespace ShellExecute
