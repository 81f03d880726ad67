#include "Editor.h"

#include "storage/DenSObrazky.h"
#include "storage/ObrazekSoubor.h"
#include "storage/VesnorChyba.h"
#include "writing/PorovnaniTextu.h"

#include <QFile>

#include <optional>

const QString kTextNazevNelzePouzit = QStringLiteral("Tento název nelze použít!");
const QString kTextZazitekExistuje = QStringLiteral("Zážitek s tímto názvem již existuje, zadejte jiný!");

namespace {

// Names of a day and pictures of an experience differ only when they differ in upper case.
bool StejneNazvy(const QString& a, const QString& b)
{
    return TPravidloPorovnani{}.Stejne(a, b);
}

} // namespace

QStringList& SeznamZaznamu(TZaznam& zaznam, int seznam)
{
    switch (seznam) {
    case 0:
        return zaznam.zanry;
    case 1:
        return zaznam.osoby;
    case 2:
        return zaznam.oblasti;
    case 3:
        return zaznam.klicove;
    // Every number outside 0 to 3 lands here, so a wrong index reaches the pictures instead of
    // failing.
    default:
        return zaznam.obrazky;
    }
}

const QStringList& SeznamZaznamu(const TZaznam& zaznam, int seznam)
{
    return SeznamZaznamu(const_cast<TZaznam&>(zaznam), seznam);
}

QString TextZRadku(const QStringList& radky)
{
    // The lines {"a", ""} give "a\n\n"; an empty list gives an empty text, while one empty line
    // gives "\n".
    QString text;
    for (const QString& radek : radky)
        text += radek + QLatin1Char('\n');
    return text;
}

THlaseni HlaseniKontrolyNazvu(TKontrolaNazvu kontrola)
{
    switch (kontrola) {
    case TKontrolaNazvu::NelzePouzit:
        return {TDruhHlaseni::Odmitnuto, kTextNazevNelzePouzit, {}};
    case TKontrolaNazvu::Existuje:
        return {TDruhHlaseni::Odmitnuto, kTextZazitekExistuje, {}};
    case TKontrolaNazvu::Prijat:
        break;
    }
    return {TDruhHlaseni::Odmitnuto, {}, {}};
}

TEditor::TEditor(TDenikEditoru& sezeni, const QDate& den)
    : m_sezeni(sezeni), m_slozkaDne(sezeni.Relace().slozkaDeniku), m_den(den)
{
}

void TEditor::NastavPrepocitavani(std::function<bool()> zapnuto)
{
    m_prepocitavat = std::move(zapnuto);
}

TRelace TEditor::RelaceDne() const
{
    // A copy, so only the folder differs from the session. If the day was opened in diary A and B
    // is active now, saves still go to A.
    TRelace relace = m_sezeni.Relace();
    relace.slozkaDeniku = m_slozkaDne;
    return relace;
}

void TEditor::Prepocitej()
{
    if (!m_prepocitavat || m_prepocitavat())
        m_sezeni.PrepocitejDny();
}

void TEditor::UlozDen()
{
    if (!m_zmeneno)
        return;
    if (!JeOtevreny()) {
        m_zmeneno = false; // nothing open that could be written
        return;
    }
    // The name in the fields is not kept up to date, so the copy to be written takes it from the
    // list.
    TZaznam zaznam = m_pole;
    zaznam.nazev = m_zaznamy[m_index];
    // Throws with the flag still set: the typing stays for the next attempt.
    UlozZaznam(RelaceDne(), Datum(), zaznam, Pocet());

    m_zmeneno = false;
    m_sezeni.OznamZapsanyDen(m_den, !zaznam.klicove.isEmpty());
    Prepocitej();
}

// With false the names and the index stay and only the fields are emptied. The changed flag is
// left alone either way; callers set or clear it themselves.
void TEditor::VycistiEditor(bool sSeznamem)
{
    if (sSeznamem) {
        m_zaznamy.clear();
        m_index = -1;
    }
    m_pole = TZaznam{};
    ++m_verzePoli;
}

void TEditor::VypisDen()
{
    m_zaznamy = NactiDen(RelaceDne(), Datum());
    m_index = m_zaznamy.isEmpty() ? -1 : 0;
}

