// A second program for the single-instance tests. Arguments: name, lock folder, mode.
//   zkus   – try to become the instance: exit code 0 when it did, 3 when another one runs
//   drz    – become the instance, print "drzim", then wait until killed
// Started without arguments (as a restart does) it reads them from VESNOR_POMOCNIK and, in mode
// "zapis", writes the outcome of its try into the file named after the mode.
#include "ui/app/JedinaInstance.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    QStringList argumenty = QCoreApplication::arguments().mid(1);
    if (argumenty.isEmpty())
        argumenty = qEnvironmentVariable("VESNOR_POMOCNIK").split(QLatin1Char('|'));
    if (argumenty.size() < 3)
        return 2;

    TJedinaInstance instance(argumenty[0], argumenty[1]);
    const bool ziskano = instance.Ziskej();
    const QString rezim = argumenty[2];
    if (rezim == QLatin1String("drz")) {
        if (!ziskano)
            return 3;
        std::puts("drzim");
        std::fflush(stdout);
        return QCoreApplication::exec();
    }
    if (rezim == QLatin1String("zapis") && argumenty.size() > 3) {
        QFile soubor(argumenty[3]);
        if (!soubor.open(QIODevice::WriteOnly))
            return 2;
        soubor.write(ziskano ? "ziskano" : "obsazeno");
    }
    return ziskano ? 0 : 3;
}
