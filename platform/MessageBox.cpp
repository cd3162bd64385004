#include "platform/MessageBox.h"

#include "platform/UiThread.h"

namespace MessageBox {
namespace {

Handler& testHandler()
{
    static Handler handler;
    return handler;
}

} // namespace

QMessageBox::StandardButton show(const Request& request)
{
    return UiThread::call([&request] {
        if (testHandler())
            return testHandler()(request);
        QMessageBox box(request.icon, request.caption, request.text, request.buttons, request.owner);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    });
}

void setHandlerForTests(Handler handler)
{
    UiThread::call([&handler] { testHandler() = std::move(handler); });
}

} // namespace MessageBox