void TEditor::NactiOtevreny()
{
    // Emptying first means that a failed read leaves empty fields, not those of the previous
    // experience under a new name.
    VycistiEditor(false);
    if (JeOtevreny()) {
        const TRelace relace = RelaceDne();
        const TDatumDne datum = Datum();
        if (!QFile::exists(CestaDne(relace, datum))) {
            // Clearing the flag keeps the emptied fields from being saved later. Index -1 leaves
            // nothing open should VypisDen throw as well.
            m_zmeneno = false;
            m_index = -1;
            VypisDen();
            throw VesnorChyba(QStringLiteral("Soubor se dnem neexistuje!"), TDruhChyby::Nenalezeno);
        }
        m_pole = NactiZaznam(relace, datum, m_zaznamy[m_index]);
        // A load raises the version twice, for example from 4 to 6, so compare it for a
        // difference, not for a step of one.
        ++m_verzePoli;
    }
    m_zmeneno = false;
}

void TEditor::JdiNaDen(const QDate& den)
{
    // If this throws, the old day stays open with its date, folder and fields.
    UlozDen();
    VycistiEditor(true);
    m_den = den;
    m_slozkaDne = m_sezeni.Relace().slozkaDeniku;
    VypisDen();
    NactiOtevreny();
}

void TEditor::NactiDenZnovu()
{
    VycistiEditor(true);
    m_slozkaDne = m_sezeni.Relace().slozkaDeniku;
    VypisDen();
    NactiOtevreny();
}

void TEditor::VyberZaznam(int index)
{
    if (index < 0 || index >= m_zaznamy.size())
        return;
    // Saving after the index moved would write the old fields under the newly chosen name.
    UlozDen();
    m_index = index;
    NactiOtevreny();
}

// Refused names leave the editor untouched. Pending changes of the experience open before are not
// written here; a caller who wants them kept calls UlozDen first.
TKontrolaNazvu TEditor::PridejZaznam(const QString& nazev)
{
    if (StejneNazvy(nazev, kSekceDen))
        return TKontrolaNazvu::NelzePouzit;
    for (const QString& jiny : std::as_const(m_zaznamy))
        if (StejneNazvy(nazev, jiny))
            return TKontrolaNazvu::Existuje;

    m_zaznamy.append(nazev);
    // With two names before, the new one gets index 2. Should the save below fail, it stays listed
    // and marked as changed.
    m_index = int(m_zaznamy.size()) - 1;
    VycistiEditor(false);
    // The new, empty experience is written at once; the day file comes with the first one.
    m_zmeneno = true;
    UlozDen();
    return TKontrolaNazvu::Prijat;
}

TKontrolaNazvu TEditor::PrejmenujZaznam(const QString& nazev)
{
    if (!JeOtevreny())
        return TKontrolaNazvu::Prijat;
    // The open experience's own name counts too, in any letter case.
    for (const QString& jiny : std::as_const(m_zaznamy))
        if (StejneNazvy(nazev, jiny))
            return TKontrolaNazvu::Existuje;
    if (StejneNazvy(nazev, kSekceDen))
        return TKontrolaNazvu::NelzePouzit;

    const QString stary = m_zaznamy[m_index];
    const TRelace relace = RelaceDne();
    const TDatumDne datum = Datum();
    // The files first, the day and its pictures together: when they cannot be written, the list
    // keeps the name the files have.
    const bool obrazkyPrejmenovany = PrejmenujZaznamSObrazky(relace, datum, stary, nazev, m_pole.obrazky);
    // A false result still renames the item and sets the flag before the throw, so the next save
    // uses the new name.
    m_zaznamy[m_index] = nazev;
    m_zmeneno = true;
    if (!obrazkyPrejmenovany)
        throw VesnorChyba(QStringLiteral("Chyba při přejmenování obrázku!"), TDruhChyby::Zapis);
    return TKontrolaNazvu::Prijat;
}

void TEditor::SmazZaznam()
{
    if (!JeOtevreny())
        return;
    const QString nazev = m_zaznamy[m_index];
    const int zbyva = Pocet() - 1;
    // Deleting the only experience removes the whole day; with three, two remain and the day file
    // stays.
    if (zbyva == 0) {
        OdeberDen();
        return;
    }
    const TRelace relace = RelaceDne();
    const TDatumDne datum = Datum();
    ::SmazZaznam(relace, datum, nazev, zbyva);
    SmazObrazkyZaznamu(relace, datum, nazev, m_pole.obrazky);
    // The deleted experience's changes are gone with it; listing again opens the first one.
    m_zmeneno = false;
    JdiNaDen(m_den);
    // With the flag clear, the save inside JdiNaDen returns early without recounting, so the
    // recount is done here.
    Prepocitej();
}

