#pragma once

// The diary of the whole-diary benchmarks: 10,000 generated days (one to five experiences each,
// about 30,000 in all; VESNOR_BENCH_DNU for another size) under a password, in a temporary
// profile, made once per process.
// VESNOR_BENCH_ZACHOVAT=1 keeps the profile, with the password's check in its settings, for
// timing `vesnor-data` on it by hand.

#include "PocetDnu.h"
#include "PodlahaDeniku.h"

#include "analysis/DenikAnalyzy.h"
#include "storage/Text1250.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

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

// The generated diary as the floors read it: its folder and the key of its password.
struct TVstupPodlahy
{
    std::string slozka;
    podlaha::TKlic klic;
};

inline TVstupPodlahy VstupPodlahy(const TVelkyDenik& denik)
{
    const QByteArray heslo = KodujText1250(denik.relace.heslo);
    return {QFile::encodeName(denik.relace.CestaDeniku()).toStdString(),
            podlaha::TKlic(std::string_view(heslo.constData(), size_t(heslo.size())))};
}
