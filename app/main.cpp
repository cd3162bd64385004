#include "app/SynpadApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CSynpadApp theApp;
    theApp.InitInstance();
    return 0;
}
