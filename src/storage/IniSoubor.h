#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

// The INI text format of settings files and day files, held whole in memory. Opening reads
// the file (a missing file is empty); nothing is written until Uloz().
// Sections and keys are looked up without regard to case; sections keep the order in which
// they were created, keys their order within the section.
class TIniSoubor
{
public:
    TIniSoubor() = default;
    explicit TIniSoubor(
        QString cesta); // reads the file; throws VesnorChyba when it exists but cannot be read

    static TIniSoubor ZTextu(const QString& text);
    QByteArray DoBajtu() const; // Windows-1250, CR LF; throws VesnorChyba on a character it cannot hold
    void Uloz() const;          // writes the whole file back through the safe write path
    const QString& Cesta() const { return m_cesta; }

    QString CtiText(const QString& sekce, const QString& klic, const QString& vychozi = {}) const;
    int CtiCislo(const QString& sekce, const QString& klic, int vychozi) const;
    bool CtiLogickou(const QString& sekce, const QString& klic, bool vychozi) const;
    QDateTime CtiDatumCas(const QString& sekce, const QString& klic, const QDateTime& vychozi) const;

    void ZapisText(const QString& sekce, const QString& klic, const QString& hodnota);
    void ZapisCislo(const QString& sekce, const QString& klic, int hodnota);
    void ZapisLogickou(const QString& sekce, const QString& klic, bool hodnota);
    void ZapisDatumCas(const QString& sekce, const QString& klic, const QDateTime& hodnota);

    bool ExistujeSekce(const QString& sekce) const;
    bool ExistujeKlic(const QString& sekce, const QString& klic) const;
    QStringList SeznamSekci() const;                     // in file order
    QStringList SeznamKlicu(const QString& sekce) const; // keys with a value, in file order
    void PridejSekci(const QString& sekce);              // appended, empty, when missing
    void SmazSekci(const QString& sekce);
    void SmazKlic(const QString& sekce, const QString& klic);
    // Renames the first section named exactly `stary` (letter case counts); false when none.
    bool PrejmenujSekci(const QString& stary, const QString& novy);

    // Czech regional forms, whatever the system locale.
    static QString DatumCasNaText(const QDateTime& hodnota);
    static QDateTime TextNaDatumCas(const QString& text); // invalid when it does not convert
    static std::optional<int> TextNaCislo(const QString& text);

private:
    struct TPolozka
    {
        QString klic;
        QString hodnota;
        bool maRovnitko = true; // a line without "=" is kept as it stood
    };
    struct TSekce
    {
        QString nazev;
        std::vector<TPolozka> polozky;
    };

    const TSekce* NajdiSekci(const QString& sekce) const;
    TSekce* NajdiSekci(const QString& sekce);
    TSekce& ZajistiSekci(const QString& sekce);
    static const TPolozka* NajdiPolozku(const TSekce& sekce, const QString& klic);
    const TPolozka* NajdiPolozku(const QString& sekce, const QString& klic) const;

    void ObnovRejstrik();

    QString m_cesta;
    std::vector<TSekce> m_sekce;
    QHash<QString, qsizetype> m_rejstrik; // case-folded name -> first section of that name
};

// Spaces and control characters cut from both ends, as names and values of the format are read.
QString Orizni(QStringView text);
