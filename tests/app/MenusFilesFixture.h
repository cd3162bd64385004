#pragma once

// The auto-rewrite fixture's dialog, with file pickers that answer from a
// queue (an empty answer cancels) and message boxes that answer Yes, No or
// OK as a test says.
#include "AutoRewriteFixture.h"

#include "platform/FileDialog.h"

#include <QQueue>
#include <QTest>

class MenusFilesFixture : public autorewrite_test::AutoRewriteFixture
{
protected:
    void SetUp() override
    {
        AutoRewriteFixture::SetUp();
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append({request.text, request.icon});
            return (request.buttons & QMessageBox::Yes) ? answer : QMessageBox::Ok;
        });
        FileDialog::setHandlerForTests([this](const FileDialog::Request& request) {
            pickers.append(request);
            return picks.isEmpty() ? QString() : picks.dequeue();
        });
    }

    void TearDown() override
    {
        FileDialog::setHandlerForTests(nullptr);
        AutoRewriteFixture::TearDown();
    }

    QString path(const QString& relative) const { return folder.filePath(relative); }

    // Gives an editor the keyboard as a click into it does, in the shown and
    // active window; the original-article pane is shown first when it is
    // hidden, as the user does with Display Source Article. The Edit commands
    // then act on that editor.
    void focusEditor(CMyRichEditCtrl& editor)
    {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog.get(); }));
        if (editor.isHidden())
            ui().chkShowSource().click();
        editor.setFocus(Qt::MouseFocusReason);
        const bool focused = QTest::qWaitFor([&editor] { return QApplication::focusWidget() == &editor; });
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focused) << editor.objectName().toStdString() << " has not the keyboard, "
                             << (focus ? focus->objectName().toStdString() : "nothing") << " has";
    }

    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QQueue<QString> picks;
    QList<FileDialog::Request> pickers;
};