void TEditor::SmazDen()
{
    OdeberDen();
}

void TEditor::OdeberDen()
{
    const TRelace relace = RelaceDne();
    const TDatumDne datum = Datum();
    // The error is held back so that the editor is emptied and the session told first. The date
    // stays, leaving the user on an empty day.
    std::optional<VesnorChyba> chyba;
    try {
        ::SmazDen(relace, datum);
        // Pictures go only with their day; while the day file stays, its pictures stay too.
        SmazObrazkyDne(relace, datum);
    } catch (const VesnorChyba& e) {
        chyba = e;
    }
    VycistiEditor(true);
    m_zmeneno = false;
    m_sezeni.OznamSmazanyDen(m_den);
    Prepocitej();
    if (chyba)
        throw *chyba;
}

bool TEditor::ObrazekExistuje(const QString& nazev, int krome) const
{
    const QStringList& obrazky = m_pole.obrazky;
    for (int i = 0; i < obrazky.size(); ++i)
        if (i != krome && StejneNazvy(obrazky[i], nazev))
            return true;
    return false;
}

void TEditor::PridejPolozku(int seznam, const QString& nazev)
{
    SeznamZaznamu(m_pole, seznam).append(nazev);
    m_zmeneno = true;
    if (seznam == kSeznamObrazku)
        UlozDen();
}

void TEditor::PrejmenujPolozku(int seznam, int index, const QString& nazev)
{
    QStringList& polozky = SeznamZaznamu(m_pole, seznam);
    if (index < 0 || index >= polozky.size())
        return;
    if (seznam == kSeznamObrazku) {
        if (nazev.isEmpty() || nazev == polozky[index])
            return;
        // The file and the day that names it change together.
        TZaznam zaznam = m_pole;
        zaznam.nazev = NazevOtevreneho();
        zaznam.obrazky[index] = nazev;
        if (ObrazekExistuje(nazev, index) ||
            !PrejmenujObrazekVZaznamu(RelaceDne(), Datum(), zaznam, Pocet(), polozky[index], nazev))
            throw VesnorChyba(QStringLiteral("Chyba při přejmenování obrázku!"), TDruhChyby::Zapis);
        polozky[index] = nazev;
        // The copy carried the pending typing too, so this path ends as UlozDen does.
        m_zmeneno = false;
        m_sezeni.OznamZapsanyDen(m_den, !zaznam.klicove.isEmpty());
        Prepocitej();
        return;
    }
    polozky[index] = nazev;
    m_zmeneno = true;
}

void TEditor::SmazPolozku(int seznam, int index)
{
    QStringList& polozky = SeznamZaznamu(m_pole, seznam);
    if (index >= polozky.size())
        return;
    // Copied before the removal below, since the picture files are deleted by these names while
    // the list is still complete.
    const QStringList smazane = index < 0 ? polozky : QStringList{polozky[index]};
    if (seznam == kSeznamObrazku)
        SmazObrazkyZaznamu(RelaceDne(), Datum(), NazevOtevreneho(), smazane);
    if (index < 0)
        polozky.clear();
    else
        polozky.removeAt(index);
    m_zmeneno = true;
    if (seznam == kSeznamObrazku)
        UlozDen();
}

TStavOvladani TEditor::ObnovOvladani() const
{
    TStavOvladani stav;
    // Names can be listed with none open (index -1); then only deleting the day and saving are
    // enabled.
    const bool maZaznamy = Pocet() > 0;
    const bool vybrany = JeOtevreny();
    const bool otevreny = maZaznamy && vybrany;

    stav.kategorie = otevreny;
    stav.tlacitkaSeznamu = otevreny;
    stav.texty = otevreny;
    stav.upravaObrazku = otevreny && !m_pole.obrazky.isEmpty();
    stav.smazaniDne = maZaznamy;
    stav.ulozeni = maZaznamy;
    stav.smazaniZaznamu = vybrany;
    stav.prejmenovaniZaznamu = vybrany;
    const bool maWebId = m_pole.webId.has_value();
    // An open experience offers either saving to the web or opening and forgetting, depending on
    // whether it has an id.
    stav.webUlozit = vybrany && !maWebId;
    stav.webOtevrit = vybrany && maWebId;
    stav.webSmazInfo = vybrany && maWebId;
    for (int i = 0; i < kPocetSeznamu; ++i)
        stav.boxy[i] = !SeznamZaznamu(m_pole, i).isEmpty();
    return stav;
}
