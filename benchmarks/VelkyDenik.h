#pragma once

// The diary of the whole-diary benchmarks: 10,000 generated days (one to five experiences each,
// about 30,000 in all; VESNOR_BENCH_DNU for another size) under a password, in a temporary
// profile, made once per process.
// VESNOR_BENCH_ZACHOVAT=1 keeps the profile, with the password's check in its settings, for
// timing `vesnor-data` on it by hand.

#include "PocetDnu.h"

#include "analysis/DenikAnalyzy.h"

#include <QTemporaryDir>

#include <cstdio>

inline const int kPocetDnu = PocetDnuBenchmarku();

struct TVelkyDenik
{
    QTemporaryDir slozka;
    TRelace relace;
    int pocetZaznamu = 0;

    TVelkyDenik()
    {
        relace = TRelace::ProProfil(slozka.path(), QStringLiteral("Jana"), QStringLiteral("tajneheslo"));
        relace.aktivniDenik = QStringLiteral("Lunaret");
        relace.slozkaDeniku = QStringLiteral("szarun/");
        pocetZaznamu = generovany::Generuj(relace, kPocetDnu);
        if (qEnvironmentVariableIsSet("VESNOR_BENCH_ZACHOVAT")) {
            slozka.setAutoRemove(false);
            TIniSoubor nastaveni(CestaNastaveni(relace.slozkaProfilu));
            nastaveni.ZapisText(kSekceProfil, kKlicSifra, Pc1Sifruj(QStringLiteral("tumbak"), relace.heslo));
            nastaveni.Uloz();
            std::fprintf(stderr, "Deník: %s (heslo %s)\n", qPrintable(relace.slozkaProfilu),
                         qPrintable(relace.heslo));
        }
    }
};

inline const TVelkyDenik& Denik()
{
    static const TVelkyDenik denik;
    return denik;
}
