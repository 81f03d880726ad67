#include "Prihlaseni.h"

#include "storage/Deniky.h"
#include "storage/Hodiny.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"
#include "ZmenaHesla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>

namespace {

const QString kSekcePosledni; // the last-login file's only section has an empty name
const QString kVychoziDenik = QStringLiteral("Lunaret");

// Folders of a profile, in the order they are created.
// The backups folder, then the diary folders in the order in which a new profile gets them.
const QStringList& Podslozky()
{
    static const QStringList podslozky = [] {
        QStringList slozky = {kSlozkaZalohy};
        for (const char pismeno : {'b', 's', 'a', 'm'})
            slozky.append(DenikPodlePismene(QLatin1Char(pismeno))->slozka);
        return slozky;
    }();
    return podslozky;
}

QString Klic(const char* nazev)
{
    return QLatin1String(nazev);
}

// A name that stays one entry of the profiles folder, whatever it holds otherwise.
bool JeJmenoVeSlozce(const QString& jmeno)
{
    // Looser than ChybaPrezdivky, so a profile folder whose name would be refused for a new user,
    // such as "Jan?", can still be used and deleted. Without these tests SmazProfil would turn
    // ".." into the program folder and an empty name into the whole of "profily", and delete it.
    return !jmeno.isEmpty() && jmeno != QLatin1String(".") && jmeno != QLatin1String("..") &&
           !jmeno.contains(QLatin1Char('/')) && !jmeno.contains(QChar(0));
}

QString CestaVProfilech(const QString& koren, const QString& jmeno)
{
    return SlozkaProfily(koren) + jmeno;
}

bool JeSlozkaBezOdkazu(const QString& cesta)
{
    const QFileInfo info(cesta);
    // isDir() follows a link to its target, so a link to a folder has to be ruled out separately.
    return info.isDir() && !info.isSymLink();
}

bool Existuje(const QString& cesta)
{
    const QFileInfo info(cesta);
    // exists() is false for a link whose target is gone, yet such a link still occupies the name.
    return info.exists() || info.isSymLink();
}

bool JeVyhrazenyNazev(const QString& prezdivka)
{
    // Windows takes these names as devices, with any extension and trailing spaces.
    QString zaklad = prezdivka.section(QLatin1Char('.'), 0, 0);
    // "con .txt" is cut to "con " by the section above, loses its space here and then matches
    // "CON".
    while (zaklad.endsWith(QLatin1Char(' ')))
        zaklad.chop(1);
    zaklad = zaklad.toUpper();
    for (const char* nazev : {"CON", "PRN", "AUX", "NUL"})
        if (zaklad == QLatin1String(nazev))
            return true;
    // The exact length keeps "COM10" allowed, and the digit range does the same for "COM0".
    if (zaklad.size() == 4 &&
        (zaklad.startsWith(QLatin1String("COM")) || zaklad.startsWith(QLatin1String("LPT"))))
        return zaklad[3] >= QLatin1Char('1') && zaklad[3] <= QLatin1Char('9');
    return false;
}

std::optional<QString> PrvniZnakMimo1250(const QString& text)
{
    // Composing first lets "e" with a separate caron pass as "ě", which the code page has. UCS-4
    // keeps a character outside the basic plane whole instead of testing two surrogate halves.
    for (const char32_t znak : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        // Encoding one character at a time, each with a fresh encoder, shows which one failed, so
        // the message can quote it. Empty text has no offender and passes.
        QStringEncoder koder("windows-1250");
        const QString jeden = QString::fromUcs4(&znak, 1);
        const QByteArray bajty = koder.encode(jeden);
        if (koder.hasError())
            return jeden;
    }
    return std::nullopt;
}

// A move inside the program folder; an existing target is never replaced.
void Presun(const QString& zdroj, const QString& cil)
{
    if (!Existuje(zdroj) || Existuje(cil))
        return;
    VytvorSlozky(QFileInfo(cil).path());
    std::rename(QFile::encodeName(zdroj).constData(), QFile::encodeName(cil).constData());
}

// Removes a folder tree without leaving it: a link is removed as a link.
void SmazStrom(const QString& cesta)
{
    const QFileInfo info(cesta);
    // The link test must come before any descent: isDir() is true for a link to a folder, and
    // recursing would empty a folder outside the tree.
    if (info.isSymLink() || !info.isDir()) {
        // Write permission is restored because Windows will not delete a read-only file. Links are
        // left out, since setPermissions would change their target.
        if (!info.isSymLink())
            QFile::setPermissions(cesta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        SmazSoubor(cesta);
        return;
    }
    // Listing a folder and removing its entries needs read, write and execute rights for the
    // owner; the other rights are kept as they are.
    QFile::setPermissions(cesta, info.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner);
    const QDir slozka(cesta);
    // Hidden and system entries are included because rmdir below removes only an empty folder.
    // NoDotAndDotDot stops the recursion from reaching the folder itself or its parent.
    for (const QFileInfo& polozka :
         slozka.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        SmazStrom(polozka.filePath());
    QDir().rmdir(cesta);
}

} // namespace

std::optional<TPrihlaseni> AutomatickePrihlaseni(const QString& koren, const TNastaveniInstalace& instalace)
{
    try {
        const TIniSoubor posledni(CestaPosledni(koren));
        if (!posledni.CtiLogickou(kSekcePosledni, Klic("spustit"), false))
            return std::nullopt;
        if (!posledni.CtiLogickou(kSekcePosledni, Klic("prihlasit"), true))
            return std::nullopt;
        TPrihlaseni prihlaseni;
        prihlaseni.profil = posledni.CtiText(kSekcePosledni, Klic("posledni"));
        prihlaseni.denik = posledni.CtiText(kSekcePosledni, Klic("zarun"));
        prihlaseni.heslo =
            Pc1Desifruj(instalace.klicPamatovani, posledni.CtiText(kSekcePosledni, kKlicSifra));
        // Only a profile of the list: the name comes from a file and must not lead elsewhere.
        if (prihlaseni.profil.isEmpty() || !SeznamProfilu(koren).contains(prihlaseni.profil))
            return std::nullopt;
        if (!HesloOdpovida(SlozkaProfilu(koren, prihlaseni.profil), prihlaseni.heslo, instalace))
            return std::nullopt;
        return prihlaseni;
    } catch (const VesnorChyba&) {
        // Unreadable files mean no automatic login; the login window follows.
        return std::nullopt;
    }
}

QString UlozeneHeslo(const TUzivatele& uzivatel, const TNastaveniInstalace& instalace)
{
    return HesloZKontrolniHodnoty(uzivatel.sifra, instalace);
}

bool HesloSedi(const TUzivatele& uzivatel, const QString& heslo, const TNastaveniInstalace& instalace)
{
    // A character without a Windows-1250 byte never matches, whatever the cipher makes of it.
    return !ChybaHesla(heslo) && KontrolniHodnotaHesla(heslo, instalace) == uzivatel.sifra;
}

const TUzivatele* TSeznamUzivatelu::Najdi(const QString& jmeno) const
{
    // Matches upper and lower case exactly, unlike Existuje. The returned pointer leads into the
    // vector and is valid only until the vector changes.
    for (const TUzivatele& uzivatel : uzivatele)
        if (uzivatel.jmeno == jmeno)
            return &uzivatel;
    return nullptr;
}

bool TSeznamUzivatelu::Existuje(const QString& jmeno) const
{
    // Case is ignored because Windows treats "Jana" and "jana" as the same folder.
    return std::any_of(uzivatele.begin(), uzivatele.end(), [&](const TUzivatele& uzivatel) {
        return uzivatel.jmeno.compare(jmeno, Qt::CaseInsensitive) == 0;
    });
}

TSeznamUzivatelu NactiUzivatele(const QString& koren, const TNastaveniInstalace& instalace)
{
    TSeznamUzivatelu seznam;
    try {
        const TIniSoubor posledni(CestaPosledni(koren));
        seznam.posledni = posledni.CtiText(kSekcePosledni, Klic("posledni"));
        seznam.spustit = posledni.CtiLogickou(kSekcePosledni, Klic("spustit"), false);
    } catch (const VesnorChyba&) {
        // defaults
    }
    for (const QString& jmeno : SeznamProfilu(koren)) {
        TUzivatele uzivatel{jmeno, {}, kVychoziDenik, false};
        try {
            const TIniSoubor nastaveni(CestaNastaveni(SlozkaProfilu(koren, jmeno)));
            uzivatel.sifra = nastaveni.CtiText(kSekceProfil, kKlicSifra);
            uzivatel.vychozi = nastaveni.CtiText(kSekceProfil, Klic("vychozi"), kVychoziDenik);
            const QString heslo = UlozeneHeslo(uzivatel, instalace);
            const QString znacka =
                nastaveni.CtiText(kSekceProfil, Klic("pamatovat"), Pc1Sifruj(heslo, QStringLiteral("0")));
            uzivatel.pamatovat = Pc1Desifruj(heslo, znacka) == QLatin1String("#pamatovat");
        } catch (const VesnorChyba&) {
            uzivatel = TUzivatele{jmeno, {}, kVychoziDenik, false};
        }
        seznam.uzivatele.push_back(uzivatel);
    }
    return seznam;
}

std::optional<QString> ChybaPrezdivky(const QString& prezdivka)
{
    // The first rule that fails supplies the message, so the order matters: "." and ".." get their
    // own text before the general rule about a leading dot.
    if (prezdivka.trimmed().isEmpty())
        return QStringLiteral("Zadejte přezdívku!");
    if (prezdivka.contains(QLatin1Char('/')) || prezdivka.contains(QLatin1Char('\\')))
        return QStringLiteral("Přezdívka nesmí obsahovat znaky / a \\!");
    if (prezdivka == QLatin1String(".") || prezdivka == QLatin1String(".."))
        return QStringLiteral("Přezdívka nesmí být jen tečka ani dvě tečky!");
    // A folder whose name starts with a dot is hidden, and hidden folders are no profiles.
    if (prezdivka.startsWith(QLatin1Char('.')))
        return QStringLiteral("Přezdívka nesmí začínat tečkou!");
    // The category test adds DEL and the control characters from U+0080 to U+009F, which lie above
    // 32.
    for (const QChar znak : prezdivka)
        if (znak.unicode() < 32 || znak.category() == QChar::Other_Control)
            return QStringLiteral("Přezdívka nesmí obsahovat řídicí znaky (například tabulátor)!");
    for (const QChar znak : prezdivka)
        if (QStringLiteral("<>:\"|?*").contains(znak))
            return QStringLiteral("Přezdívka nesmí obsahovat znaky < > : \" | ? *!");
    // Windows drops trailing dots and spaces from names, so "Jan." would end up as the folder
    // "Jan".
    if (prezdivka.endsWith(QLatin1Char('.')) || prezdivka.endsWith(QLatin1Char(' ')))
        return QStringLiteral("Přezdívka nesmí končit tečkou ani mezerou!");
    if (JeVyhrazenyNazev(prezdivka))
        return QStringLiteral("Přezdívku „%1“ nelze použít, systém Windows takové názvy vyhrazuje pro "
                              "zařízení (CON, PRN, AUX, NUL, COM1 až COM9, LPT1 až LPT9)!")
            .arg(prezdivka);
    if (const auto znak = PrvniZnakMimo1250(prezdivka))
        return QStringLiteral(
                   "Přezdívka obsahuje znak „%1“, který nelze uložit. Použijte jen znaky češtiny a "
                   "dalších středoevropských jazyků!")
            .arg(*znak);
    return std::nullopt;
}

std::optional<QString> ChybaHesla(const QString& heslo)
{
    // Only the characters are judged; an empty password passes.
    if (const auto znak = PrvniZnakMimo1250(heslo))
        return QStringLiteral("Heslo obsahuje znak „%1“, který nelze použít. Použijte jen znaky češtiny a "
                              "dalších středoevropských jazyků!")
            .arg(*znak);
    return std::nullopt;
}

void UlozStavPrihlaseni(const QString& koren, const TNastaveniInstalace& instalace,
                        const TUzivatele& uzivatel, const QString& heslo, const QString& denik,
                        bool ulozitHeslo, bool spustit)
{
    if (!JeJmenoVeSlozce(uzivatel.jmeno))
        throw VesnorChyba(QStringLiteral("Zvolte uživatele nebo vytvořte nového!"));

    TIniSoubor nastaveni(CestaNastaveni(SlozkaProfilu(koren, uzivatel.jmeno)));
    const QString ulozene = UlozeneHeslo(uzivatel, instalace);
    if (!ulozene.isEmpty())
        nastaveni.ZapisText(
            kSekceProfil, Klic("pamatovat"),
            Pc1Sifruj(ulozene, ulozitHeslo ? QStringLiteral("#pamatovat") : QStringLiteral("#nepamatovat")));
    nastaveni.ZapisLogickou(kSekceProfil, Klic("spustit"), spustit);
    nastaveni.Uloz();

    TIniSoubor posledni(CestaPosledni(koren));
    posledni.ZapisLogickou(kSekcePosledni, Klic("prihlasit"), true);
    posledni.ZapisText(kSekcePosledni, Klic("posledni"), uzivatel.jmeno);
    posledni.ZapisText(kSekcePosledni, Klic("zarun"), denik);
    posledni.ZapisLogickou(kSekcePosledni, Klic("pamatovat"), ulozitHeslo);
    posledni.ZapisLogickou(kSekcePosledni, Klic("spustit"), spustit);
    posledni.ZapisText(kSekcePosledni, kKlicSifra,
                       ulozitHeslo ? Pc1Sifruj(instalace.klicPamatovani, heslo) : QString());
    posledni.Uloz();
}

TSlozkyProfilu ZajistiSlozkyProfilu(const QString& koren, const QString& profil)
{
    TSlozkyProfilu vysledek;
    const QString profily = SlozkaProfily(koren);
    // The user's data folder itself may not exist yet.
    if (!QFileInfo(profily).isDir() && !VytvorSlozky(profily)) {
        vysledek.chyby.push_back({TDruhHlaseni::Slozka,
                                  QStringLiteral("Nelze vytvořit složka \"profily\"! Vytvořte ji ručně..."),
                                  {}});
        return vysledek;
    }
    const QString slozka = CestaVProfilech(koren, profil);
    // A link or a file of that name is no profile folder and is never written through.
    if (!JeJmenoVeSlozce(profil) || (!JeSlozkaBezOdkazu(slozka) && !VytvorSlozku(slozka))) {
        vysledek.chyby.push_back({TDruhHlaseni::Slozka,
                                  QStringLiteral("Nelze vytvořit složka \".\\profily\\") + profil +
                                      QStringLiteral("\"!\nVytvořte ji ručně nebo zkontrolujte zda není "
                                                     "složka jen pro čtení!"),
                                  {}});
        return vysledek;
    }
    for (const QString& nazev : Podslozky()) {
        const QString podslozka = slozka + QLatin1Char('/') + nazev;
        if (!QFileInfo(podslozka).isDir() && !VytvorSlozku(podslozka))
            vysledek.chyby.push_back(
                {TDruhHlaseni::Slozka,
                 QStringLiteral("Nelze vytvořit složka: ") + QDir::toNativeSeparators(podslozka),
                 {}});
    }
    vysledek.uspech = true;
    return vysledek;
}

bool JsouDataStareVerze(const QString& slozkaStareVerze)
{
    const QString slozka = SlozkaSUkoncenim(slozkaStareVerze);
    return QFileInfo(slozka + kSlozkaStareVerze).isDir() || QFileInfo(slozka + kSlozkaZalohy).isDir() ||
           QFileInfo(slozka + kSouborNastaveni).isFile();
}

void PrevezmiDataStareVerze(const QString& slozkaStareVerze, const QString& koren, const QString& profil)
{
    if (!JeJmenoVeSlozce(profil))
        return;
    const QString program = SlozkaSUkoncenim(slozkaStareVerze);
    const QString cil = SlozkaProfilu(koren, profil);
    // The old version kept only the dream diary.
    Presun(program + kSlozkaStareVerze, cil + DenikPodlePismene(QLatin1Char('s'))->slozka);
    Presun(program + kSlozkaZalohy, cil + kSlozkaZalohy);
    Presun(program + kSouborNastaveni, cil + kSouborNastaveni);
}

TSlozkyProfilu VytvorUzivatele(const QString& koren, const TNovyUzivatel& uzivatel,
                               const TNastaveniInstalace& instalace, bool prevzitStaraData,
                               const QString& slozkaStareVerze)
{
    if (const auto chyba = ChybaPrezdivky(uzivatel.prezdivka))
        throw VesnorChyba(*chyba, TDruhChyby::Odmitnuto);
    // An entry of that name, even one the list leaves out, is never taken over.
    const QDir profily(SlozkaProfily(koren));
    for (const QString& nazev :
         profily.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (nazev.compare(uzivatel.prezdivka, Qt::CaseInsensitive) == 0)
            throw VesnorChyba(QStringLiteral("Zadaný uživatel již existuje!"), TDruhChyby::Odmitnuto);
    // Everything that can be refused is worked out before the first folder exists, so a refused
    // password never leaves a profile without one.
    const QString sifra = KontrolniHodnotaHesla(uzivatel.heslo, instalace);

    if (prevzitStaraData)
        PrevezmiDataStareVerze(slozkaStareVerze.isEmpty() ? koren : slozkaStareVerze, koren,
                               uzivatel.prezdivka);
    TSlozkyProfilu vysledek = ZajistiSlozkyProfilu(koren, uzivatel.prezdivka);
    if (!vysledek.uspech)
        return vysledek;

    const QString slozka = SlozkaProfilu(koren, uzivatel.prezdivka);
    TIniSoubor nastaveni(CestaNastaveni(slozka));
    nastaveni.ZapisDatumCas(kSekceProfil, Klic("Registrace"), THodiny::Ted());
    nastaveni.ZapisText(kSekceProfil, Klic("vychozi"), uzivatel.vychozi);
    nastaveni.ZapisText(kSekceProfil, kKlicSifra, sifra);
    try {
        nastaveni.Uloz();
    } catch (const VesnorChyba&) {
        // Without its check value the profile would open without a password: take back the
        // folders just made, as far as they are empty.
        for (const QString& nazev : Podslozky())
            QDir(slozka).rmdir(nazev);
        QDir().rmdir(slozka);
        throw;
    }
    return vysledek;
}

TVysledekZmenyHesla UlozUpravuUzivatele(const QString& koren, const QString& profil,
                                        const QString& soucasneHeslo, const QString& noveHeslo,
                                        const QString& vychozi, const TNastaveniInstalace& instalace,
                                        const TPrubehZmenyHesla& prubeh)
{
    if (!JeJmenoVeSlozce(profil))
        throw VesnorChyba(QStringLiteral("Zvolte uživatele nebo vytvořte nového!"));
    TIniSoubor nastaveni(CestaNastaveni(SlozkaProfilu(koren, profil)));
    nastaveni.ZapisText(kSekceProfil, Klic("vychozi"), vychozi);
    if (noveHeslo.normalized(QString::NormalizationForm_C) ==
        soucasneHeslo.normalized(QString::NormalizationForm_C)) {
        nastaveni.ZapisText(kSekceProfil, kKlicSifra, KontrolniHodnotaHesla(noveHeslo, instalace));
        nastaveni.Uloz();
        return {};
    }
    // The check value follows the files: the change writes it once they all carry the new password.
    nastaveni.Uloz();
    return ZmenHeslo(koren, profil, soucasneHeslo, noveHeslo, instalace, prubeh);
}

void ZrusAutomatickePrihlaseni(const QString& koren)
{
    TIniSoubor posledni(CestaPosledni(koren));
    posledni.ZapisLogickou(kSekcePosledni, Klic("prihlasit"), false);
    posledni.Uloz();
}

bool SmazProfil(const QString& koren, const QString& profil)
{
    if (koren.isEmpty() || !JeJmenoVeSlozce(profil))
        return false;
    const QString slozka = CestaVProfilech(koren, profil);
    // Into the desktop's trash, so that a mistake can be undone; deleted only where there is none.
    if (JeSlozkaBezOdkazu(slozka) && PresunDoKose(slozka))
        return true;
    for (int pokus = 0; pokus < 2; ++pokus) {
        if (!Existuje(slozka))
            return true;
        SmazStrom(slozka);
    }
    return !Existuje(slozka);
}
