// The forms vesnor-web takes: the parts of a multipart body as the server hands them over,
// checked as an upload and as a problem report.
#include "Fuzz.h"

#include "Formulare.h"

#include <cstdio>

using namespace vesnorweb;

// Parts separated by "\n--\n"; in each, "name\0filename\0type\0content" (missing fields empty).
static QList<TCastFormulare> Casti(const QByteArray& bajty)
{
    QList<TCastFormulare> casti;
    qsizetype zacatek = 0;
    while (zacatek <= bajty.size()) {
        qsizetype konec = bajty.indexOf("\n--\n", zacatek);
        if (konec < 0)
            konec = bajty.size();
        const QList<QByteArray> pole = bajty.mid(zacatek, konec - zacatek).split('\0');
        TCastFormulare cast;
        cast.nazev = pole.value(0);
        cast.souborovyNazev = pole.value(1);
        cast.typObsahu = pole.value(2);
        cast.obsah = pole.value(3);
        casti.append(cast);
        zacatek = konec + 4;
    }
    return casti;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    const QByteArray bajty = FuzzBajty(data, velikost);
    JeText1250(bajty);
    const QList<TCastFormulare> casti = Casti(bajty);
    const auto nahrani = OverNahrani(casti);
    FUZZ_OVER(nahrani.hodnota.has_value() || !nahrani.chyba.isEmpty());
    if (nahrani.hodnota) {
        FUZZ_OVER(nahrani.hodnota->hodnoceni >= -1 && nahrani.hodnota->hodnoceni <= 5);
        FUZZ_OVER(nahrani.hodnota->zobrazitKomu >= 0 && nahrani.hodnota->zobrazitKomu <= 3);
    }
    const auto zprava = OverZpravu(casti);
    FUZZ_OVER(zprava.hodnota.has_value() || !zprava.chyba.isEmpty());
    return 0;
}
