#include "ZmenaHesla.h"

#include "storage/CteniSouboru.h"
#include "storage/Deniky.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <future>
#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString kDenikZmenyHesla = QStringLiteral("zmenahesla.ini");

namespace {

const QString kSekceZmena = QStringLiteral("ZmenaHesla");
const QString kSekceDny = QStringLiteral("Dny");
const QString kSekceObrazky = QStringLiteral("Obrazky");
const QString kVpred = QStringLiteral("vpred");
const QString kZpet = QStringLiteral("zpet");
const QString kUcelNovy = QStringLiteral("heslo-novy");
const QString kUcelPuvodni = QStringLiteral("heslo-puvodni");
const QString kSrvHeslo = QStringLiteral("SrvHeslo");

// The keys of an experience, in the order they are written.
const QStringList& KliceZaznamu()
{
    static const QStringList klice = [] {
        QStringList vysledek;
        for (const TPoleZaznamu& pole : PoleZaznamu())
            vysledek.append(pole.klic);
        return vysledek;
    }();
    return klice;
}

std::function<void(int)>& Preruseni()
{
    static std::function<void(int)> preruseni;
    return preruseni;
}

int& CisloKroku()
{
    static int cislo = 0;
    return cislo;
}

void Krok()
{
    if (Preruseni())
        Preruseni()(CisloKroku()++);
}

[[noreturn]] void Chyba(const QString& text)
{
    throw VesnorChyba(text);
}

bool Existuje(const QString& cesta)
{
    const QFileInfo info(cesta);
    return info.exists() || info.isSymLink();
}

QString Zobraz(const QString& cesta)
{
    return QDir::toNativeSeparators(cesta);
}

void Prejmenuj(const QString& z, const QString& na)
{
    Krok();
    if (!PrejmenujSoubor(z, na))
        Chyba(QStringLiteral("Soubor „%1“ nelze přejmenovat: %2").arg(Zobraz(z), PopisChybySystemu(errno)));
}

void Smaz(const QString& cesta)
{
    Krok();
    ::unlink(QFile::encodeName(cesta).constData());
}

// Removes many files at once. Freeing a file's blocks can wait on the device (a disk mounted to
// discard freed blocks does so at every removal), so the removals run on several threads side by
// side; a missing file is fine.
void SmazNaraz(const QStringList& cesty)
{
    std::vector<QByteArray> nazvy;
    nazvy.reserve(size_t(cesty.size()));
    for (const QString& cesta : cesty) {
        Krok();
        nazvy.push_back(QFile::encodeName(cesta));
    }
    constexpr size_t kVlaken = 16;
    constexpr size_t kSouboruNaVlakno = 64;
    const size_t vlaken = std::clamp<size_t>(nazvy.size() / kSouboruNaVlakno, 1, kVlaken);
    const auto smaz = [&nazvy, vlaken](size_t prvni) {
        for (size_t n = prvni; n < nazvy.size(); n += vlaken)
            ::unlink(nazvy[n].constData());
    };
    std::vector<std::thread> vlakna;
    std::vector<size_t> zdejsi{0}; // the parts this thread removes itself
    for (size_t cast = 1; cast < vlaken; ++cast) {
        try {
            vlakna.emplace_back(smaz, cast);
        } catch (const std::system_error&) {
            zdejsi.push_back(cast);
        }
    }
    for (const size_t cast : zdejsi)
        smaz(cast);
    for (std::thread& vlakno : vlakna)
        vlakno.join();
}

// A relative path of the journal: one entry directly in one diary folder, nothing else.
bool JeBezpecnaCesta(const QString& relativni)
{
    const QStringList casti = relativni.split(QLatin1Char('/'));
    return casti.size() == 2 && DenikPodleSlozky(casti[0]) && !casti[1].isEmpty() &&
           casti[1] != QLatin1String(".") && casti[1] != QLatin1String("..") && !casti[1].contains(QChar(0));
}

bool JePlatnyNazevSouboru(const QString& nazev)
{
    return !nazev.isEmpty() && !nazev.contains(QLatin1Char('/')) && !nazev.contains(QChar(0)) &&
           QFile::encodeName(nazev).size() <= 255;
}

QString Zakoduj(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "/"));
}

