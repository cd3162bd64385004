/*
 * Routes each picker through ask. When a test handler is set, ask hands it the request; otherwise
 * it opens the matching static QFileDialog function. The public functions only fill in a Request,
 * always with an empty caption.
 */
#include "platform/FileDialog.h"

#include <QFileDialog>

namespace FileDialog {
namespace {

Handler& testHandler()
{
    static Handler handler;
    return handler;
}

QString ask(const Request& request)
{
    if (testHandler())
        return testHandler()(request);
    switch (request.kind) {
    case Kind::Open:
        return QFileDialog::getOpenFileName(request.owner, request.caption, QString(), request.filter);
    case Kind::Save:
        // DontConfirmOverwrite: the picker itself never asks about replacing a file.
        return QFileDialog::getSaveFileName(request.owner, request.caption, QString(), request.filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    case Kind::Folder:
        return QFileDialog::getExistingDirectory(request.owner, request.caption);
    }
    // Reached only for a value outside Kind, and then gives the empty cancel answer.
    return QString();
}

} // namespace

QString getOpenFileName(QWidget* owner, const QString& filter)
{
    return ask({Kind::Open, QString(), filter, owner});
}

QString getSaveFileName(QWidget* owner, const QString& filter)
{
    return ask({Kind::Save, QString(), filter, owner});
}

QString getExistingDirectory(QWidget* owner)
{
    return ask({Kind::Folder, QString(), QString(), owner});
}

void setHandlerForTests(Handler handler)
{
    testHandler() = std::move(handler);
}

} // namespace FileDialog
