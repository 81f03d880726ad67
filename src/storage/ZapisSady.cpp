#include "ZapisSady.h"

#include "IniSoubor.h"
#include "VesnorChyba.h"
#include "ZapisSouboru.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kSekce = QStringLiteral("Sada");
const QString kSekceSoubory = QStringLiteral("Soubory");
const QString kVpred = QStringLiteral("vpred"); // the swap runs: finish it
const QString kZpet = QStringLiteral("zpet");   // the swap failed: take it back
const QString kNovy = QStringLiteral("sada-novy");
const QString kStary = QStringLiteral("sada-stary");

struct TSoubor
{
    QString cil;
    bool maStary = false; // the target existed before the swap
    bool smazat = false;  // the set removes the target

    QString Novy() const { return CestaDocasneho(cil, kNovy); }
    QString Stary() const { return CestaDocasneho(cil, kStary); }
};

QString Slozka(const QString& slozka)
{
    return QDir::cleanPath(QFileInfo(slozka).absoluteFilePath()) + QLatin1Char('/');
}

// Whether anything is there, a dangling link too.
bool Existuje(const QString& cesta)
{
    struct stat udaje
    {
    };
    return ::lstat(QFile::encodeName(cesta).constData(), &udaje) == 0;
}

bool JeSlozka(const QString& cesta)
{
    struct stat udaje
    {
    };
    return ::lstat(QFile::encodeName(cesta).constData(), &udaje) == 0 && S_ISDIR(udaje.st_mode);
}

// The name of `cesta` inside the set's folder ("a.sdn", or "sub/a.sdn" below it); empty when it
// lies elsewhere.
QString Relativni(const QString& slozka, const QString& cesta)
{
    const QString plna = QDir::cleanPath(QFileInfo(cesta).absoluteFilePath());
    if (!plna.startsWith(slozka) || plna.size() == slozka.size())
        return {};
    return plna.mid(slozka.size());
}

// A name from the journal: plain parts below the folder, through real folders only, so that a
// damaged journal or a link placed since never reaches anywhere else.
bool PlatnyNazev(const QString& slozka, const QString& nazev)
{
    const QStringList casti = nazev.split(QLatin1Char('/'));
    QString cesta = slozka;
    for (qsizetype n = 0; n < casti.size(); ++n) {
        const QString& cast = casti[n];
        if (cast.isEmpty() || cast == QLatin1String(".") || cast == QLatin1String(".."))
            return false;
        cesta += cast;
        if (n + 1 < casti.size() && !JeSlozka(cesta))
            return false;
        cesta += QLatin1Char('/');
    }
    return true;
}

[[noreturn]] void Selhani(const QString& text, int chyba)
{
    throw VesnorChyba(text + QStringLiteral(": ") + PopisChybySystemu(chyba), TDruhChyby::Zapis);
}

// Flushes the folder and every subfolder of the set, so that the renames in them are on disk.
bool SynchronizujSlozky(const QString& slozka, const std::vector<TSoubor>& soubory)
{
    QSet<QString> slozky{slozka};
    for (const TSoubor& soubor : soubory)
        slozky.insert(QFileInfo(soubor.cil).path() + QLatin1Char('/'));
    bool vse = true;
    for (const QString& s : std::as_const(slozky))
        vse = SynchronizujSlozku(s) && vse;
    return vse;
}

void ZapisDenik(const QString& slozka, const QString& stav, const std::vector<TSoubor>& soubory)
{
    TIniSoubor ini(CestaDenikuSady(slozka));
    ini.ZapisText(kSekce, QStringLiteral("Stav"), stav);
    ini.SmazSekci(kSekceSoubory);
    ini.PridejSekci(kSekceSoubory);
    for (size_t n = 0; n < soubory.size(); ++n)
        ini.ZapisText(kSekceSoubory, QString::number(n + 1),
                      (soubory[n].smazat    ? QStringLiteral("d ")
                       : soubory[n].maStary ? QStringLiteral("1 ")
                                            : QStringLiteral("0 ")) +
                          soubory[n].cil.mid(slozka.size()));
    ZapisSouboru(ini.Cesta(), ini.DoBajtu());
}

