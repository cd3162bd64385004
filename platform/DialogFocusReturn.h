#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Gives the keyboard back when a message box or dialog goes: the window and
// the control that had it when the box opened get it again, so the menu
// shortcuts answer at once, without a click into the editor first. X gives
// the focus to nothing when a focused window goes and no window manager (or
// one that does not, as some do not for frameless windows) hands it on.
//
// While it lives it watches every window of the application that opens over
// an active one: message boxes, the file and colour dialogs, our own
// dialogs, modal or not.
class DialogFocusReturn : public QObject
{
    Q_OBJECT

public:
    explicit DialogFocusReturn(QObject* parent = nullptr);
    ~DialogFocusReturn() override;

    DialogFocusReturn(const DialogFocusReturn&) = delete;
    DialogFocusReturn& operator=(const DialogFocusReturn&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Holder
    {
        QPointer<QWidget> window;
        QPointer<QWidget> control;
    };

    void Remember(QWidget* dialog);
    void GiveBack(QWidget* dialog);

    QHash<const QWidget*, Holder> m_holders;
};
