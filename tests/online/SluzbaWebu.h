#pragma once

// vesnor-web itself on a free loopback port, with one account, a signing key and a folder for
// the update files.

#include "Podpis.h"
#include "WebovaSluzba.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TSluzbaWebu
{
public:
    static inline const QString kLogin = QStringLiteral("jana");
    static inline const QString kHeslo = QStringLiteral("tajne-heslo");

    TSluzbaWebu()
    {
        TNastaveniSluzby nastaveni;
        nastaveni.slozkaDat = m_slozka.path();
        nastaveni.vlakna = 8;
        nastaveni.iteraceHesla = 1000;
        nastaveni.zapisovatPozadavky = false;
        QDir(m_slozka.path()).mkpath(QStringLiteral("verze"));
        m_sluzba = std::make_unique<TWebovaSluzba>(nastaveni);
        m_port = m_sluzba->Naslouchej(QStringLiteral("127.0.0.1"), 0);
        m_sluzba->SpustNaPozadi();
        m_sluzba->Uloziste().ZalozUcet(
            kLogin, QCryptographicHash::hash(kHeslo.toLatin1(), QCryptographicHash::Md5).toHex());
        m_klic = VytvorKlice(m_slozka.filePath(QStringLiteral("podpis.pem")));
    }

    bool Bezi() const { return m_port > 0; }
    QString Adresa() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString Klic() const { return m_klic; }
    TWebovaSluzba& Sluzba() { return *m_sluzba; }

    // A file of the update folder; returns its address.
    QString Zverejni(const QString& nazev, const QByteArray& obsah, bool podepsat = true)
    {
        const QString cesta = m_slozka.filePath(QStringLiteral("verze/") + nazev);
        QFile soubor(cesta);
        if (!soubor.open(QIODevice::WriteOnly) || soubor.write(obsah) != obsah.size())
            qFatal("cannot write %s", qPrintable(cesta));
        soubor.close();
        if (podepsat)
            PodepisSoubor(m_slozka.filePath(QStringLiteral("podpis.pem")), cesta);
        return Adresa() + QStringLiteral("/verze/") + nazev;
    }
    // A signature by another key.
    void PodepisCizim(const QString& nazev)
    {
        const QString cizi = m_slozka.filePath(QStringLiteral("cizi.pem"));
        if (!QFile::exists(cizi))
            VytvorKlice(cizi);
        PodepisSoubor(cizi, m_slozka.filePath(QStringLiteral("verze/") + nazev));
    }

private:
    QTemporaryDir m_slozka;
    std::unique_ptr<TWebovaSluzba> m_sluzba;
    int m_port = 0;
    QString m_klic;
};
