#pragma once

// A program folder of its own for each test, with one profile, never touching a real home: a
// portable copy, so the folder is also the data root.

#include "storage/Relace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

class TProgramovaSlozka
{
public:
    explicit TProgramovaSlozka(const QString& profil = QStringLiteral("Jana"), const QString& heslo = {})
    {
        // A portable copy: the data stays in this folder.
        Zapis(m_slozka.filePath(kSouborPrenosny), {});
        m_relace = TRelace::ProProfil(m_slozka.path(), profil, heslo);
        m_relace.aktivniDenik = QStringLiteral("Lunaret");
        m_relace.slozkaDeniku = QStringLiteral("szarun/");
        QDir().mkpath(m_relace.CestaDeniku());
    }

    const TRelace& Relace() const { return m_relace; }
    TRelace& Relace() { return m_relace; }
    QString Cesta(const QString& relativni) const { return m_slozka.filePath(relativni); }

    static QByteArray Precti(const QString& cesta)
    {
        QFile soubor(cesta);
        return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray("<chybí>");
    }
    // Every file below a folder (hidden ones too) with its bytes, by its path inside the folder.
    static std::map<QString, QByteArray> Soubory(const QString& slozka)
    {
        std::map<QString, QByteArray> soubory;
        QDirIterator it(slozka, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString cesta = it.next();
            soubory[QDir(slozka).relativeFilePath(cesta)] = Precti(cesta);
        }
        return soubory;
    }
    static void Zapis(const QString& cesta, const QByteArray& obsah)
    {
        QDir().mkpath(QFileInfo(cesta).path());
        QFile soubor(cesta);
        QVERIFY(soubor.open(QIODevice::WriteOnly));
        QCOMPARE(soubor.write(obsah), obsah.size());
    }

private:
    QTemporaryDir m_slozka;
    TRelace m_relace;
};