QString Odkoduj(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

struct TPresun
{
    QString z; // relative to the profile folder
    QString na;
};

struct TDenik
{
    QString stav;
    QString sifra;
    QString staraSifra;
    std::optional<QString> srvHeslo;
    QStringList dny; // relative paths of the day files that get new content
    std::vector<TPresun> obrazky;
};

QString CestaDeniku(const QString& slozkaProfilu)
{
    return slozkaProfilu + kDenikZmenyHesla;
}

void ZapisDenik(const QString& slozkaProfilu, const TDenik& denik)
{
    TIniSoubor ini;
    ini.ZapisText(kSekceZmena, QStringLiteral("Stav"), denik.stav);
    ini.ZapisText(kSekceZmena, QStringLiteral("Sifra"), denik.sifra);
    ini.ZapisText(kSekceZmena, QStringLiteral("StaraSifra"), denik.staraSifra);
    if (denik.srvHeslo)
        ini.ZapisText(kSekceZmena, kSrvHeslo, *denik.srvHeslo);
    ini.PridejSekci(kSekceDny);
    for (qsizetype i = 0; i < denik.dny.size(); ++i)
        ini.ZapisText(kSekceDny, QString::number(i + 1), Zakoduj(denik.dny[i]));
    ini.PridejSekci(kSekceObrazky);
    for (size_t i = 0; i < denik.obrazky.size(); ++i)
        ini.ZapisText(kSekceObrazky, QString::number(i + 1),
                      Zakoduj(denik.obrazky[i].z) + QLatin1Char(' ') + Zakoduj(denik.obrazky[i].na));
    Krok();
    ZapisSouboru(CestaDeniku(slozkaProfilu), ini.DoBajtu());
    SynchronizujSlozku(slozkaProfilu);
}

// Nothing when the journal says something this program never writes.
std::optional<TDenik> CtiDenik(const QString& slozkaProfilu)
{
    const TIniSoubor ini(CestaDeniku(slozkaProfilu));
    TDenik denik;
    denik.stav = ini.CtiText(kSekceZmena, QStringLiteral("Stav"));
    if (denik.stav != kVpred && denik.stav != kZpet)
        return std::nullopt;
    denik.sifra = ini.CtiText(kSekceZmena, QStringLiteral("Sifra"));
    denik.staraSifra = ini.CtiText(kSekceZmena, QStringLiteral("StaraSifra"));
    if (ini.ExistujeKlic(kSekceZmena, kSrvHeslo))
        denik.srvHeslo = ini.CtiText(kSekceZmena, kSrvHeslo);
    for (const QString& klic : ini.SeznamKlicu(kSekceDny)) {
        const QString cesta = Odkoduj(ini.CtiText(kSekceDny, klic));
        if (!JeBezpecnaCesta(cesta))
            return std::nullopt;
        denik.dny.append(cesta);
    }
    for (const QString& klic : ini.SeznamKlicu(kSekceObrazky)) {
        const QStringList dvojice = ini.CtiText(kSekceObrazky, klic).split(QLatin1Char(' '));
        if (dvojice.size() != 2)
            return std::nullopt;
        const TPresun presun{Odkoduj(dvojice[0]), Odkoduj(dvojice[1])};
        if (!JeBezpecnaCesta(presun.z) || !JeBezpecnaCesta(presun.na) ||
            presun.z.section(QLatin1Char('/'), 0, 0) != presun.na.section(QLatin1Char('/'), 0, 0))
            return std::nullopt;
        denik.obrazky.push_back(presun);
    }
    return denik;
}

// The swap of a prepared change, in either direction. Each step looks at what is on disk, so a
// run interrupted at any point can be run again.
class TVymena
{
public:
    TVymena(QString slozkaProfilu, TDenik denik)
        : m_slozka(std::move(slozkaProfilu)), m_denik(std::move(denik))
    {
    }

    // The settings file carries the new check value: from here on the change cannot go back.
    bool Zapsano() const
    {
        if (m_denik.sifra == m_denik.staraSifra)
            return false;
        try {
            const TIniSoubor nastaveni(CestaNastaveni(m_slozka));
            return nastaveni.CtiText(kSekceProfil, kKlicSifra) == m_denik.sifra;
        } catch (const VesnorChyba&) {
            return false;
        }
    }

    // `cerstva`: right after the preparation, every new file is known to be there, so none is
    // looked for first.
    void Vpred(bool cerstva = false)
    {
        for (const QString& den : m_denik.dny) {
            const QString cil = m_slozka + den;
            const QString novy = CestaDocasneho(cil, kUcelNovy);
            const QString puvodni = CestaDocasneho(cil, kUcelPuvodni);
            if (!cerstva && !Existuje(novy))
                continue;
            // The original is kept beside the day unless it already is (a repeated run) or there
            // is none; one call asks both instead of looking first.
            Krok();
            if (!PrejmenujBezNahrazeni(cil, puvodni) && errno != ENOENT && errno != EEXIST)
                Chyba(QStringLiteral("Soubor „%1“ nelze přejmenovat: %2")
                          .arg(Zobraz(cil), PopisChybySystemu(errno)));
            Prejmenuj(novy, cil);
        }
        for (const TPresun& presun : m_denik.obrazky) {
            const QString z = m_slozka + presun.z;
            const QString na = m_slozka + presun.na;
            if (!Existuje(z))
                continue;
            if (Existuje(na))
                Chyba(QStringLiteral("Obrázek „%1“ nelze přejmenovat, soubor „%2“ již existuje.")
                          .arg(Zobraz(z), Zobraz(na)));
            Prejmenuj(z, na);
        }
        SynchronizujDeniky();

        if (!Zapsano()) {
            TIniSoubor nastaveni(CestaNastaveni(m_slozka));
            nastaveni.ZapisText(kSekceProfil, kKlicSifra, m_denik.sifra);
            if (m_denik.srvHeslo)
                nastaveni.ZapisText(kSekceNastaveni, kSrvHeslo, *m_denik.srvHeslo);
            const QByteArray obsah = nastaveni.DoBajtu();
            Krok();
            ZapisSouboru(nastaveni.Cesta(), obsah);
            SynchronizujSlozku(m_slozka);
        }

        // Tidying only: a file left here is taken for nothing and removed at the next start.
        QStringList puvodni;
        puvodni.reserve(m_denik.dny.size());
        for (const QString& den : m_denik.dny)
            puvodni.append(CestaDocasneho(m_slozka + den, kUcelPuvodni));
        SmazNaraz(puvodni);
        Smaz(CestaDeniku(m_slozka));
        SynchronizujSlozku(m_slozka);
    }

    void Zpet()
    {
        if (Zapsano())
            Chyba(QStringLiteral("Nové heslo je již zapsáno, změnu nelze vrátit."));
        if (m_denik.stav != kZpet) {
            m_denik.stav = kZpet;
            try {
                ZapisDenik(m_slozka, m_denik);
            } catch (const VesnorChyba&) {
                // Going forward from any point also works; the journal only picks the direction.
            }
        }
        for (auto presun = m_denik.obrazky.rbegin(); presun != m_denik.obrazky.rend(); ++presun) {
            const QString z = m_slozka + presun->z;
            const QString na = m_slozka + presun->na;
            if (Existuje(na) && !Existuje(z))
                Prejmenuj(na, z);
        }
        for (auto den = m_denik.dny.crbegin(); den != m_denik.dny.crend(); ++den) {
            const QString cil = m_slozka + *den;
            const QString novy = CestaDocasneho(cil, kUcelNovy);
            const QString puvodni = CestaDocasneho(cil, kUcelPuvodni);
            if (!Existuje(puvodni))
                continue;
            if (Existuje(cil) && !Existuje(novy))
                Prejmenuj(cil, novy);
            Prejmenuj(puvodni, cil);
        }
        SynchronizujDeniky();
        for (const QString& den : m_denik.dny) {
            const QString novy = CestaDocasneho(m_slozka + den, kUcelNovy);
            if (Existuje(novy))
                Smaz(novy);
        }
        Smaz(CestaDeniku(m_slozka));
        SynchronizujSlozku(m_slozka);
    }

private:
    void SynchronizujDeniky() const
    {
        for (const TPopisDeniku& denik : TabulkaDeniku())
            if (QFileInfo(m_slozka + denik.slozka).isDir())
                SynchronizujSlozku(m_slozka + denik.slozka);
    }

    QString m_slozka;
    TDenik m_denik;
};

// The day file a backup of the change stands for.
// The mark that starts the names of all temporary files.
QString ZnackaDocasnych()
{
    const QString vzor = QFileInfo(CestaDocasneho(QStringLiteral("/v/X"), kUcelPuvodni)).fileName();
    return vzor.left(vzor.indexOf(QLatin1Char('X')));
}

QString CilZalohy(const QString& cestaZalohy)
{
    const QString vzor = QFileInfo(CestaDocasneho(QStringLiteral("/v/X"), kUcelPuvodni)).fileName();
    const QString zacatek = vzor.left(vzor.indexOf(QLatin1Char('X')));
    const QString konec = vzor.mid(vzor.indexOf(QLatin1Char('X')) + 1);
    const QFileInfo info(cestaZalohy);
    const QString nazev = info.fileName();
    if (!nazev.startsWith(zacatek) || !nazev.endsWith(konec) || nazev.size() <= zacatek.size() + konec.size())
        return {};
    return info.path() + QLatin1Char('/') +
           nazev.mid(zacatek.size(), nazev.size() - zacatek.size() - konec.size());
}

// Files of a change that stopped before its journal was written.
void UklidBezDeniku(const QString& slozkaProfilu)
{
    for (const TPopisDeniku& denik : TabulkaDeniku()) {
        const QDir slozka(slozkaProfilu + denik.slozka);
        // What an interrupted plain write left goes too, before the program writes here.
        UklidDocasne(slozka.path());
        // At every start: only the marked names are looked at, not the thousands of days.
        for (const QString& nazev : NazvySPredponou(slozka.path(), ZnackaDocasnych())) {
            const QString cesta = slozka.filePath(nazev);
            if (!QFileInfo(cesta).isFile())
                continue;
            if (nazev.endsWith(QLatin1Char('.') + kUcelNovy)) {
                QFile::remove(cesta);
            } else if (nazev.endsWith(QLatin1Char('.') + kUcelPuvodni)) {
                const QString cil = CilZalohy(cesta);
                if (cil.isEmpty())
                    continue;
                if (Existuje(cil))
                    QFile::remove(cesta);
                else
                    std::rename(QFile::encodeName(cesta).constData(), QFile::encodeName(cil).constData());
            }
        }
    }
}

QString BezPomlcky(const QString& text)
{
    return text.startsWith(QLatin1String("- ")) ? text.mid(2) : text;
}

// A picture file no day lists: its name split into date, experience and picture the way the
// names of enciphered profiles split. Empty when the split does not give back the name exactly.
QString NovyNazevRozdelenim(const QString& nazev, const QString& stare, const QString& nove)
{
    const QString datum = nazev.left(10);
    QString zbytek = BezPomlcky(Orizni(nazev.mid(10)));
    const qsizetype mezera = zbytek.indexOf(QLatin1Char(' '));
    const QString cast1 = mezera < 0 ? zbytek : zbytek.left(mezera);
    zbytek = BezPomlcky(Orizni(zbytek.mid(cast1.size())));
    const qsizetype tecka = zbytek.indexOf(QLatin1Char('.'));
    const QString jmeno1 = Orizni(cast1);
    const QString jmeno2 = Orizni(tecka < 0 ? zbytek : zbytek.left(tecka));
    const QString oddelovac = QStringLiteral(" - ");
    if (jmeno1.isEmpty() || jmeno2.isEmpty() ||
        datum + oddelovac + jmeno1 + oddelovac + jmeno2 + kPriponaObrazku != nazev)
        return {};
    try {
        return datum + oddelovac + Pc1Sifruj(nove, Pc1Desifruj(stare, jmeno1)) + oddelovac +
               Pc1Sifruj(nove, Pc1Desifruj(stare, jmeno2)) + kPriponaObrazku;
    } catch (const VesnorChyba&) {
        return {};
    }
}

// The picture file's name in its diary folder, exactly as the writing tab forms it; a plain name
// with "/" stays visible here and is refused as a file name later.
QString NazevObrazku(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                     const QString& obrazek)
{
    return CestaObrazku(relace, datum, zaznam, obrazek).mid(relace.CestaDeniku().size());
}

// Every key of the experience, also the empty ones; keys of older versions follow.
QStringList KliceZazitku(const TIniSoubor& ini, qsizetype sekce)
{
    QStringList klice = KliceZaznamu();
    for (const QStringView klic : ini.KliceSekce(sekce))
        if (!klice.contains(klic, Qt::CaseInsensitive))
            klice.append(klic.toString());
    return klice;
}

// Days deciphered and enciphered together.
constexpr size_t kDnuVBloku = 64;

struct TOcekavanyZaznam
{
    qsizetype sekce; // position in the new file
    QString nazev;
    struct THodnota
    {
        QString klic;
        QString otevrena;
        QString ulozena;
    };
    std::vector<THodnota> hodnoty;
};

// One day file as the change read it, with the permission bits its new copy gets.
struct TCtenyDen
{
    const TSouborDne* den = nullptr;
    QByteArray bajty; // as read, until the conversion parses them into `ini`
    TIniSoubor ini;
    unsigned rezim = 0644;
};

// Plain system calls with the one status call that gives the permissions too; a missing file
// is empty, as TIniSoubor reads it.
TCtenyDen CtiDen(const TSouborDne& den)
{
    TCtenyDen cteny;
    cteny.den = &den;
    const int soubor = ::open(QFile::encodeName(den.cesta).constData(), O_RDONLY | O_CLOEXEC);
    struct stat udaje
    {
    };
    if (soubor < 0 || ::fstat(soubor, &udaje) != 0) {
        const int chyba = errno;
        if (soubor >= 0)
            ::close(soubor);
        if (chyba == ENOENT)
            return cteny;
        throw VesnorChyba(
            QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(den.cesta, PopisChybySystemu(chyba)),
            TDruhChyby::Cteni);
    }
    cteny.rezim = unsigned(udaje.st_mode) & 0777;
    QByteArray& bajty = cteny.bajty;
    bajty.resize(std::max<qsizetype>(qsizetype(udaje.st_size) + 1, 1 << 12));
    if (!PrectiOtevreny(soubor, bajty))
        throw VesnorChyba(
            QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(den.cesta, PopisChybySystemu(errno)),
            TDruhChyby::Cteni);
    return cteny;
}

// Every stored name and value of a block of days, in the order PrevedDen takes them, with the
// keys of each experience.
struct TBlokDnu
{
    std::vector<TCtenyDen> dny;
    std::vector<std::vector<QStringList>> kliceSekci; // per day, per section
    QList<QStringView> ulozene;
    QStringList otevrene;
    QStringList nove;
    qsizetype dalsi = 0; // the next name or value PrevedDen takes
};

void PridejUlozene(TBlokDnu& blok, const TIniSoubor& ini)
{
    std::vector<QStringList>& kliceSekci = blok.kliceSekci.emplace_back(size_t(ini.PocetSekci()));
    for (qsizetype sekce = 0; sekce < ini.PocetSekci(); ++sekce) {
        if (JeHlavickaDne(ini.NazevSekce(sekce)))
            continue;
        blok.ulozene.append(ini.NazevSekce(sekce));
        kliceSekci[size_t(sekce)] = KliceZazitku(ini, sekce);
        for (const QString& klic : kliceSekci[size_t(sekce)]) {
            const QStringView puvodni = ini.Hodnota(sekce, klic);
            const auto pole = std::find_if(PoleZaznamu().begin(), PoleZaznamu().end(),
                                           [&](const TPoleZaznamu& p) { return p.klic == klic; });
            blok.ulozene.append(pole != PoleZaznamu().end() ? UlozenaKOtevreni(*pole, puvodni) : puvodni);
        }
    }
}

// Deciphers and enciphers every name and value of the block at once: the cipher's lanes stay
// full only with many values, and one day holds a few.
void PrevedBlok(TBlokDnu& blok, const TRelace& stara, const TRelace& nova)
{
    blok.otevrene = DesifrujVice(stara, blok.ulozene);
    blok.nove = SifrujVice(nova, blok.otevrene);
    blok.dalsi = 0;
}

// The new content of day `n` of the block, or nothing when it holds no experience. Adds the
// picture files its experiences list to `obrazky` (old file name -> new file name).
std::optional<QByteArray> PrevedDen(TBlokDnu& blok, size_t n, const TRelace& stara, const TRelace& nova,
                                    QHash<QString, QString>& obrazky)
{
    const TIniSoubor& ini = blok.dny[n].ini;
    const QString& cesta = blok.dny[n].den->cesta;
    const TDatumDne datum = RozeberDatum(blok.dny[n].den->datum);
    const std::vector<QStringList>& kliceSekci = blok.kliceSekci[n];
    const QStringList& otevrene = blok.otevrene;
    const QStringList& nove = blok.nove;
    qsizetype& dalsi = blok.dalsi;

    TIniSoubor vystup;
    std::vector<TOcekavanyZaznam> ocekavane;
    for (qsizetype sekce = 0; sekce < ini.PocetSekci(); ++sekce) {
        const QStringView nazevSekce = ini.NazevSekce(sekce);
        if (JeHlavickaDne(nazevSekce)) {
            const qsizetype hlavicka = vystup.PridejSekci(nazevSekce.toString());
            for (const QStringView klic : ini.KliceSekce(sekce))
                vystup.ZapisText(hlavicka, klic.toString(), ini.Hodnota(sekce, klic).toString());
            continue;
        }
        TOcekavanyZaznam zaznam;
        zaznam.nazev = otevrene[dalsi];
        const QString& novaSekce = nove[dalsi++];
        if (JeHlavickaDne(novaSekce) || vystup.ExistujeSekce(novaSekce))
            Chyba(QStringLiteral("Ve dni „%1“ by po změně hesla nešly rozlišit zážitky „%2“ (liší se jen "
                                 "velikostí písmen nebo se jmenují DEN).")
                      .arg(Zobraz(cesta), zaznam.nazev));
        zaznam.sekce = vystup.PridejSekci(novaSekce);

        for (const QString& klic : kliceSekci[size_t(sekce)]) {
            const QString& otevrena = otevrene[dalsi];
            const QString& ulozena = nove[dalsi++];
            vystup.ZapisText(zaznam.sekce, klic, ulozena);
            zaznam.hodnoty.push_back({klic, otevrena, ulozena});
            if (klic == kKlicObrazky)
                for (const QString& obrazek : RozdelSeznam(otevrena))
                    obrazky.insert(NazevObrazku(stara, datum, zaznam.nazev, obrazek),
                                   NazevObrazku(nova, datum, zaznam.nazev, obrazek));
        }
        ocekavane.push_back(std::move(zaznam));
    }
    if (ocekavane.empty())
        return std::nullopt;

    // Read back the way every reader will: a value the file cannot carry shows here. A stored
    // text that reads back as it was written deciphers to its plain text exactly when that text
    // is in NFC (the cipher normalises first, and a deciphered text holds no zero byte), so
    // nothing has to be deciphered a second time. Names and values of cipher letters alone
    // always read back as written (the rest of the file was read from this format), so only a
    // day that holds plain text is parsed again.
    const QByteArray obsah = vystup.DoBajtu();
    const auto jenPismena = [](QStringView text) {
        return std::all_of(text.begin(), text.end(),
                           [](QChar znak) { return znak >= QLatin1Char('a') && znak <= QLatin1Char('p'); });
    };
    bool sifrou = true;
    for (const TOcekavanyZaznam& zaznam : ocekavane) {
        sifrou = sifrou && jenPismena(vystup.NazevSekce(zaznam.sekce));
        for (const TOcekavanyZaznam::THodnota& hodnota : zaznam.hodnoty)
            sifrou = sifrou && jenPismena(hodnota.ulozena);
    }
    bool shoda = true;
    if (!sifrou) {
        const TIniSoubor kontrola = TIniSoubor::ZTextu(DekodujText1250(obsah));
        shoda = kontrola.PocetSekci() == vystup.PocetSekci();
        for (qsizetype sekce = 0; shoda && sekce < vystup.PocetSekci(); ++sekce)
            shoda = kontrola.NazevSekce(sekce) == vystup.NazevSekce(sekce);
        for (const TOcekavanyZaznam& zaznam : ocekavane)
            for (const TOcekavanyZaznam::THodnota& hodnota : zaznam.hodnoty)
                shoda = shoda && kontrola.Hodnota(zaznam.sekce, hodnota.klic) == hodnota.ulozena;
    }
    for (const TOcekavanyZaznam& zaznam : ocekavane) {
        shoda = shoda && JeVNfc(zaznam.nazev);
        for (const TOcekavanyZaznam::THodnota& hodnota : zaznam.hodnoty)
            shoda = shoda && JeVNfc(hodnota.otevrena);
    }
    if (!shoda)
        Chyba(QStringLiteral("Den „%1“ nelze s novým heslem uložit beze ztráty (zážitek obsahuje znaky, "
                             "které soubor bez šifrování neunese).")
                  .arg(Zobraz(cesta)));
    return obsah;
}

// A block converted: the new content of each day (none for a day without experiences), the
// permissions of its new file, and the picture files its days name.
struct THotovyBlok
{
    std::vector<const TSouborDne*> dny;
    std::vector<unsigned> rezimy;
    std::vector<std::optional<QByteArray>> obsahy;
    QHash<QString, QString> obrazky;
};

// Pure work on the block's texts, no file is touched: it runs beside the reading and writing.
THotovyBlok PrevedBlokNaPozadi(TBlokDnu blok, const TRelace stara, const TRelace nova)
{
    THotovyBlok hotovy;
    for (TCtenyDen& den : blok.dny) {
        den.ini = TIniSoubor::ZTextu(DekodujSoubor(den.bajty));
        den.bajty = {};
        PridejUlozene(blok, den.ini);
        hotovy.dny.push_back(den.den);
        hotovy.rezimy.push_back(den.rezim);
    }
    PrevedBlok(blok, stara, nova);
    for (size_t n = 0; n < blok.dny.size(); ++n)
        hotovy.obsahy.push_back(PrevedDen(blok, n, stara, nova, hotovy.obrazky));
    return hotovy;
}

struct TPlan
{
    QStringList zapsane; // the new contents written so far, beside their day files
    TDenik denik;
};

// Works out the change and writes the new content of every day beside the old file, one day at a
// time, so the whole diary never stands in memory; nothing the program reads changes yet.
void Priprav(const QString& slozkaProgramu, const QString& profil, const QString& stare, const QString& nove,
             const TNastaveniInstalace& instalace, TPlan& plan, const TPrubehZmenyHesla& prubeh)
{
    const QString slozkaProfilu = SlozkaProfilu(slozkaProgramu, profil);
    std::vector<std::vector<TSouborDne>> dnyDeniku;
    qint64 celkem = 0;
    for (const TPopisDeniku& popis : TabulkaDeniku()) {
        const QDir slozka(slozkaProfilu + popis.slozka);
        dnyDeniku.push_back(slozka.exists() ? SouboryDnu(slozka.path()) : std::vector<TSouborDne>{});
        celkem += qint64(dnyDeniku.back().size());
    }
    qint64 hotovo = 0;
    if (prubeh)
        prubeh(hotovo, celkem);

    // Every new day reaches the disk in one flush, before the journal names them.
    TDavkaZapisu davka;
    const size_t pocetVlaken = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 3);
    for (size_t poradi = 0; poradi < TabulkaDeniku().size(); ++poradi) {
        const QString& denik = TabulkaDeniku()[poradi].slozka;
        const QDir slozka(slozkaProfilu + denik);
        if (!slozka.exists())
            continue;
        TRelace stara = TRelace::ProProfil(slozkaProgramu, profil, stare);
        TRelace nova = TRelace::ProProfil(slozkaProgramu, profil, nove);
        stara.slozkaDeniku = nova.slozkaDeniku = denik + QLatin1Char('/');

        // The files are read and written here, in order; the blocks between are converted on
        // threads of their own meanwhile, a few at a time.
        QHash<QString, QString> obrazky;
        std::deque<std::future<THotovyBlok>> rozpracovane;
        const auto zapisNejstarsi = [&] {
            THotovyBlok hotovy = rozpracovane.front().get();
            rozpracovane.pop_front();
            for (auto it = hotovy.obrazky.cbegin(); it != hotovy.obrazky.cend(); ++it)
                obrazky.insert(it.key(), it.value());
            for (size_t n = 0; n < hotovy.dny.size(); ++n) {
                const TSouborDne& den = *hotovy.dny[n];
                if (prubeh)
                    prubeh(++hotovo, celkem);
                if (!hotovy.obsahy[n])
                    continue;
                const QString relativni = denik + QLatin1Char('/') + den.kmen + kPriponaDne;
                const QString novy = CestaDocasneho(den.cesta, kUcelNovy);
                Krok();
                plan.zapsane.append(novy);
                davka.ZapisDocasny(novy, *hotovy.obsahy[n], hotovy.rezimy[n]);
                plan.denik.dny.append(relativni);
            }
        };
        const std::vector<TSouborDne>& dny = dnyDeniku[poradi];
        for (size_t prvni = 0; prvni < dny.size(); prvni += kDnuVBloku) {
            TBlokDnu blok;
            for (size_t n = prvni; n < std::min(dny.size(), prvni + kDnuVBloku); ++n)
                blok.dny.push_back(CtiDen(dny[n]));
            try {
                rozpracovane.push_back(
                    std::async(std::launch::async, PrevedBlokNaPozadi, std::move(blok), stara, nova));
            } catch (const std::system_error&) {
                // No thread to be had: the block is converted here when its turn comes.
                rozpracovane.push_back(
                    std::async(std::launch::deferred, PrevedBlokNaPozadi, std::move(blok), stara, nova));
            }
            if (rozpracovane.size() > pocetVlaken)
                zapisNejstarsi();
        }
        while (!rozpracovane.empty())
            zapisNejstarsi();

        // Only the picture names become texts: the folder also holds every day and its new copy.
        QSet<QString> cile;
        for (const QString& nazev : NazvySPriponou(slozka.path(), QStringLiteral(".obr"))) {
            const QFileInfo soubor(slozka.filePath(nazev));
            if (!soubor.isFile() || soubor.size() == 0 || JeDocasnySoubor(nazev))
                continue;
            const QString novy =
                obrazky.contains(nazev) ? obrazky.value(nazev) : NovyNazevRozdelenim(nazev, stare, nove);
            if (novy.isEmpty() || novy == nazev)
                continue;
            if (!JePlatnyNazevSouboru(novy))
                Chyba(QStringLiteral("Obrázek „%1“ nelze s novým heslem pojmenovat: název „%2“ nemůže být "
                                     "názvem souboru.")
                          .arg(Zobraz(soubor.filePath()), novy));
            if (Existuje(slozka.filePath(novy)) || cile.contains(novy))
                Chyba(QStringLiteral("Obrázek „%1“ nelze přejmenovat, název „%2“ je již obsazen.")
                          .arg(Zobraz(soubor.filePath()), novy));
            cile.insert(novy);
            plan.denik.obrazky.push_back({denik + QLatin1Char('/') + nazev, denik + QLatin1Char('/') + novy});
        }
    }

    davka.Synchronizuj();

    const TIniSoubor nastaveni(CestaNastaveni(slozkaProfilu));
    plan.denik.stav = kVpred;
    plan.denik.staraSifra = nastaveni.CtiText(kSekceProfil, kKlicSifra);
    plan.denik.sifra = KontrolniHodnotaHesla(nove, instalace);
    const QString srvHeslo = nastaveni.CtiText(kSekceNastaveni, kSrvHeslo);
    if (!srvHeslo.isEmpty())
        plan.denik.srvHeslo = Pc1Sifruj(nove, Pc1Desifruj(stare, srvHeslo));
}

} // namespace

