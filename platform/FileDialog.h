#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's file pickers: Qt's dialogs, with a test hook that answers in
// their place, so that window tests never block on a modal dialog. Each
// returns the chosen path, or an empty string when the user cancels. None
// changes the current directory (the working files are named relative to it),
// and the save picker asks nothing about existing files: its callers ask.
namespace FileDialog {

enum class Kind {
    Open,
    Save,
    Folder,
};

struct Request
{
    Kind kind = Kind::Open;
    QString caption;
    QString filter; // Qt form: "Text Files(*.txt);;Formated Files(*.rtf)"
    QWidget* owner = nullptr;
};

QString getOpenFileName(QWidget* owner, const QString& filter);
QString getSaveFileName(QWidget* owner, const QString& filter);
QString getExistingDirectory(QWidget* owner);

// Test hook: while set, no dialog is shown; the handler receives each
// request and returns the path the user would have chosen ("" = cancel).
using Handler = std::function<QString(const Request&)>;
void setHandlerForTests(Handler handler);

} // namespace FileDialog
