#pragma once

// vesnor-web itself on a free loopback port, with one account, a signing key and a folder for
// the update files. The service's own headers stay behind this class, so window tests can use
// it beside the program's headers.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

// Key pairs and signatures made the way the update host's publisher makes them.
QString NovyKlic(const QString& souborKlice);                                // returns the public key
QByteArray PodpisSouboru(const QString& souborKlice, const QString& soubor); // the raw signature

// What the service stored of one upload.
struct TUlozenyZazitek
{
    int typ = 0;
    QString kategorie;
    int hodnoceni = -1;
    int zobrazitKomu = 0;
    QString cas;
    QDate datum;
    QString nadpis;
    QString obsah;
};

class TSluzbaWebu
{
public:
    static inline const QString kLogin = QStringLiteral("jana");
    static inline const QString kHeslo = QStringLiteral("tajne-heslo");

    TSluzbaWebu();
    ~TSluzbaWebu();

    bool Bezi() const;
    QString Adresa() const;
    QString Klic() const; // the public key of the update files' signatures

    // A file of the update folder, signed unless told otherwise; returns its address.
    QString Zverejni(const QString& nazev, const QByteArray& obsah, bool podepsat = true);
    std::optional<TUlozenyZazitek> Zazitek(qint64 id) const;

private:
    struct TData;
    std::unique_ptr<TData> m_d;
};
