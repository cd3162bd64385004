/*
 * Routes the dialog's paint and left-button events to its CBackGround. paintEvent draws through
 * PaintBackground, which paints only once the painter has an owner. A left press begins the
 * painter's drag at the press position in widget coordinates, and a left release ends it. Each
 * mouse handler then passes the event on to QDialog.
 */
#include "controls/skin/SkinnedDialog.h"

#include "controls/skin/NButtonEx.h"

#include <QMouseEvent>
#include <QPainter>

CSkinnedDialog::CSkinnedDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_pBackGround(std::make_unique<CBackGround>())
{}

CSkinnedDialog::~CSkinnedDialog() = default;

void CSkinnedDialog::SetButtonFonts(std::initializer_list<CNButtonEx*> buttons, int height, int weight)
{
    // Every button gets the same face, height and weight, and each pointer in the list is
    // dereferenced, so none may be null.
    for (CNButtonEx* button : buttons)
        SetButtonFont(*button, QLatin1String(kButtonFace), height, weight);
}

bool CSkinnedDialog::PaintBackground(QPainter& dc)
{
    if (!m_pBackGround->m_pOwner)
        return false;
    m_pBackGround->DrawBackground(dc);
    return true;
}

void CSkinnedDialog::OnLButtonDown(Qt::KeyboardModifiers /*flags*/, const QPoint& point)
{
    m_pBackGround->BeginDrag(point);
}

void CSkinnedDialog::OnLButtonUp(Qt::KeyboardModifiers /*flags*/, const QPoint& /*point*/)
{
    m_pBackGround->EndDrag();
}

void CSkinnedDialog::paintEvent(QPaintEvent* /*event*/)
{
    QPainter dc(this);
    PaintBackground(dc);
}

void CSkinnedDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->modifiers(), event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CSkinnedDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->modifiers(), event->position().toPoint());
    QDialog::mouseReleaseEvent(event);
}