TVysledekZmenyHesla ZmenHeslo(const QString& slozkaProgramu, const QString& profil, const QString& stare,
                              const QString& nove, const TNastaveniInstalace& instalace,
                              const TPrubehZmenyHesla& prubeh)
{
    const auto selhani = [](TDruhHlaseni druh, const QString& text) {
        return TVysledekZmenyHesla{THlaseni{druh, text, {}}};
    };
    const QString slozkaProfilu = SlozkaProfilu(slozkaProgramu, profil);
    const QFileInfo infoProfilu(slozkaProfilu);
    if (profil.isEmpty() || profil.contains(QLatin1Char('/')) || profil == QLatin1String("..") ||
        !infoProfilu.isDir() || QFileInfo(slozkaProfilu.chopped(1)).isSymLink())
        return selhani(TDruhHlaseni::Nenalezeno, QStringLiteral("Profil „%1“ neexistuje.").arg(profil));
    if (DokonciZmenuHesla(slozkaProfilu) == TDokonceniZmeny::Selhala)
        return selhani(TDruhHlaseni::Zapis,
                       QStringLiteral("Předchozí přerušenou změnu hesla se nepodařilo dokončit ani vrátit."));

    TPlan plan;
    try {
        if (!HesloOdpovida(slozkaProfilu, stare, instalace))
            return selhani(TDruhHlaseni::Heslo, QStringLiteral("Staré heslo neodpovídá heslu profilu."));
        if (stare.normalized(QString::NormalizationForm_C) == nove.normalized(QString::NormalizationForm_C))
            return {};
        Priprav(slozkaProgramu, profil, stare, nove, instalace, plan, prubeh);
        for (const TPopisDeniku& denik : TabulkaDeniku())
            if (QFileInfo(slozkaProfilu + denik.slozka).isDir())
                SynchronizujSlozku(slozkaProfilu + denik.slozka);
        ZapisDenik(slozkaProfilu, plan.denik);
    } catch (const VesnorChyba& chyba) {
        // A journal write can fail after its rename (the folder could not be flushed): a journal
        // left in place must never lead the next start to new files that are gone, so while it
        // stays, so do they, and the next start finishes the change.
        const QString denik = CestaDeniku(slozkaProfilu);
        if (Existuje(denik) && !SmazSoubor(denik))
            return selhani(DruhHlaseni(chyba.druh()), chyba.text());
        for (const QString& soubor : plan.zapsane)
            QFile::remove(soubor);
        return selhani(DruhHlaseni(chyba.druh()), chyba.text());
    }

    TVymena vymena(slozkaProfilu, plan.denik);
    try {
        vymena.Vpred(true);
        return {};
    } catch (const VesnorChyba& chyba) {
        if (vymena.Zapsano())
            return {}; // only tidying failed; the next start finishes it
        try {
            vymena.Zpet();
        } catch (const VesnorChyba& navrat) {
            return selhani(
                DruhHlaseni(chyba.druh()),
                chyba.text() + QLatin1Char('\n') +
                    QStringLiteral("Soubory se nepodařilo vrátit, dokončí se při příštím spuštění: ") +
                    navrat.text());
        }
        return selhani(DruhHlaseni(chyba.druh()), chyba.text());
    }
}

