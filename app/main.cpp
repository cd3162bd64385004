#include "app/SynpadDlg.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CSynpadDlg dialog;
    dialog.exec();
    return 0;
}
