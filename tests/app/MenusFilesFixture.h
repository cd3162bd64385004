#pragma once

// The auto-rewrite fixture's dialog, with file pickers that answer from a
// queue (an empty answer cancels) and message boxes that answer Yes, No or
// OK as a test says.
#include "AutoRewriteFixture.h"

#include "platform/FileDialog.h"

#include <QQueue>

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

    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QQueue<QString> picks;
    QList<FileDialog::Request> pickers;
};
