#include "DenniSoubor.h"

#include "IniSoubor.h"
#include "OddelenySeznam.h"
#include "pc1.h"
#include "Relace.h"
#include "SurovyDen.h"
#include "VesnorChyba.h"
#include "ZapisSady.h"
#include "ZapisSouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <array>
#include <exception>
#include <optional>
#include <vector>

namespace {
const char* const kMesice[] = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                               "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};

QString DvaZnaky(const QString& cast)
{
    // "5" becomes "05", "12" stays, and of a longer part only the first two characters count.
    const QString prvni = cast.left(2);
    return prvni.size() == 2 ? prvni : QLatin1Char('0') + prvni;
}

QStringList SekceZaznamu(const TIniSoubor& ini)
{
    // The names returned are still enciphered; only the header is taken out.
    QStringList sekce = ini.SeznamSekci();
    sekce.removeIf(JeHlavickaDne);
    return sekce;
}

TZaznam ZaznamZeSekce(const TRelace& relace, const TIniSoubor& ini, qsizetype sekce, const QString& nazev)
{
    TZaznam zaznam;
    zaznam.nazev = nazev;
    for (const TPoleZaznamu& pole : PoleZaznamu())
        NastavZHodnoty(zaznam, pole, OtevrenaZUlozene(relace, pole, ini.Hodnota(sekce, pole.klic)));
    return zaznam;
}

// A line break inside a stored value would split the INI line and corrupt the day.
void OverJednoradkovou(const QString& ulozena, const QString& co)
{
    if (ulozena.contains(QLatin1Char('\r')) || ulozena.contains(QLatin1Char('\n')) ||
        ulozena.contains(QChar(0)))
        throw VesnorChyba(
            QStringLiteral("%1 obsahuje zalomení řádku uvnitř položky, takto ji nelze uložit.").arg(co),
            TDruhChyby::Odmitnuto);
}

// A day whose experiences were all deleted: nothing but an empty file or the header with a
// count of 0. Anything else without an experience is a damaged file.
bool JeVyprazdnenyDen(const TIniSoubor& ini, const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return false;
    // The raw bytes are read beside the parsed INI because they also show text the parser did not
    // take in.
    const QByteArray bajty = soubor.readAll().trimmed();
    if (bajty.isEmpty())
        return true;
    // The default of -1 makes a missing count differ from 0, so such a file does not pass as an
    // emptied day.
    if (ini.CtiCislo(kSekceDen, kKlicPocet, -1) != 0)
        return false;
    try {
        // The parsed content written out again must equal the file, apart from white space at the
        // ends; any leftover text means there is something to rescue.
        return ini.DoBajtu().trimmed() == bajty;
    } catch (const VesnorChyba&) {
        return false;
    }
}

// A damaged day file goes into "poskozene/<diary>/" in the profile folder instead of being
// deleted, so whatever it still holds can be recovered; the user is told where it is.
[[noreturn]] void OdlozPoskozenyDen(const TRelace& relace, const QString& cesta)
{
    const QString slozka = SlozkaPoskozenych(relace.slozkaProfilu, relace.slozkaDeniku);
    VytvorSlozky(slozka);
    const QString nazev = QFileInfo(cesta).fileName();
    QString cil = slozka + nazev;
    for (int n = 2; QFileInfo::exists(cil); ++n)
        cil = slozka + nazev + QStringLiteral(".%1").arg(n);
    const QString nativni = QDir::toNativeSeparators(slozka);
    if (!QDir(slozka).exists() || !PrejmenujSoubor(cesta, cil))
        throw VesnorChyba(QStringLiteral("Soubor dne „%1“ je poškozený: nelze z něj přečíst žádný zážitek. "
                                         "Nepodařilo se ho přesunout do složky „%2“, zůstává na svém místě.")
                              .arg(QDir::toNativeSeparators(cesta), nativni),
                          TDruhChyby::Data);
    throw VesnorChyba(QStringLiteral("Soubor dne „%1“ je poškozený: nelze z něj přečíst žádný zážitek. Byl "
                                     "přesunut do složky „%2“, aby se neztratilo, co z něj lze zachránit.")
                          .arg(nazev, nativni),
                      TDruhChyby::Data);
}

// A character that cannot be stored is reported as such; only the write itself is a save error.
void UlozSoubor(const TIniSoubor& ini)
{
    const QByteArray bajty = ini.DoBajtu();
    try {
        ZapisSouboru(ini.Cesta(), bajty);
    } catch (const VesnorChyba& chyba) {
        throw VesnorChyba(QStringLiteral("Chyba při ukládání souboru!"), TDruhChyby::Zapis, chyba.text());
    }
}
} // namespace

