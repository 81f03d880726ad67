#include "HledaniSnare.h"

#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/Relace.h"

#include <QFile>

namespace {
TZpravaSnare ZpravaLimitu(const QString& text, const TSnarSeznam& seznam)
{
    return {{TDruhHlaseni::Omezeno, text, {}}, TextPoctuSnare(seznam.Pocet())};
}

TZpravaSnare Odmitnuti(const QString& text)
{
    return {{TDruhHlaseni::Odmitnuto, text, {}}, {}};
}

// A pattern taken apart once, for many names already upper-cased.
class TVzor
{
public:
    explicit TVzor(const QString& vzor)
    {
        const QLatin1Char hvezda('*');
        const bool zacatek = vzor.startsWith(hvezda);
        const bool konec = vzor.endsWith(hvezda);
        // Tested first, because a pattern with both stars would also satisfy either single-star
        // branch. A lone "*" starts and ends with the same character, so it lands here too, and
        // the size check gives it an empty middle.
        if (zacatek && konec) {
            m_druh = TDruh::Obsahuje;
            m_cast = VelkaPismena1250(vzor.size() >= 2 ? QStringView(vzor).mid(1, vzor.size() - 2)
                                                       : QStringView());
            // Every name contains the empty text, so without this "*" and "**" would return the
            // whole dictionary.
            if (m_cast.isEmpty())
                m_druh = TDruh::Nic;
        } else if (konec) {
            m_druh = TDruh::Zacina;
            // "vod*" leaves "VOD". The star just found guarantees there is a character to chop.
            m_cast = VelkaPismena1250(QStringView(vzor).chopped(1));
        } else if (zacatek) {
            m_druh = TDruh::Konci;
            m_cast = VelkaPismena1250(QStringView(vzor).mid(1));
        } else {
            m_druh = TDruh::Rovna;
            m_cast = VelkaPismena1250(vzor);
        }
    }

    // The comparisons are exact, so the name must have gone through VelkaPismena1250, as m_cast
    // has.
    bool Odpovida(const QString& velkyNazev) const
    {
        switch (m_druh) {
        case TDruh::Obsahuje:
            return velkyNazev.contains(m_cast);
        case TDruh::Zacina:
            return velkyNazev.startsWith(m_cast);
        case TDruh::Konci:
            return velkyNazev.endsWith(m_cast);
        case TDruh::Rovna:
            return velkyNazev == m_cast;
        case TDruh::Nic:
            break;
        }
        return false;
    }

private:
    enum class TDruh { Obsahuje, Zacina, Konci, Rovna, Nic };
    TDruh m_druh = TDruh::Nic;
    QString m_cast;
};

// One field against the search text of the window, already upper-cased when case does not count.
bool PoleOdpovida(const QString& pole, const QString& hledany, const TZadaniHledaniSnare& zadani)
{
    if (zadani.rozlisovat)
        return zadani.presny ? pole == hledany : pole.contains(hledany);
    // This must be the same folding HledejText applied to the search text. Letters above ASCII
    // keep their case: "Čas" becomes "ČAS" but "čas" becomes "čAS", so the two differ even when
    // case does not count.
    const QString velke = VelkaAscii(pole);
    return zadani.presny ? velke == hledany : velke.contains(hledany);
}

// The areas are joined by "or", so a line that matches in several fields is still collected once.
bool RadekOdpovida(const TRadekSnare& radek, const QString& hledany, const TZadaniHledaniSnare& zadani)
{
    const TOblastiSnare& o = zadani.oblasti;
    return (o.nazev && PoleOdpovida(radek.nazev, hledany, zadani)) ||
           (o.upresneni && PoleOdpovida(radek.upresneni, hledany, zadani)) ||
           (o.vyznam && PoleOdpovida(radek.vyznam, hledany, zadani)) ||
           (o.zdroj && PoleOdpovida(radek.zdroj, hledany, zadani));
}
} // namespace

