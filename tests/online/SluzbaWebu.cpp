#include "SluzbaWebu.h"

#include "Podpis.h"
#include "WebovaSluzba.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vesnorweb;

QString NovyKlic(const QString& souborKlice)
{
    return VytvorKlice(souborKlice);
}

QByteArray PodpisSouboru(const QString& souborKlice, const QString& soubor)
{
    QFile podpis(PodepisSoubor(souborKlice, soubor));
    if (!podpis.open(QIODevice::ReadOnly))
        qFatal("no signature for %s", qPrintable(soubor));
    return podpis.readAll();
}

struct TSluzbaWebu::TData
{
    // Declared before the service so that it is destroyed after it: members go in reverse order,
    // and the folder must outlive its user.
    QTemporaryDir slozka;
    std::unique_ptr<TWebovaSluzba> sluzba;
    int port = 0;
    QString klic;
};

TSluzbaWebu::TSluzbaWebu() : m_d(std::make_unique<TData>())
{
    TNastaveniSluzby nastaveni;
    nastaveni.slozkaDat = m_d->slozka.path();
    nastaveni.vlakna = 8;
    nastaveni.iteraceHesla = 1000;
    nastaveni.zapisovatPozadavky = false;
    // QFile does not create missing folders, so Zverejni needs this one to exist.
    QDir(m_d->slozka.path()).mkpath(QStringLiteral("verze"));
    m_d->sluzba = std::make_unique<TWebovaSluzba>(nastaveni);
    m_d->port = m_d->sluzba->Naslouchej(QStringLiteral("127.0.0.1"), 0);
    m_d->sluzba->SpustNaPozadi();
    m_d->sluzba->Uloziste().ZalozUcet(
        kLogin, QCryptographicHash::hash(kHeslo.toLatin1(), QCryptographicHash::Md5).toHex());
    m_d->klic = VytvorKlice(m_d->slozka.filePath(QStringLiteral("podpis.pem")));
}

TSluzbaWebu::~TSluzbaWebu() = default;

bool TSluzbaWebu::Bezi() const
{
    return m_d->port > 0;
}

QString TSluzbaWebu::Adresa() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_d->port);
}

QString TSluzbaWebu::Klic() const
{
    return m_d->klic;
}

QString TSluzbaWebu::Zverejni(const QString& nazev, const QByteArray& obsah, bool podepsat)
{
    const QString cesta = m_d->slozka.filePath(QStringLiteral("verze/") + nazev);
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly) || soubor.write(obsah) != obsah.size())
        qFatal("cannot write %s", qPrintable(cesta));
    // Closing flushes the buffer, so that signing, which gets just the path, finds the whole
    // content on disk.
    soubor.close();
    if (podepsat)
        PodepisSoubor(m_d->slozka.filePath(QStringLiteral("podpis.pem")), cesta);
    return Adresa() + QStringLiteral("/verze/") + nazev;
}

std::optional<TUlozenyZazitek> TSluzbaWebu::Zazitek(qint64 id) const
{
    const auto z = m_d->sluzba->Uloziste().Zazitek(id);
    if (!z)
        return std::nullopt;
    return TUlozenyZazitek{z->typ, z->kategorie, z->hodnoceni, z->zobrazitKomu,
                           z->cas, z->datum,     z->nadpis,    z->obsah};
}
