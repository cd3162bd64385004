#pragma once

#include <QDialog>

// The synonym picker popup. It owns the one connection to the synonym
// library for the life of the main window.
class CDlgReplace : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgReplace(QWidget* parent = nullptr);
    ~CDlgReplace() override;
};
