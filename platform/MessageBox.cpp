#include "platform/MessageBox.h"

#include "platform/UiThread.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace MessageBox {
namespace {

// A title bar holds the window's icon and up to three buttons besides its
// caption, each a line high or more with its margins, and the frame's
// borders: nine lines' worth.
constexpr int kTitleBarLines = 9;
// Window managers draw captions in their own font, bold and often larger
// than the application's: measured at this size at least.
constexpr qreal kTitlePoints = 10.0;

Handler& testHandler()
{
    static Handler handler;
    return handler;
}

} // namespace

int CaptionWidth(const QString& caption, const QFont& font)
{
    QFont title(font);
    title.setBold(true);
    // The size as drawn: a font may be given in pixels.
    if (QFontInfo(title).pointSizeF() < kTitlePoints)
        title.setPointSizeF(kTitlePoints);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(caption) + kTitleBarLines * metrics.height();
}

void FitToCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = CaptionWidth(box.windowTitle(), box.font()) - margins.left() - margins.right();
    // The box takes its width from its layout's minimum: a row of its own
    // across all columns holds the caption's width.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QMessageBox::StandardButton show(const Request& request)
{
    return UiThread::call([&request] {
        if (testHandler())
            return testHandler()(request);
        QMessageBox box(request.icon, request.caption, request.text, request.buttons, request.owner);
        FitToCaption(box);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    });
}

void setHandlerForTests(Handler handler)
{
    UiThread::call([&handler] { testHandler() = std::move(handler); });
}

} // namespace MessageBox
