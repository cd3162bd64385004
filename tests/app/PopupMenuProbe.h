#pragma once

// Looks at the popup menu that a command opens and answers it as a user
// would: the menu's items (text, command id, enabled, checked) and place are
// recorded while it is up, then the item with the given command id is
// chosen with the keyboard, or the menu is closed when there is none.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

struct PopupItem
{
    QString text;
    int id = 0;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    bool hasIcon = false;
};

struct PopupSnapshot
{
    bool opened = false;
    QPoint topLeft;
    QList<PopupItem> items;

    const PopupItem* item(int id) const
    {
        for (const PopupItem& i : items) {
            if (!i.separator && i.id == id)
                return &i;
        }
        return nullptr;
    }
    QStringList texts() const
    {
        QStringList all;
        for (const PopupItem& i : items) {
            if (!i.separator)
                all << i.text;
        }
        return all;
    }
};

inline PopupSnapshot ProbePopup(const std::function<void()>& open, int chooseId = 0)
{
    PopupSnapshot snapshot;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        snapshot.opened = true;
        snapshot.topLeft = menu->geometry().topLeft();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            snapshot.items.append({action->text(), action->data().toInt(), action->isSeparator(), action->isEnabled(),
                                   action->isChecked(), !action->icon().isNull()});
            if (!action->isSeparator() && chooseId != 0 && action->data().toInt() == chooseId)
                chosen = action;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    poll.start();
    open();
    poll.stop();
    return snapshot;
}
