#include "ui/Aplikace.h"
#include "ui/Dialogy.h"
#include "ui/UnitHlavni.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication aplikace(argc, argv);
    PripravAplikaci(aplikace);
    TDialogy::Nastav(std::make_unique<TDialogyQt>());

    TFrmHlavni hlavni;
    hlavni.show();
    QApplication::exec();
    // The exit code is always 0, whatever the event loop returned.
    return 0;
}
