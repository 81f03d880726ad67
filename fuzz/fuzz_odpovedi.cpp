// The replies of the online services, whatever the network brings: the body as text lines
// (UTF-8 or Windows-1250 by the declared type), the upload and category replies, the problem
// report's thank-you, the version files with the questions built from them, and the signature
// check of a download. The first byte chooses the declared type and the local version number.
#include "Fuzz.h"

#include "online/Http.h"
#include "online/Podpis.h"
#include "online/Verze.h"
#include "online/Web.h"
#include "storage/Text1250.h"

#include <algorithm>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    if (velikost == 0)
        return 0;
    const uint8_t volby = data[0];
    const QByteArray telo = FuzzBajty(data + 1, velikost - 1);
    static const QByteArray kTypy[] = {"text/plain; charset=utf-8", "text/html", "",
                                       "text/plain; charset=\"UTF8\""};
    const QByteArray& typ = kTypy[volby & 3];

    const QStringList radky = RadkyOdpovedi(telo, typ);
    for (const QString& radek : radky)
        FUZZ_OVER(!radek.contains(QLatin1Char('\n')));
    // No line is lost or made up: joined, the lines give the text back without its last line end.
    QString text = (volby & 3) == 0 || (volby & 3) == 3 ? QString::fromUtf8(telo) : DekodujText1250(telo);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    FUZZ_OVER(radky.join(QLatin1Char('\n')) == text);

    const TOdpovedNahrani nahrani = VyhodnotNahrani(radky);
    if (nahrani.druh == TOdpovedNahrani::Ulozeno) {
        FUZZ_OVER(radky.size() >= 2);
        if (nahrani.webId) {
            FUZZ_OVER(*nahrani.webId >= 0 && *nahrani.webId <= std::numeric_limits<qint32>::max());
            const QString adresa = AdresaZazitku(QStringLiteral("http://127.0.0.1:8080/"), volby % 5,
                                                 QString::number(*nahrani.webId), radky.value(1));
            FUZZ_OVER(adresa.startsWith(QStringLiteral("http://127.0.0.1:8080/")));
        }
    } else if (nahrani.druh == TOdpovedNahrani::Zprava) {
        FUZZ_OVER(nahrani.zprava == radky.at(1));
    }

    const TOdpovedKategorii kategorie = VyhodnotKategorie(radky);
    if (kategorie.druh == TOdpovedKategorii::Seznam)
        FUZZ_OVER(kategorie.kategorie.size() == size_t(radky.size() - 2));
    else
        FUZZ_OVER(kategorie.kategorie.empty());

    const bool prijato = HlaseniPrijato(radky.join(QStringLiteral("\r\n")));
    FUZZ_OVER(!prijato || !radky.isEmpty());

    // Server text as a message shows it: bounded, and a prefix of the text when it was cut.
    const QString zkraceny = ZkratTextServeru(text, 3, 50);
    FUZZ_OVER(zkraceny.size() <= 51);
    FUZZ_OVER(zkraceny.count(QLatin1Char('\n')) <= 2);
    FUZZ_OVER(zkraceny == text ||
              text.startsWith(zkraceny.endsWith(QChar(0x2026)) ? zkraceny.chopped(1) : zkraceny));

    const int mistni = int(volby >> 2) - 8;
    if (const std::optional<TNabidkaVerze> nabidka = RozeberVerzi(radky, mistni)) {
        if (nabidka->cislo > mistni) {
            FUZZ_OVER(radky.size() >= 3);
            // The changes a message shows, at most kNejvyseZmen and a mark for the rest.
            FUZZ_OVER(nabidka->zmeny.size() == std::min(radky.size() - 3, kNejvyseZmen + 1));
            FUZZ_OVER(nabidka->nazev.size() <= kNejvyseZnakuRadku + 1);
            const QString otazka = OtazkaProgramu(*nabidka);
            FUZZ_OVER(otazka.contains(nabidka->nazev));
            FUZZ_OVER(otazka.size() < (kNejvyseZmen + 2) * (kNejvyseZnakuRadku + 2) + 200);
            OtazkaSnare(QStringLiteral("Snář"), QStringLiteral("1.1.2010"), *nabidka);
            FUZZ_OVER(TextZmen(nabidka->zmeny).startsWith(QStringLiteral("Změny:")));
        }
    }

    // A download's signature: a key and a signature from the reply, over the rest of it.
    if (telo.size() >= 96) {
        const QString klic = QString::fromLatin1(telo.left(32).toBase64());
        OverPodpis(klic, telo.mid(96), telo.mid(32, 64));
        OverPodpis(QString::fromLatin1(telo.left(44)), telo.mid(96), telo.mid(44, 52));
    }
    return 0;
}
