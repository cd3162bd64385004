#pragma once

// Works a window as a user does: its controls and commands are found by
// objectName, buttons and list rows are clicked with the mouse, text is typed
// with the keyboard and a combo box item is chosen as from its list.
//
// A control or command that is not there (renamed, never named, of another
// type, or two of that name) fails the test at once, naming what was looked
// for and where: the failure is recorded and MissingObject is thrown, which
// ends the test body. Call these on the UI thread.
#include <QAction>
#include <QComboBox>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include <stdexcept>
#include <typeinfo>

namespace gui {

class MissingObject : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Record the failure and throw MissingObject: with the message, or with one
// that names what was looked for (type: a typeid name), where and why.
[[noreturn]] void Fail(const QString& message);
[[noreturn]] void FailToFind(const QObject* root, const QString& name, const char* type, const QString& why);

// The objects named name under root: the direct children when there are any
// of that name, otherwise all descendants.
QList<QObject*> NamedUnder(const QObject& root, const QString& name);

// The child of root named name, of type T; a direct child wins over a deeper
// one of the same name.
template <typename T> T& Find(const QObject& root, const QString& name)
{
    const QList<QObject*> named = NamedUnder(root, name);
    if (named.isEmpty())
        FailToFind(&root, name, typeid(T).name(), QStringLiteral("there is none"));
    if (named.size() > 1)
        FailToFind(&root, name, typeid(T).name(), QStringLiteral("there are %1").arg(named.size()));
    T* found = dynamic_cast<T*>(named.first());
    if (found == nullptr)
        FailToFind(&root, name, typeid(T).name(),
                   QStringLiteral("it is a %1").arg(QLatin1String(named.first()->metaObject()->className())));
    return *found;
}

// The top-level window named name (shown or not), of type T.
QWidget* NamedWindow(const QString& name);
template <typename T> T& FindWindow(const QString& name)
{
    QWidget* window = NamedWindow(name);
    T* found = dynamic_cast<T*>(window);
    if (found == nullptr)
        FailToFind(nullptr, name, typeid(T).name(),
                   window ? QStringLiteral("it is a %1").arg(QLatin1String(window->metaObject()->className()))
                          : QStringLiteral("there is none"));
    return *found;
}

// Triggers the window's command action of that name, as its menu item or
// button does; fails when it is missing or disabled.
void Trigger(const QObject& window, const QString& actionName);

// Gives widget the keyboard and types text into it at the caret, one key
// per character (any character, not only Latin-1; "\n" is Return).
void Type(QWidget& widget, const QString& text);

// Replaces widget's whole text by typing: select all (Ctrl+A), delete,
// then type text.
void ReplaceText(QWidget& widget, const QString& text);

// A left click (or another button) in the middle of a shown widget.
void Click(QWidget& widget, Qt::MouseButton button = Qt::LeftButton);

// Chooses the item at index as a choice from the open list does: the box
// shows it and reports the choice (activated), even when it was shown before.
void Choose(QComboBox& combo, int index);

// Where a row of a list is, in its viewport: x pixels into the row (by
// default the middle of its first column).
QPoint RowPoint(const QTreeWidget& list, int row, int x = -1);
// Clicks the row there with the mouse; fails when the row is not in the list.
void ClickRow(QTreeWidget& list, int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {},
              int x = -1);

} // namespace gui
