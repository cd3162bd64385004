#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Shell execution with the verb "open": a program file is started on its own
// (the caller does not wait for it), a web address or any other file goes to
// the desktop's handler for it. The show state of the Windows call has no
// counterpart here: a started program shows its own windows.
namespace ShellExecute {

struct Request
{
    QString target;         // a program or file path, or an address with a scheme
    QStringList parameters; // passed to a started program
};

// True when the program was started or the desktop accepted the address or file.
bool open(const Request& request);

// Test hook: while set, nothing is started; the handler receives each request
// and returns the answer.
using Handler = std::function<bool(const Request&)>;
void setHandlerForTests(Handler handler);

} // namespace ShellExecute