namespace {
// The texts of a valid date from its two-digit (four for the year) parts.
TDatumDne DatumZCasti(const QDate& datum, QString rokText, QString mesicText, QString denText)
{
    TDatumDne vysledek;
    int rok = 0;
    int mesic = 0;
    int den = 0;
    datum.getDate(&rok, &mesic, &den);
    vysledek.rok = quint16(rok);
    vysledek.mesic = quint16(mesic);
    vysledek.den = quint16(den);
    // The month names made once and shared by every date.
    static const std::array<QString, 12> kNazvyMesicu = [] {
        std::array<QString, 12> nazvy;
        for (size_t n = 0; n < nazvy.size(); ++n)
            nazvy[n] = QString::fromUtf8(kMesice[n]);
        return nazvy;
    }();
    vysledek.nazevMesice = kNazvyMesicu[size_t(mesic - 1)];
    vysledek.kmen = rokText + QLatin1Char('-') + mesicText + QLatin1Char('-') + denText;
    vysledek.zobrazeni = denText + QLatin1Char('.') + mesicText + QLatin1Char('.') + rokText;
    vysledek.rokText = std::move(rokText);
    vysledek.mesicText = std::move(mesicText);
    vysledek.denText = std::move(denText);
    vysledek.datum = datum;
    return vysledek;
}
} // namespace

TDatumDne RozeberDatum(const QString& text)
{
    const QStringList casti = text.split(QLatin1Char('-'));
    auto chyba = [&] {
        return VesnorChyba(QStringLiteral("„%1“ není platné datum.").arg(text), TDruhChyby::Data);
    };
    if (casti.size() < 3)
        throw chyba();
    QString rokText = casti[0].left(4);
    QString mesicText = DvaZnaky(casti[1]);
    // Whatever follows the second hyphen belongs to the day part and is then cut to two
    // characters: "2024-5-03-x" gives "03-x" and so "03".
    QString denText = DvaZnaky(casti.mid(2).join(QLatin1Char('-')));
    const auto rok = DesitkoveCislo(rokText);
    const auto mesic = DesitkoveCislo(mesicText);
    const auto den = DesitkoveCislo(denText);
    // The three numbers are tested for presence before they are dereferenced, and the calendar
    // check refuses dates such as 30 February.
    if (!rok || !mesic || !den || *rok < 1 || !QDate::isValid(*rok, *mesic, *den))
        throw chyba();
    return DatumZCasti(QDate(*rok, *mesic, *den), std::move(rokText), std::move(mesicText),
                       std::move(denText));
}

TDatumDne RozeberDatum(const QDate& datum)
{
    int rok = 0;
    int mesic = 0;
    int den = 0;
    datum.getDate(&rok, &mesic, &den);
    if (!datum.isValid() || rok < 1 || rok > 9999)
        return RozeberDatum(QLocale::c().toString(datum, QStringLiteral("yyyy-MM-dd"))); // throws
    // Without formatting and parsing a text: a reader of a whole diary asks this for every day.
    const auto cislice = [](int cislo, int mist) {
        QString text(mist, Qt::Uninitialized);
        for (int n = mist; n-- > 0; cislo /= 10)
            text[n] = QChar(u'0' + cislo % 10);
        return text;
    };
    return DatumZCasti(datum, cislice(rok, 4), cislice(mesic, 2), cislice(den, 2));
}

