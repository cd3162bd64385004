/*
 * Helpers that drive Qt windows from GoogleTest. Each lookup that fails ends up in Fail, which
 * records a test failure and throws MissingObject; FailToFind builds the message from the
 * demangled type, the name and a description of where the search ran. Objects are looked up by
 * name under a root or among the top-level windows. Typing and clicking go through QTest events. A
 * combo box choice sets the index and then emits the signals that a choice from the list emits.
 */
#include "WindowDriver.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace gui {

namespace {

// __cxa_demangle returns a malloc'd string, which the unique_ptr frees with std::free; when
// demangling fails, the raw typeid name is shown instead.
QString Demangled(const char* type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type, nullptr, nullptr, &status),
                                                           &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type);
}

// A null object stands for a search among the top-level windows, as NamedWindow passes it.
QString Describe(const QObject* object)
{
    if (object == nullptr)
        return QStringLiteral("the top-level windows");
    const QString name = object->objectName();
    return QLatin1String(object->metaObject()->className()) +
        (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

} // namespace

void Fail(const QString& message)
{
    // The failure is recorded before the throw, so the test fails with this message even if
    // something catches MissingObject.
    ADD_FAILURE() << message.toStdString();
    throw MissingObject(message.toStdString());
}

void FailToFind(const QObject* root, const QString& name, const char* type, const QString& why)
{
    Fail(QStringLiteral("no %1 named \"%2\" under %3: %4").arg(Demangled(type), name, Describe(root), why));
}

QList<QObject*> NamedUnder(const QObject& root, const QString& name)
{
    // Direct children win: with a direct child "ok" and a grandchild "ok", only the direct one is
    // returned, so Find sees a single match.
    const QList<QObject*> direct = root.findChildren<QObject*>(name, Qt::FindDirectChildrenOnly);
    return direct.isEmpty() ? root.findChildren<QObject*>(name) : direct;
}

QWidget* NamedWindow(const QString& name)
{
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != name)
            continue;
        // A second window of that name fails the test; no match returns nullptr, which FindWindow
        // reports as "there is none".
        if (found != nullptr)
            FailToFind(nullptr, name, typeid(QWidget).name(), QStringLiteral("there are several"));
        found = window;
    }
    return found;
}

void Trigger(const QObject& window, const QString& actionName)
{
    QAction& action = Find<QAction>(window, actionName);
    if (!action.isEnabled())
        Fail(QStringLiteral("%1 of %2 is disabled: it cannot be triggered").arg(actionName, Describe(&window)));
    action.trigger();
}

void Type(QWidget& widget, const QString& text)
{
    widget.setFocus(Qt::OtherFocusReason);
    // Any character other than "\n" is sent as a key event that carries its text with
    // Qt::Key_unknown, so characters with no key code still arrive.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(&widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ReplaceText(QWidget& widget, const QString& text)
{
    widget.setFocus(Qt::OtherFocusReason);
    // Focus is taken first so that Ctrl+A and Backspace reach the widget; the result depends on
    // the widget treating Ctrl+A as select-all.
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Backspace);
    Type(widget, text);
}

void Click(QWidget& widget, Qt::MouseButton button)
{
    if (!widget.isVisible())
        Fail(QStringLiteral("%1 is not shown: a user could not click it").arg(Describe(&widget)));
    // The point is in the widget's own coordinates: the center of its rect.
    QTest::mouseClick(&widget, button, {}, widget.rect().center());
}

void Choose(QComboBox& combo, int index)
{
    if (index < 0 || index >= combo.count())
        Fail(QStringLiteral("%1 has no item %2 to choose").arg(Describe(&combo)).arg(index));
    // setCurrentIndex reports nothing when the index is already current, so activated and
    // textActivated are emitted directly to report the choice every time.
    combo.setCurrentIndex(index);
    emit combo.activated(index);
    emit combo.textActivated(combo.itemText(index));
}

QPoint RowPoint(const QTreeWidget& list, int row, int x)
{
    const QRect rect = list.visualItemRect(list.topLevelItem(row));
    // visualItemRect is in viewport coordinates, so the point is too; a negative x means the
    // middle of the first column.
    return QPoint(x < 0 ? list.columnWidth(0) / 2 : x, rect.center().y());
}

void ClickRow(QTreeWidget& list, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x)
{
    if (row < 0 || row >= list.topLevelItemCount())
        Fail(QStringLiteral("%1 has no row %2 to click").arg(Describe(&list)).arg(row));
    // Items are painted and hit-tested in the viewport, so the click goes there and not to the
    // tree widget itself.
    QTest::mouseClick(list.viewport(), button, modifiers, RowPoint(list, row, x));
}

} // namespace gui
