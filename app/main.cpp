#include "app/SynpadApp.h"

#include <QApplication>

// The one application object.
CSynpadApp theApp;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    theApp.InitInstance();
    return 0;
}
