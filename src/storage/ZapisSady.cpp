#include "ZapisSady.h"

#include "IniSoubor.h"
#include "VesnorChyba.h"
#include "ZapisSouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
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

[[noreturn]] void Selhani(const QString& text, int chyba)
{
    throw VesnorChyba(text + QStringLiteral(": ") + PopisChybySystemu(chyba), TDruhChyby::Zapis);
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
                          QFileInfo(soubory[n].cil).fileName());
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
        if (QFileInfo::exists(soubor.Novy())) { // never swapped in
            vse = (SmazSoubor(soubor.Novy()) || errno == ENOENT) && vse;
            continue;
        }
        if (soubor.maStary) {
            if (QFileInfo::exists(soubor.Stary()))
                vse = PrejmenujSoubor(soubor.Stary(), soubor.cil) && vse;
        } else if (QFileInfo::exists(soubor.cil)) {
            vse = SmazSoubor(soubor.cil) && vse;
        }
    }
    return vse;
}

void Uklid(const QString& slozka, const std::vector<TSoubor>& soubory)
{
    for (const TSoubor& soubor : soubory) {
        SmazSoubor(soubor.Novy());
        SmazSoubor(soubor.Stary());
    }
    SynchronizujSlozku(slozka);
    SmazSoubor(CestaDenikuSady(slozka));
    SynchronizujSlozku(slozka);
}

// Files that a crash before the journal left: the preparation changed nothing yet.
void UklidPripravu(const QString& slozka)
{
    for (const QFileInfo& soubor : QDir(slozka).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString nazev = soubor.fileName();
        if (JeDocasnySoubor(nazev) &&
            (nazev.endsWith(QLatin1Char('.') + kNovy) || nazev.endsWith(QLatin1Char('.') + kStary)))
            SmazSoubor(soubor.filePath());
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
    const QString slozka = Slozka(slozkaSady);
    // An earlier run may have left a swap of its own: settle it first.
    if (DokonciSadu(slozka) == TDokonceniSady::Selhala)
        throw VesnorChyba(QStringLiteral("Předchozí přerušený zápis ve složce „%1“ nelze dokončit.")
                              .arg(QDir::toNativeSeparators(slozka)),
                          TDruhChyby::Zapis);

    std::vector<TSoubor> soubory;
    for (const auto& [cesta, obsah] : obsahy)
        soubory.push_back({slozka + QFileInfo(cesta).fileName(), QFileInfo::exists(cesta)});
    for (const QString& cesta : smazat)
        if (QFileInfo::exists(cesta))
            soubory.push_back({slozka + QFileInfo(cesta).fileName(), true, true});

    // Preparation: nothing in the folder changes yet.
    try {
        for (size_t n = 0; n < soubory.size(); ++n) {
            if (!soubory[n].smazat)
                ZapisDocasnySoubor(soubory[n].Novy(), obsahy[n].second);
            if (soubory[n].maStary && !Uschovej(soubory[n]))
                Selhani(QStringLiteral("Soubor „%1“ nelze uschovat")
                            .arg(QDir::toNativeSeparators(soubory[n].cil)),
                        errno);
        }
        if (!SynchronizujSlozku(slozka))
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
    SynchronizujSlozku(slozka);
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
            // Only plain names of this folder: a damaged journal never reaches anywhere else.
            if (radek.size() < 3 || radek[1] != QLatin1Char(' ') || nazev.contains(QLatin1Char('/')) ||
                nazev == QLatin1String(".") || nazev == QLatin1String(".."))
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
            if (soubor.smazat
                    ? QFileInfo::exists(soubor.cil) && !SmazSoubor(soubor.cil)
                    : QFileInfo::exists(soubor.Novy()) && !PrejmenujSoubor(soubor.Novy(), soubor.cil))
                vse = false;
        }
        if (vse) {
            SynchronizujSlozku(slozka);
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