TVysledekSnare HledejText(const QString& slozkaProgramu, TZadaniHledaniSnare& zadani, TSnarSeznam& seznam)
{
    TVysledekSnare vysledek;
    zadani.text = Orizni(zadani.text);
    if (zadani.text.size() < 3) {
        vysledek.zpravy.push_back(Odmitnuti(QStringLiteral("Hledaný řetězec musí mít aspoň 3 znaky!")));
        return vysledek;
    }
    if (!zadani.oblasti.Nektera()) {
        vysledek.zpravy.push_back(Odmitnuti(QStringLiteral("Není kde hledat!")));
        return vysledek;
    }

    seznam.Vycisti();
    const TSnar snar(slozkaProgramu);
    const QString hledany = zadani.rozlisovat ? zadani.text : VelkaAscii(zadani.text);
    for (const QChar pismeno : PismenaSnare()) {
        const std::vector<TRadekSnare>* radky = snar.Radky(pismeno);
        if (!radky)
            continue;
        for (const TRadekSnare& radek : *radky) {
            if (RadekOdpovida(radek, hledany, zadani))
                seznam.PridejRadek(radek);
            if (seznam.Pocet() > kLimitVysledku)
                break;
        }
        if (seznam.Pocet() > kLimitVysledku) {
            vysledek.zpravy.push_back(ZpravaLimitu(
                QStringLiteral("Nebyly zobrazeny všechny nalezené slova, kvůli velkému počtu výsledků!"),
                seznam));
            break;
        }
    }
    vysledek.hledano = true;
    vysledek.pocet = int(seznam.Pocet());
    vysledek.nalezenoNove = vysledek.pocet > 0;
    seznam.SloucitVysledky();
    return vysledek;
}

bool OdpovidaVzoru(const QString& nazev, const QString& vzor)
{
    // Takes the pattern apart on every call; HledejVzor prepares it once for the whole dictionary.
    return TVzor(vzor).Odpovida(VelkaPismena1250(nazev));
}

bool HledejVzor(const TSnar& snar, const QString& vzor, TSnarSeznam& seznam)
{
    const TVzor pripraveny(vzor);
    for (const QChar pismeno : PismenaSnare()) {
        const std::vector<TRadekSnare>* radky = snar.Radky(pismeno);
        if (!radky)
            continue;
        // Runs parallel to the lines: index i is the same line in both. The names are the
        // shortened ones, so a pattern never sees what was cut off.
        const QStringList& velke = snar.VelkeNazvy(pismeno);
        for (std::size_t i = 0; i < radky->size(); ++i) {
            if (pripraveny.Odpovida(velke[qsizetype(i)]))
                seznam.PridejRadek((*radky)[i]);
            // Counts the whole list, including results that were there before this call, so
            // searches that extend a list share one limit.
            if (seznam.Pocet() > kLimitVysledku)
                break;
        }
        if (seznam.Pocet() > kLimitVysledku)
            return false;
    }
    return true;
}

TNabidkaSnare NabidkaSnare(const QString& vybranyText)
{
    // A selection in a rich-text view ends its paragraphs with separators of its own.
    QString vyber = vybranyText;
    vyber.replace(QChar::ParagraphSeparator, QLatin1Char('\r'))
        .replace(QChar::LineSeparator, QLatin1Char('\r'));
    const QString text = Orizni(vyber);
    const qsizetype mezera = text.indexOf(QLatin1Char(' '));
    const QString w = mezera < 0 ? text : text.left(mezera);
    const qsizetype n = w.size();
    const QString hvezda = QStringLiteral("*");

    TNabidkaSnare nabidka;
    nabidka.slovo = w;
    nabidka.povoleno = n > 2;
    // For "voda" the patterns are "voda", "*voda*", "*od*", "voda*", "vod*", "*voda" and "*oda".
    // The items are built even when the word is too short for the menu to be enabled, so qMax
    // keeps the lengths from going negative for an empty word.
    nabidka.polozky = {
        {1, w},  {2, hvezda + w + hvezda}, {3, hvezda + w.mid(1, qMax<qsizetype>(0, n - 2)) + hvezda},
        {0, {}}, {4, w + hvezda},          {5, w.left(qMax<qsizetype>(0, n - 1)) + hvezda},
        {0, {}}, {6, hvezda + w},          {7, hvezda + w.mid(1)},
    };
    return nabidka;
}

