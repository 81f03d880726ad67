#include "PrikazyWebu.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication aplikace(argc, argv);
    return vesnorweb::SpustPrikazWebu(QCoreApplication::arguments().mid(1));
}