QString CestaDne(const TRelace& relace, const TDatumDne& datum)
{
    return relace.CestaDeniku() + datum.kmen + kPriponaDne;
}

QStringList NactiDen(const TRelace& relace, const TDatumDne& datum)
{
    // Reading the names can change the disk: an emptied day is deleted and a damaged one is set
    // aside with an exception. A missing file is simply a day with no experiences.
    const QString cesta = CestaDne(relace, datum);
    if (!QFile::exists(cesta))
        return {};
    const TIniSoubor ini(cesta);
    const QStringList sekce = SekceZaznamu(ini);
    if (sekce.isEmpty()) {
        // OdlozPoskozenyDen does not return, so the removal below is reached only for a day
        // recognised as emptied.
        if (!JeVyprazdnenyDen(ini, cesta))
            OdlozPoskozenyDen(relace, cesta);
        QFile::remove(cesta); // a day without experiences is no written day
        return {};
    }
    QStringList nazvy;
    for (const QString& s : sekce)
        nazvy.append(Desifruj(relace, s));
    return nazvy;
}

TZaznam NactiZaznam(const TRelace& relace, const TDatumDne& datum, const QString& nazev)
{
    const QString cesta = CestaDne(relace, datum);
    if (!QFile::exists(cesta))
        throw VesnorChyba(QStringLiteral("Soubor se dnem neexistuje!"), TDruhChyby::Nenalezeno);
    const TIniSoubor ini(cesta);
    // The record carries the name the caller asked for; only the field values come from the file.
    return ZaznamZeSekce(relace, ini, ini.IndexSekce(Sifruj(relace, nazev)), nazev);
}

TDen NactiCelyDen(const TRelace& relace, const TDatumDne& datum)
{
    // Unlike NactiDen, this neither deletes an emptied day nor sets a damaged one aside.
    return DenZIni(relace, datum, TIniSoubor(CestaDne(relace, datum)));
}

namespace {
// The stored names and values of a day's experiences, in the order SestavDen takes them: each
// experience's name and then its fields in the order of the table.
void PridejUlozene(const TIniSoubor& ini, QList<QStringView>& ulozene)
{
    for (qsizetype s = 0; s < ini.PocetSekci(); ++s) {
        if (JeHlavickaDne(ini.NazevSekce(s)))
            continue;
        ulozene.append(ini.NazevSekce(s));
        for (const TPoleZaznamu& pole : PoleZaznamu())
            ulozene.append(UlozenaKOtevreni(pole, ini.Hodnota(s, pole.klic)));
    }
}

// The day from its plain names and values, taken from `otevrene` at `dalsi` on.
TDen SestavDen(const TDatumDne& datum, const TIniSoubor& ini, const QStringList& otevrene, qsizetype& dalsi)
{
    qsizetype zazitku = 0;
    for (qsizetype s = 0; s < ini.PocetSekci(); ++s)
        zazitku += JeHlavickaDne(ini.NazevSekce(s)) ? 0 : 1;
    TDen den;
    den.datum = datum;
    den.zaznamy.resize(size_t(zazitku));
    for (TZaznam& zaznam : den.zaznamy) {
        zaznam.nazev = otevrene[dalsi++];
        for (const TPoleZaznamu& pole : PoleZaznamu())
            NastavZHodnoty(zaznam, pole, otevrene[dalsi++]);
    }
    den.pocet = ini.CtiCislo(kSekceDen, kKlicPocet, int(den.zaznamy.size()));
    return den;
}
} // namespace