TVysledekSnare HledejZNabidky(const QString& slozkaProgramu, const QString& vzor, bool pridat,
                              TSnarSeznam& seznam)
{
    TVysledekSnare vysledek;
    if (!pridat)
        seznam.Vycisti();
    const qsizetype zacatek = seznam.Pocet();
    const TSnar snar(slozkaProgramu);
    if (!HledejVzor(snar, vzor, seznam))
        vysledek.zpravy.push_back(ZpravaLimitu(
            QStringLiteral("Nebyly zobrazeny všechny nalezené slova kvůli velkému počtu výsledků!"), seznam));
    vysledek.hledano = true;
    vysledek.pocet = int(seznam.Pocet());
    vysledek.nalezenoNove = seznam.Pocet() > zacatek;
    seznam.SloucitVysledky();
    if (!vysledek.nalezenoNove)
        vysledek.zpravy.push_back({{TDruhHlaseni::Informace, QStringLiteral("Nic nenalezeno!"), {}}, {}});
    return vysledek;
}

QStringList KlicovaSlovaDne(const TRelace& relace, const QString& zobrazenyDen)
{
    // "5.3.2008" is split into 5, 3 and 2008 and handed to RozeberDatum as "2008-3-5". A text with
    // fewer than two dots gives no keywords.
    const qsizetype prvniTecka = zobrazenyDen.indexOf(QLatin1Char('.'));
    const qsizetype druhaTecka = zobrazenyDen.indexOf(QLatin1Char('.'), prvniTecka + 1);
    if (prvniTecka < 0 || druhaTecka < 0)
        return {};
    const QString den = zobrazenyDen.left(prvniTecka);
    const QString mesic = zobrazenyDen.mid(prvniTecka + 1, druhaTecka - prvniTecka - 1);
    const QString rok = zobrazenyDen.mid(druhaTecka + 1);
    const TDatumDne datum = RozeberDatum(rok + QLatin1Char('-') + mesic + QLatin1Char('-') + den);
    // The day may have been deleted since the list was filled: then there is nothing to interpret.
    if (!QFile::exists(CestaDne(relace, datum)))
        return {};
    QStringList slova;
    for (const TZaznam& zaznam : NactiCelyDen(relace, datum).zaznamy)
        slova += zaznam.klicove;
    return slova;
}

TVysledekSnare VylozDen(const TRelace& relace, const QString& zobrazenyDen, TSnarSeznam& seznam)
{
    TVysledekSnare vysledek;
    // Read before the list is cleared, so an exception while reading the day leaves the previous
    // results in place.
    const QStringList slova = KlicovaSlovaDne(relace, zobrazenyDen);
    seznam.Vycisti();
    const TSnar snar(relace.slozkaProgramu);
    for (const QString& slovo : slova) {
        const QString klicove = Orizni(slovo);
        if (klicove.size() < 3)
            continue;
        // "voda" searches "vod*". The length is checked after trimming, so the shortest prefix has
        // two characters, as "les" gives "le*".
        const QString vzor = klicove.chopped(1) + QLatin1Char('*');
        if (!HledejVzor(snar, vzor, seznam))
            vysledek.zpravy.push_back(ZpravaLimitu(
                QStringLiteral("Nebyly zobrazeny všechny nalezené slova kvůli velkému počtu výsledků!"),
                seznam));
    }
    vysledek.hledano = true;
    vysledek.pocet = int(seznam.Pocet());
    vysledek.nalezenoNove = vysledek.pocet > 0;
    seznam.SloucitVysledky();
    return vysledek;
}
