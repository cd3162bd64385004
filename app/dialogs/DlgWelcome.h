#pragma once

#include <QDialog>

#include <memory>

class CBackGround;

// The splash window of the start: one skin picture (SkinIds::kSplash), no
// controls, no caption, at the screen's top-left corner, 456 x 300 pixels.
class CDlgWelcome : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDD = 272;
    static constexpr int kWidth = 456;
    static constexpr int kHeight = 300;

    explicit CDlgWelcome(QWidget* parent = nullptr);
    ~CDlgWelcome() override;

    // Creates the window modeless: placed, shown and painted at once, so
    // that it stands while the start works without a message loop.
    void Create();
    bool OnInitDialog();

    // The skin painter, read-only.
    const CBackGround& BackGround() const { return *m_pBackGround; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<CBackGround> m_pBackGround;
};