TDen DenZIni(const TRelace& relace, const TDatumDne& datum, const TIniSoubor& ini)
{
    // Every name and value of the day deciphered at once.
    QList<QStringView> ulozene;
    PridejUlozene(ini, ulozene);
    const QStringList otevrene = DesifrujVice(relace, ulozene);
    qsizetype dalsi = 0;
    return SestavDen(datum, ini, otevrene, dalsi);
}

namespace {
// What NactiCeleDny keeps from call to call on a thread: the files' buffers and the plain texts'
// places. A call made from inside the visit of a day (which would overwrite them) gets its own.
struct TZasobaCteni
{
    std::vector<TSurovyDen> soubory;
    std::vector<QString> otevrene; // per experience: its name, then its fields
    TDesifrovaniDnu desifrovani;
    bool pouzivana = false;
};
} // namespace

void NactiCeleDny(const TRelace& relace, std::span<const TDatumDne> dny,
                  const std::function<void(TDen&)>& den)
{
    thread_local TZasobaCteni sdilena;
    std::optional<TZasobaCteni> vlastni;
    TZasobaCteni& zasoba = sdilena.pouzivana ? vlastni.emplace() : sdilena;
    zasoba.pouzivana = true;
    const auto uvolni = qScopeGuard([&zasoba] { zasoba.pouzivana = false; });

    // Files read first, then every name and value of all of them deciphered together.
    if (zasoba.soubory.size() < dny.size())
        zasoba.soubory.resize(dny.size());
    const TSlozkaDnu slozka(relace.CestaDeniku());
    size_t prectenych = 0;
    std::exception_ptr chyba;
    for (const TDatumDne& datum : dny) {
        try {
            zasoba.soubory[prectenych].Nacti(slozka, datum.kmen);
        } catch (...) {
            chyba = std::current_exception();
            break;
        }
        ++prectenych;
    }
    const auto& pole = PoleZaznamu();
    constexpr int kPoli = TSurovyDen::kPocetPoli;
    qsizetype zazitku = 0;
    for (size_t n = 0; n < prectenych; ++n)
        zazitku += zasoba.soubory[n].PocetZazitku();
    if (qsizetype(zasoba.otevrene.size()) < zazitku * (kPoli + 1))
        zasoba.otevrene.resize(size_t(zazitku * (kPoli + 1)));
    QString* otevrena = zasoba.otevrene.data();
    for (size_t n = 0; n < prectenych; ++n) {
        const TSurovyDen& soubor = zasoba.soubory[n];
        for (qsizetype z = 0; z < soubor.PocetZazitku(); ++z) {
            zasoba.desifrovani.Pridej(soubor, z, -1, otevrena++);
            for (int p = 0; p < kPoli; ++p)
                zasoba.desifrovani.Pridej(soubor, z, p, otevrena++, pole[size_t(p)].druh == TDruhPole::Cislo);
        }
    }
    zasoba.desifrovani.Desifruj(relace.heslo);
    otevrena = zasoba.otevrene.data();
    for (size_t n = 0; n < prectenych; ++n) {
        TDen hotovy;
        hotovy.zaznamy.resize(size_t(zasoba.soubory[n].PocetZazitku()));
        for (TZaznam& zaznam : hotovy.zaznamy) {
            zaznam.nazev = std::move(*otevrena++);
            for (const TPoleZaznamu& p : pole) {
                NastavZHodnoty(zaznam, p, *otevrena);
                (otevrena++)->clear(); // no plain text is kept past the call
            }
        }
        hotovy.datum = dny[n];
        hotovy.pocet = zasoba.soubory[n].Pocet(int(hotovy.zaznamy.size()));
        den(hotovy);
    }
    if (chyba)
        std::rethrow_exception(chyba);
}

void ZajistiSlozkuDeniku(const TRelace& relace)
{
    const QString slozka = relace.CestaDeniku();
    if (!QDir(slozka).exists() && !VytvorSlozku(slozka))
        throw VesnorChyba(QStringLiteral("Nelze vytvořit složka: ") + relace.slozkaProfilu +
                              relace.slozkaDeniku,
                          TDruhChyby::Slozka);
}

