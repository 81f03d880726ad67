#include "Relace.h"

#include "IniSoubor.h"
#include "pc1.h"
#include "VesnorChyba.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kSekceInstalace = QStringLiteral("Instalace");
}

const QString kSekceProfil = QStringLiteral("Profil");
const QString kSekceNastaveni = QStringLiteral("Nastavení");
const QString kKlicSifra = QStringLiteral("sifra");

TRelace TRelace::ProProfil(const QString& koren, const QString& profil, const QString& heslo)
{
    TRelace relace;
    relace.slozkaProgramu = SlozkaSUkoncenim(koren);
    relace.slozkaDat = SlozkaSUkoncenim(koren);
    relace.profil = profil;
    relace.slozkaProfilu = SlozkaProfilu(koren, profil);
    relace.heslo = heslo;
    return relace;
}

TNastaveniInstalace TNastaveniInstalace::Nacti(const QStringList& soubory)
{
    TNastaveniInstalace nastaveni;
    for (const QString& cesta : soubory) {
        try {
            const TIniSoubor ini(cesta);
            const auto text = [&ini](const QString& klic, QString& hodnota) {
                if (ini.ExistujeKlic(kSekceInstalace, klic))
                    hodnota = ini.CtiText(kSekceInstalace, klic);
            };
            // An empty host gives no usable address, so it keeps what was there.
            const auto hostitel = [&ini](const QString& klic, QString& hodnota) {
                const QString nova = ini.CtiText(kSekceInstalace, klic).trimmed();
                if (!nova.isEmpty())
                    hodnota = nova;
            };
            text(QStringLiteral("KlicOvereni"), nastaveni.klicOvereni);
            text(QStringLiteral("KlicPamatovani"), nastaveni.klicPamatovani);
            hostitel(QStringLiteral("WebovaSluzba"), nastaveni.webovaSluzba);
            hostitel(QStringLiteral("ServerAktualizaci"), nastaveni.serverAktualizaci);
            if (ini.ExistujeKlic(kSekceInstalace, QStringLiteral("KlicAktualizaci")))
                nastaveni.klicAktualizaci =
                    ini.CtiText(kSekceInstalace, QStringLiteral("KlicAktualizaci")).trimmed();
        } catch (const VesnorChyba&) {
            // A file that cannot be read changes nothing.
        }
    }
    return nastaveni;
}

TNastaveniInstalace TNastaveniInstalace::Nacti(const QString& slozkaProgramu)
{
    return Nacti(QStringList{SlozkaSUkoncenim(slozkaProgramu) + kSouborInstalace});
}

QStringList SeznamProfilu(const QString& koren)
{
    const QDir profily(SlozkaProfily(koren));
    QStringList nazvy;
    for (const QFileInfo& polozka : profily.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (polozka.isSymLink() || polozka.isHidden() || !(polozka.permissions() & QFileDevice::WriteOwner))
            continue;
        nazvy.append(polozka.fileName());
    }
    QCollator razeni{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    razeni.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(nazvy.begin(), nazvy.end(), razeni);
    return nazvy;
}

QString KontrolniHodnotaHesla(const QString& heslo, const TNastaveniInstalace& instalace)
{
    return Pc1Sifruj(instalace.klicOvereni, heslo);
}

QString HesloZKontrolniHodnoty(const QString& sifra, const TNastaveniInstalace& instalace)
{
    return Pc1Desifruj(instalace.klicOvereni, sifra);
}

bool HesloOdpovida(const QString& slozkaProfilu, const QString& heslo, const TNastaveniInstalace& instalace)
{
    const TIniSoubor nastaveni(CestaNastaveni(slozkaProfilu));
    return nastaveni.CtiText(kSekceProfil, kKlicSifra) == KontrolniHodnotaHesla(heslo, instalace);
}

QString Sifruj(const TRelace& relace, const QString& text)
{
    return Pc1Sifruj(relace.heslo, text);
}

QString Desifruj(const TRelace& relace, QStringView sifra)
{
    return Pc1Desifruj(relace.heslo, sifra);
}

QStringList SifrujVice(const TRelace& relace, const QStringList& texty)
{
    return Pc1SifrujVice(relace.heslo, texty);
}

QStringList DesifrujVice(const TRelace& relace, std::span<const QStringView> sifry)
{
    return Pc1DesifrujVice(relace.heslo, sifry);
}
