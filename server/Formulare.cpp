#include "Formulare.h"

#include "storage/Text1250.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace vesnorweb {

namespace {
// One row of a form's field table. povinne demands only that the field is sent, so an empty value
// passes; nejvyseZnaku is an inclusive limit on the decoded text.
struct TPole
{
    const char* nazev;
    bool povinne;
    int nejvyseZnaku;
};

QString Nazev(const char* pole)
{
    return QString::fromLatin1(pole);
}

// Walks the bytes by lead byte and the continuation bytes it calls for. stredoevropsky has a
// meaning only when the result is true, since a failure may come after it was set.
bool PlatnyUtf8(const QByteArray& bajty, bool& stredoevropsky)
{
    stredoevropsky = false;
    for (qsizetype i = 0; i < bajty.size();) {
        const auto b = uchar(bajty[i]);
        int pokracovani = 0;
        if (b < 0x80)
            pokracovani = 0;
        else if (b >= 0xC2 && b <= 0xDF)
            pokracovani = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            pokracovani = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            pokracovani = 3;
        else
            return false;
        // The last continuation byte would lie at i + pokracovani, so this keeps the loop below
        // within the array. Text ending in a lone 0xC4 fails here.
        if (i + pokracovani >= bajty.size() && pokracovani > 0)
            return false;
        for (int k = 1; k <= pokracovani; ++k) {
            if ((uchar(bajty[i + k]) & 0xC0) != 0x80)
                return false;
        }
        // Á…ž: the letters of Czech and its neighbours take these lead bytes in UTF-8.
        if (b >= 0xC3 && b <= 0xC5)
            stredoevropsky = true;
        i += 1 + pokracovani;
    }
    return true;
}

enum class TSadaZnaku { Neuvedena, Windows1250, Jina };

TSadaZnaku SadaZnaku(const QByteArray& typObsahu)
{
    static const QRegularExpression kCharset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto shoda = kCharset.match(QString::fromLatin1(typObsahu));
    if (!shoda.hasMatch())
        return TSadaZnaku::Neuvedena;
    const QString sada = shoda.captured(1).toLower();
    return sada == QLatin1String("windows-1250") || sada == QLatin1String("cp1250") ||
                   sada == QLatin1String("x-cp1250")
               ? TSadaZnaku::Windows1250
               : TSadaZnaku::Jina;
}

// Reads the parts into a map by field name after the checks common to both forms.
TOvereni<QHash<QString, QString>> NactiPole(const QList<TCastFormulare>& casti,
                                            const std::vector<TPole>& pole)
{
    QHash<QString, QString> hodnoty;
    for (const TCastFormulare& cast : casti) {
        const QString nazev = QString::fromLatin1(cast.nazev);
        const auto popis =
            std::find_if(pole.begin(), pole.end(), [&](const TPole& p) { return nazev == Nazev(p.nazev); });
        if (popis == pole.end()) {
            // The name is echoed only when it is plainly a name; anything else could break the lines.
            static const QRegularExpression kJmeno(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
            return {{},
                    kJmeno.match(nazev).hasMatch() ? QStringLiteral("Neznámé pole „%1“.").arg(nazev)
                                                   : QStringLiteral("Neznámé pole.")};
        }
        if (hodnoty.contains(nazev))
            return {{}, QStringLiteral("Pole „%1“ je uvedeno vícekrát.").arg(nazev)};
        if (!cast.souborovyNazev.isEmpty())
            return {{}, QStringLiteral("Pole „%1“ nesmí být soubor.").arg(nazev)};
        // A part that says it is Windows-1250 is taken at its word: Czech text in Windows-1250 can
        // also be valid UTF-8 ("Ä°C"). Only an undeclared part is checked for UTF-8 sent by mistake.
        const TSadaZnaku sada = SadaZnaku(cast.typObsahu);
        if (sada == TSadaZnaku::Jina || !JeText1250(cast.obsah, sada == TSadaZnaku::Windows1250))
            return {{}, QStringLiteral("Text v poli „%1“ není v kódování Windows-1250.").arg(nazev)};
        const QString text = DekodujText1250(cast.obsah);
        if (text.size() > popis->nejvyseZnaku)
            return {{},
                    QStringLiteral("Pole „%1“ je příliš dlouhé (nejvýše %2 znaků).")
                        .arg(nazev)
                        .arg(popis->nejvyseZnaku)};
        hodnoty.insert(nazev, text);
    }
    for (const TPole& p : pole) {
        if (p.povinne && !hodnoty.contains(Nazev(p.nazev)))
            return {{}, QStringLiteral("Chybí pole „%1“.").arg(Nazev(p.nazev))};
    }
    if (hodnoty.value(QStringLiteral("odeslano")) != QLatin1String("1"))
        return {{}, QStringLiteral("Neplatná hodnota pole „odeslano“.")};
    return {hodnoty, {}};
}

// Both bounds are inclusive. At most nine digits are let through, so the largest value, 999999999,
// fits an int and toInt cannot overflow. With the range -1 to 5, "-1" gives -1, while "6", "+3"
// and an empty text give nothing.
std::optional<int> CeleCislo(const QString& text, int od, int po)
{
    static const QRegularExpression kCislo(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!kCislo.match(text).hasMatch())
        return std::nullopt;
    const int cislo = text.toInt();
    if (cislo < od || cislo > po)
        return std::nullopt;
    return cislo;
}

QString ChybnaHodnota(const char* pole)
{
    return QStringLiteral("Neplatná hodnota pole „%1“.").arg(Nazev(pole));
}
} // namespace

QString ChybaPrihlaseni()
{
    return QStringLiteral("Špatné přihlašovací jméno nebo heslo!");
}

bool JeText1250(const QByteArray& bajty, bool deklarovano)
{
    for (const char znak : bajty) {
        const auto b = uchar(znak);
        if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98 || b == 0x7F)
            return false;
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
            return false;
    }
    if (deklarovano)
        return true;
    bool stredoevropsky = false;
    return !(PlatnyUtf8(bajty, stredoevropsky) && stredoevropsky);
}