void UlozZaznam(const TRelace& relace, const TDatumDne& datum, const TZaznam& zaznam, int pocet)
{
    ZajistiSlozkuDeniku(relace);

    // The existing day is loaded first, so its other experiences are written back together with
    // this one.
    TIniSoubor ini(CestaDne(relace, datum));
    ZapisZaznamDoIni(relace, ini, zaznam, pocet);
    // Written only once every value was accepted, so a refused value never leaves half a day.
    UlozSoubor(ini);
}

void ZapisZaznamDoIni(const TRelace& relace, TIniSoubor& ini, const TZaznam& zaznam, int pocet)
{
    // Only the INI in memory changes here. A refused value throws with part of the record already
    // entered, so the caller must then drop `ini` and not save it.
    ini.ZapisCislo(kSekceDen, kKlicPocet, pocet);
    const QString sekce = Sifruj(relace, zaznam.nazev);
    OverJednoradkovou(sekce, QStringLiteral("Název zážitku"));
    ini.PridejSekci(sekce);
    for (const TPoleZaznamu& pole : PoleZaznamu()) {
        const QString ulozena = Sifruj(relace, OtevrenaHodnota(zaznam, pole));
        OverJednoradkovou(ulozena, QStringLiteral("Seznam %1").arg(pole.klic));
        // An empty value removes the key, otherwise the value from an earlier save would stay in
        // the file.
        if (ulozena.isEmpty())
            ini.SmazKlic(sekce, pole.klic);
        else
            ini.ZapisText(sekce, pole.klic, ulozena);
    }
}

void SmazZaznam(const TRelace& relace, const TDatumDne& datum, const QString& nazev, int zbyvajiciPocet)
{
    TIniSoubor ini(CestaDne(relace, datum));
    ini.SmazSekci(Sifruj(relace, nazev));
    // The caller supplies the new count. After the last experience goes, a header with 0 remains,
    // which is the form JeVyprazdnenyDen looks for when NactiDen next reads the day.
    ini.ZapisCislo(kSekceDen, kKlicPocet, zbyvajiciPocet);
    UlozSoubor(ini);
}

void PrejmenujZaznam(const TRelace& relace, const TDatumDne& datum, const QString& stary, const QString& novy)
{
    TIniSoubor ini(CestaDne(relace, datum));
    // The file is written only when the section was really renamed.
    if (ini.PrejmenujSekci(Sifruj(relace, stary), Sifruj(relace, novy)))
        UlozSoubor(ini);
}

void SmazDen(const TRelace& relace, const TDatumDne& datum)
{
    QFile soubor(CestaDne(relace, datum));
    // A day without a file counts as deleted already; only a failed removal is an error.
    if (soubor.exists() && !soubor.remove())
        throw VesnorChyba(QStringLiteral("Nelze smazat soubor se dnem!"), TDruhChyby::Zapis,
                          soubor.errorString());
}

QStringList SeznamDnu(const TRelace& relace)
{
    QStringList dny;
    for (const TSouborDne& den : SouboryDnu(relace.CestaDeniku()))
        dny.append(den.kmen);
    return dny;
}

QStringView UlozenaKOtevreni(const TPoleZaznamu& pole, QStringView ulozena)
{
    // A number field stored as a plain "-1" counts as empty and must not be deciphered; in any
    // other kind of field "-1" passes through unchanged. The result is a view of the caller's
    // text, which has to outlive it.
    return pole.druh == TDruhPole::Cislo && ulozena == QLatin1String("-1") ? QStringView() : ulozena;
}

QString OtevrenaZUlozene(const TRelace& relace, const TPoleZaznamu& pole, QStringView ulozena)
{
    // The way for a single value; DenZIni applies the same "-1" rule before it deciphers in bulk,
    // so both read a field alike.
    return Desifruj(relace, UlozenaKOtevreni(pole, ulozena));
}