TDokonceniZmeny DokonciZmenuHesla(const QString& slozkaProfilu)
{
    const QString slozka = SlozkaSUkoncenim(slozkaProfilu);
    if (!Existuje(CestaDeniku(slozka))) {
        UklidBezDeniku(slozka);
        return TDokonceniZmeny::Zadna;
    }
    std::optional<TDenik> denik;
    try {
        denik = CtiDenik(slozka);
    } catch (const VesnorChyba&) {
        return TDokonceniZmeny::Selhala;
    }
    if (!denik)
        return TDokonceniZmeny::Selhala;

    TVymena vymena(slozka, *denik);
    if (denik->stav == kVpred) {
        try {
            vymena.Vpred();
            return TDokonceniZmeny::Dokoncena;
        } catch (const VesnorChyba&) {
            try {
                if (vymena.Zapsano())
                    return TDokonceniZmeny::Dokoncena;
            } catch (const VesnorChyba&) {
                return TDokonceniZmeny::Selhala;
            }
        }
    }
    try {
        vymena.Zpet();
        return TDokonceniZmeny::Vracena;
    } catch (const VesnorChyba&) {
        return TDokonceniZmeny::Selhala;
    }
}

std::vector<std::pair<QString, TDokonceniZmeny>> DokonciZmenyHesel(const QString& slozkaProgramu)
{
    std::vector<std::pair<QString, TDokonceniZmeny>> vysledky;
    const QDir profily(SlozkaProfily(slozkaProgramu));
    for (const QFileInfo& profil : profily.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (profil.isSymLink())
            continue;
        const TDokonceniZmeny vysledek = DokonciZmenuHesla(profil.filePath());
        if (vysledek != TDokonceniZmeny::Zadna)
            vysledky.emplace_back(profil.fileName(), vysledek);
    }
    return vysledky;
}

void NastavPreruseniZmenyHesla(std::function<void(int krok)> preruseni)
{
    Preruseni() = std::move(preruseni);
    CisloKroku() = 0;
}
