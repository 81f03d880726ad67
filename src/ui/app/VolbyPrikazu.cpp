#include "ui/app/VolbyPrikazu.h"

#include "online/VerzeProgramu.h"

#include <cstdio>

std::optional<QString> TextVolby(const QStringList& argumenty)
{
    const QString verze = QStringLiteral("Vesnor ") + QStringLiteral(VESNOR_VERZE);
    for (const QString& argument : argumenty) {
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return verze + QLatin1Char('\n');
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return verze +
                   QStringLiteral(" – osobní a snový deník\n"
                                  "\n"
                                  "Použití:\n"
                                  "  vesnor             spustí program\n"
                                  "  vesnor --help      vypíše tuto nápovědu\n"
                                  "  vesnor --version   vypíše verzi programu\n"
                                  "\n"
                                  "Program nemá jiné volby; vše ostatní se nastavuje v jeho oknech.\n"
                                  "Deníky, zálohy a nastavení jsou ve složce ~/.local/share/vesnor.\n"
                                  "Data z příkazové řádky: vesnor-data --help; podrobnosti: man vesnor.\n");
    }
    return std::nullopt;
}

std::optional<int> VypisVolby(int argc, char* argv[])
{
    QStringList argumenty;
    for (int i = 1; i < argc; ++i)
        argumenty.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<QString> text = TextVolby(argumenty);
    if (!text)
        return std::nullopt;
    std::fputs(text->toUtf8().constData(), stdout);
    return 0;
}
