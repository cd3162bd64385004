#pragma once

#include <QHeaderView>

// The flat header of CListCtrlEx: one and a half times the normal height,
// a light background, thin dividers between the items.
class CHeaderCtrlEx : public QHeaderView
{
    Q_OBJECT

public:
    explicit CHeaderCtrlEx(QWidget* parent = nullptr);
    ~CHeaderCtrlEx() override;

    // The laid-out height: the default height times the factor, cut to a
    // whole number (17 pixels give 25).
    static int ScaledHeight(int defaultHeight, float factor);

    QSize sizeHint() const override;

    float m_fHeightFactor = 1.5f;

protected:
    void paintEvent(QPaintEvent* event) override;
    // One item: its own fill and its text, right, centred or 4 pixels in.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
