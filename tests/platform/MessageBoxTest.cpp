#include "platform/MessageBox.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

// A box sizes itself to its text, leaving a window manager's title bar little
// more than the caption itself: a short text cut "Quillora" to "Q...a".
TEST(MessageBox, BoxIsAtLeastWideEnoughForItsCaption)
{
    const struct
    {
        const char* caption;
        const char* text;
    } cases[] = {
        {"Quillora", "Replace Finished!"},
        {"Quillora", "OK"},
        {"Quillora - a caption far longer than its text", "Not Found!"},
    };
    for (const auto& c : cases) {
        QMessageBox box(QMessageBox::Information, QString::fromUtf8(c.caption), QString::fromUtf8(c.text),
                        QMessageBox::Ok);
        MessageBox::FitToCaption(box);
        box.show();
        const int needed = MessageBox::CaptionWidth(box.windowTitle(), box.font());
        EXPECT_GE(box.width(), needed) << c.caption << " / " << c.text;
        // More than the caption's bare width in the box's own font.
        EXPECT_GT(needed, QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 50) << c.caption;
        box.hide();
    }
}