// The old file under its second name: a hard link costs no space; a copy where links fail.
bool Uschovej(const TSoubor& soubor)
{
    SmazSoubor(soubor.Stary());
    if (::link(QFile::encodeName(soubor.cil).constData(), QFile::encodeName(soubor.Stary()).constData()) == 0)
        return true;
    QFile stary(soubor.cil);
    if (!stary.open(QIODevice::ReadOnly))
        return false;
    try {
        ZapisDocasnySoubor(soubor.Stary(), stary.readAll());
    } catch (const VesnorChyba&) {
        return false;
    }
    return true;
}

// Puts every old file back and removes the new ones. False when a file refused.
bool Vrat(const std::vector<TSoubor>& soubory)
{
    bool vse = true;
    for (const TSoubor& soubor : soubory) {
        if (Existuje(soubor.Novy())) { // never swapped in
            vse = (SmazSoubor(soubor.Novy()) || errno == ENOENT) && vse;
            continue;
        }
        if (soubor.maStary) {
            if (Existuje(soubor.Stary()))
                vse = PrejmenujSoubor(soubor.Stary(), soubor.cil) && vse;
        } else if (Existuje(soubor.cil)) {
            vse = SmazSoubor(soubor.cil) && vse;
        }
    }
    return vse;
}

// Ends a set that is whole, every new file or every old one in place. The journal goes first:
// a journal that outlived the files it names could lead the next start astray (a write of it can
// fail after its rename), so while it stays, they stay too and the next start settles the set.
void Uklid(const QString& slozka, const std::vector<TSoubor>& soubory)
{
    SynchronizujSlozky(slozka, soubory);
    const QString denik = CestaDenikuSady(slozka);
    if (Existuje(denik)) {
        if (!SmazSoubor(denik))
            return;
        SynchronizujSlozku(slozka);
    }
    for (const TSoubor& soubor : soubory) {
        if (Existuje(soubor.Novy()))
            SmazSoubor(soubor.Novy());
        if (Existuje(soubor.Stary()))
            SmazSoubor(soubor.Stary());
    }
    SynchronizujSlozky(slozka, soubory);
}

// Files that a crash before the journal left: the preparation changed nothing yet. Subfolders
// are looked into too (a restored backup may have them); links to folders are not followed.
void UklidPripravu(const QString& slozka)
{
    QDirIterator it(slozka, {QStringLiteral(".*.") + kNovy, QStringLiteral(".*.") + kStary},
                    QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        if (JeDocasnySoubor(it.fileName()))
            SmazSoubor(cesta);
    }
}
} // namespace

QString CestaDenikuSady(const QString& slozka)
{
    return CestaDocasneho(Slozka(slozka) + QStringLiteral("sada.ini"), QStringLiteral("sada-denik"));
}

void ZapisSadu(const QString& slozkaSady, const std::vector<std::pair<QString, QByteArray>>& obsahy,
               const QStringList& smazat)
{
    QStringList cesty;
    for (const auto& [cesta, obsah] : obsahy)
        cesty.append(cesta);
    ZapisSadu(
        slozkaSady, cesty, [&](qsizetype n) { return obsahy[size_t(n)].second; }, smazat);
}

