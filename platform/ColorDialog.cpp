/*
 * Opens a modal QColorDialog and returns its colour only when the user accepts, unless a test
 * handler is set, which then answers in its place.
 */
#include "platform/ColorDialog.h"

#include <QColorDialog>

namespace ColorDialog {
namespace {

Handler& testHandler()
{
    static Handler handler;
    return handler;
}

} // namespace

std::optional<QColor> choose(const QColor& initial, QWidget* owner)
{
    if (testHandler())
        return testHandler()(initial);
    QColorDialog dialog(initial, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

void setHandlerForTests(Handler handler)
{
    testHandler() = std::move(handler);
}

} // namespace ColorDialog
