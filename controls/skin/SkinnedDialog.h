#pragma once

#include "controls/skin/BackGround.h"

#include <QDialog>

#include <initializer_list>
#include <memory>

class CNButtonEx;
class QPainter;

// A captionless dialog in the skin: its background painter paints the whole
// client area (and cuts the window's corners where the picture is magenta)
// once the dialog has made itself the painter's owner, and a left press on
// the background drags the window until the button is let go. The captions
// of its skinned buttons are drawn in kButtonFace.
class CSkinnedDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CSkinnedDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CSkinnedDialog() override;

    // The skin painter (its pieces, owner and drag state), read-only.
    const CBackGround& BackGround() const { return *m_pBackGround; }

protected:
    std::unique_ptr<CBackGround> m_pBackGround; // skin painting and window drag

    // The face of the skinned buttons' captions.
    static constexpr const char* kButtonFace = "Arial";
    // The buttons' captions in kButtonFace at the LOGFONT height and weight.
    static void SetButtonFonts(std::initializer_list<CNButtonEx*> buttons, int height, int weight);

    // The background as the painter has it, when it has its owner; whether
    // anything was painted.
    bool PaintBackground(QPainter& dc);

    // The window drag: a left press starts it at the point, its release ends
    // it. Default handling follows each.
    void OnLButtonDown(Qt::KeyboardModifiers flags, const QPoint& point);
    void OnLButtonUp(Qt::KeyboardModifiers flags, const QPoint& point);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