void ZapisSadu(const QString& slozkaSady, const QStringList& cesty,
               const std::function<QByteArray(qsizetype)>& obsah, const QStringList& smazat)
{
    const QString slozka = Slozka(slozkaSady);
    // An earlier run may have left a swap of its own: settle it first.
    if (DokonciSadu(slozka) == TDokonceniSady::Selhala)
        throw VesnorChyba(QStringLiteral("Předchozí přerušený zápis ve složce „%1“ nelze dokončit.")
                              .arg(QDir::toNativeSeparators(slozka)),
                          TDruhChyby::Zapis);

    const auto mimo = [&](const QString& cesta) {
        return VesnorChyba(QStringLiteral("Soubor „%1“ neleží ve složce „%2“.")
                               .arg(QDir::toNativeSeparators(cesta), QDir::toNativeSeparators(slozka)),
                           TDruhChyby::Zapis);
    };
    std::vector<TSoubor> soubory;
    QSet<QString> zapisovane;
    for (const QString& cesta : cesty) {
        const QString nazev = Relativni(slozka, cesta);
        if (nazev.isEmpty())
            throw mimo(cesta);
        soubory.push_back({slozka + nazev, Existuje(slozka + nazev)});
        zapisovane.insert(nazev);
    }
    for (const QString& cesta : smazat) {
        const QString nazev = Relativni(slozka, cesta);
        if (nazev.isEmpty())
            throw mimo(cesta);
        // A file the set writes anew is replaced, not removed.
        if (!zapisovane.contains(nazev) && Existuje(slozka + nazev))
            soubory.push_back({slozka + nazev, true, true});
    }

    // Preparation: nothing in the folder changes yet. The new files reach the disk together,
    // before the journal names them.
    try {
        TDavkaZapisu davka;
        for (size_t n = 0; n < soubory.size(); ++n) {
            if (!soubory[n].smazat) {
                try {
                    davka.ZapisDocasny(soubory[n].Novy(), obsah(qsizetype(n)), soubory[n].cil);
                } catch (const VesnorChyba& chyba) {
                    // The message names the file the user knows, not its temporary twin.
                    throw VesnorChyba(QString(chyba.text())
                                          .replace(QDir::toNativeSeparators(soubory[n].Novy()),
                                                   QDir::toNativeSeparators(soubory[n].cil)),
                                      chyba.druh(), chyba.podrobnosti());
                }
            }
            if (soubory[n].maStary && !Uschovej(soubory[n]))
                Selhani(QStringLiteral("Soubor „%1“ nelze uschovat")
                            .arg(QDir::toNativeSeparators(soubory[n].cil)),
                        errno);
        }
        davka.Synchronizuj();
        if (!SynchronizujSlozky(slozka, soubory))
            Selhani(QStringLiteral("Složku „%1“ nelze zapsat na disk").arg(QDir::toNativeSeparators(slozka)),
                    errno);
        ZapisDenik(slozka, kVpred, soubory);
    } catch (const VesnorChyba&) {
        Uklid(slozka, soubory);
        throw;
    }

    // The swap: each rename is atomic; a refusal takes every swapped file back.
    for (const TSoubor& soubor : soubory) {
        if (soubor.smazat ? SmazSoubor(soubor.cil) : PrejmenujSoubor(soubor.Novy(), soubor.cil))
            continue;
        const int chyba = errno;
        try {
            ZapisDenik(slozka, kZpet, soubory);
        } catch (const VesnorChyba&) {
            // The journal still says "forward": the next run then finishes what it can or takes
            // it back; right now the old files go back all the same.
        }
        if (Vrat(soubory))
            Uklid(slozka, soubory);
        Selhani(QStringLiteral("Soubor „%1“ nelze nahradit").arg(QDir::toNativeSeparators(soubor.cil)),
                chyba);
    }
    Uklid(slozka, soubory);
}

TDokonceniSady DokonciSadu(const QString& slozkaSady)
{
    const QString slozka = Slozka(slozkaSady);
    const QString cestaDeniku = CestaDenikuSady(slozka);
    if (!QFileInfo::exists(cestaDeniku)) {
        UklidPripravu(slozka);
        return TDokonceniSady::Zadna;
    }
    std::vector<TSoubor> soubory;
    QString stav;
    try {
        const TIniSoubor ini(cestaDeniku);
        stav = ini.CtiText(kSekce, QStringLiteral("Stav"));
        for (const QString& klic : ini.SeznamKlicu(kSekceSoubory)) {
            const QString radek = ini.CtiText(kSekceSoubory, klic);
            const QString nazev = radek.mid(2);
            if (radek.size() < 3 || radek[1] != QLatin1Char(' ') || !PlatnyNazev(slozka, nazev))
                return TDokonceniSady::Selhala;
            const bool smaz = radek[0] == QLatin1Char('d');
            soubory.push_back({slozka + nazev, smaz || radek[0] == QLatin1Char('1'), smaz});
        }
    } catch (const VesnorChyba&) {
        return TDokonceniSady::Selhala;
    }
    if (stav != kVpred && stav != kZpet)
        return TDokonceniSady::Selhala;

    if (stav == kVpred) {
        bool vse = true;
        for (const TSoubor& soubor : soubory) {
            if (soubor.smazat ? Existuje(soubor.cil) && !SmazSoubor(soubor.cil)
                              : Existuje(soubor.Novy()) && !PrejmenujSoubor(soubor.Novy(), soubor.cil))
                vse = false;
        }
        if (vse) {
            Uklid(slozka, soubory);
            return TDokonceniSady::Dokoncena;
        }
        try {
            ZapisDenik(slozka, kZpet, soubory);
        } catch (const VesnorChyba&) {
            return TDokonceniSady::Selhala;
        }
    }
    if (!Vrat(soubory))
        return TDokonceniSady::Selhala;
    Uklid(slozka, soubory);
    return TDokonceniSady::Vracena;
}