TOvereni<TNahrani> OverNahrani(const QList<TCastFormulare>& casti)
{
    constexpr int kKratky = 255;
    constexpr int kSeznam = 4000;
    constexpr int kText = 200000;
    static const std::vector<TPole> kPole{
        {"odeslano", true, 10},      {"login", true, 100},        {"heslo", true, 100},
        {"typ", true, 10},           {"kategorie", false, 10},    {"hodnoceni", true, 10},
        {"zobrazitkomu", true, 10},  {"nezobrazit", true, 10},    {"cas", true, kKratky},
        {"polozky1", true, kSeznam}, {"polozky2", true, kSeznam}, {"polozky3", true, kSeznam},
        {"polozky4", true, kSeznam}, {"datum", true, 10},         {"nadpis", true, kKratky},
        {"obsah", true, kText},      {"poznamky", true, kText},
    };
    const auto pole = NactiPole(casti, kPole);
    if (!pole.hodnota)
        return {{}, pole.chyba};
    const QHash<QString, QString>& h = *pole.hodnota;
    const auto hodnota = [&h](const char* nazev) { return h.value(Nazev(nazev)); };

    TNahrani n;
    n.login = hodnota("login");
    static const QRegularExpression kMd5(QStringLiteral("^[0-9a-f]{32}$"));
    // An empty login and a malformed hash get the same message, so the reply does not tell which
    // was wrong. Capital hex digits are refused as well.
    if (n.login.isEmpty() || !kMd5.match(hodnota("heslo")).hasMatch())
        return {{}, ChybaPrihlaseni()};
    n.hesloMd5 = hodnota("heslo").toLatin1();

    const auto typ = CeleCislo(hodnota("typ"), 0, kPocetTypu - 1);
    if (!typ)
        return {{}, QStringLiteral("Neznámý typ deníku.")};
    n.typ = *typ;
    // This is the one optional field. Left out, it keeps the default of TNahrani; sent empty or
    // not as a number, it is an error.
    if (h.contains(QStringLiteral("kategorie"))) {
        n.kategorie = CeleCislo(hodnota("kategorie"), 0, 999999999);
        if (!n.kategorie)
            return {{}, ChybnaHodnota("kategorie")};
    }
    const auto hodnoceni = CeleCislo(hodnota("hodnoceni"), -1, 5);
    const auto komu = CeleCislo(hodnota("zobrazitkomu"), 0, 3);
    const auto nezobrazit = CeleCislo(hodnota("nezobrazit"), 0, 1);
    if (!hodnoceni)
        return {{}, ChybnaHodnota("hodnoceni")};
    if (!komu)
        return {{}, ChybnaHodnota("zobrazitkomu")};
    if (!nezobrazit)
        return {{}, ChybnaHodnota("nezobrazit")};
    n.hodnoceni = *hodnoceni;
    n.zobrazitKomu = *komu;
    n.nezobrazit = *nezobrazit == 1;

    static const QRegularExpression kDatum(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    n.datum = QDate::fromString(hodnota("datum"), Qt::ISODate);
    // The pattern fixes the written form, and isValid() refuses days the calendar lacks, such as
    // 2023-02-29.
    if (!kDatum.match(hodnota("datum")).hasMatch() || !n.datum.isValid())
        return {{}, QStringLiteral("Neplatné datum zážitku.")};

    n.nadpis = hodnota("nadpis");
    // trimmed() works on a copy, so a heading of spaces is refused but an accepted one keeps its
    // outer spaces.
    if (n.nadpis.trimmed().isEmpty())
        return {{}, QStringLiteral("Zadejte nadpis zážitku!")};
    n.cas = hodnota("cas");
    // Field names count from 1 and the array from 0: polozky1 goes to index 0, polozky4 to index
    // 3.
    for (int i = 0; i < 4; ++i)
        n.polozky[std::size_t(i)] = h.value(QStringLiteral("polozky%1").arg(i + 1));
    n.obsah = hodnota("obsah");
    n.poznamky = hodnota("poznamky");
    return {n, {}};
}

TOvereni<TZprava> OverZpravu(const QList<TCastFormulare>& casti)
{
    static const std::vector<TPole> kPole{
        {"odeslano", true, 10}, {"predmet", true, 100}, {"jmeno", true, 100},
        {"email", true, 200},   {"text", true, 5000},   {"verze", true, 100},
    };
    const auto pole = NactiPole(casti, kPole);
    if (!pole.hodnota)
        return {{}, pole.chyba};
    const QHash<QString, QString>& h = *pole.hodnota;
    TZprava z{h.value(QStringLiteral("predmet")), h.value(QStringLiteral("jmeno")),
              h.value(QStringLiteral("email")), h.value(QStringLiteral("text")),
              h.value(QStringLiteral("verze"))};
    // Only the text must say something; the other fields have to be sent but may be empty.
    if (z.text.trimmed().isEmpty())
        return {{}, QStringLiteral("Zadejte text!")};
    return {z, {}};
}

} // namespace vesnorweb
