#include "app/SynpadApp.h"
#include "online/WebEngineSetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    CSynpadApp theApp;
    theApp.InitInstance();
    return 0;
}
