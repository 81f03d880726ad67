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
    qsizetype PridejSekci(const QString& sekce);         // appended, empty, when missing; its position
    void SmazSekci(const QString& sekce);
    void SmazKlic(const QString& sekce, const QString& klic);
    // Renames the first section named exactly `stary` (letter case counts); false when none.
    bool PrejmenujSekci(const QString& stary, const QString& novy);

    // For readers that visit every section once, by position in file order. The views point
    // into this object and stay valid until it is changed or destroyed.
    qsizetype PocetSekci() const { return qsizetype(m_sekce.size()); }
    QStringView NazevSekce(qsizetype sekce) const { return m_sekce[size_t(sekce)].nazev; }
    QList<QStringView> KliceSekce(qsizetype sekce) const; // keys with a value, in file order
    void ZapisText(qsizetype sekce, const QString& klic, const QString& hodnota);
    // Position of the first section of that name; -1 when there is none.
    qsizetype IndexSekce(QStringView sekce) const;
    // The value of `klic` in the section at that position; empty when the key or the section
    // (position -1) is missing.
    QStringView Hodnota(qsizetype sekce, QStringView klic) const;

    // Czech regional forms, whatever the system locale.
    static QString DatumCasNaText(const QDateTime& hodnota);
    static QDateTime TextNaDatumCas(const QString& text); // invalid when it does not convert
    static std::optional<int> TextNaCislo(QStringView text);

private:
    // Names and values are views: into m_text for what was read, into `vlastni` for what was
    // written since. Neither string is ever changed in place, so copies of the object share
    // the buffers and every view stays valid.
    struct TPolozka
    {
        QStringView klic;
        QStringView hodnota;
        bool maRovnitko = true; // a line without "=" is kept as it stood
        QString vlastni;
    };
    struct TSekce
    {
        QStringView nazev;
        std::vector<TPolozka> polozky;
        QString vlastni;
        // Case-folded key -> first entry of that key; kept only for sections with many keys
        // (a journal of thousands of days), a few are found faster one by one.
        QHash<QString, qsizetype> rejstrik;

        void Pridej(TPolozka polozka);
        void ObnovRejstrik();
    };

    void Rozeber();
    const TSekce* NajdiSekci(QStringView sekce) const;
    TSekce* NajdiSekci(QStringView sekce);
    TSekce& ZajistiSekci(QStringView sekce, const QString& vlastni = {});
    static const TPolozka* NajdiPolozku(const TSekce& sekce, QStringView klic);
    const TPolozka* NajdiPolozku(QStringView sekce, QStringView klic) const;

    void ObnovRejstrik();

    QString m_cesta;
    QString m_text;
    std::vector<TSekce> m_sekce;
    // Case-folded name -> first section of that name; kept only for files with many sections,
    // a day file's few are found faster one by one.
    QHash<QString, qsizetype> m_rejstrik;
};

// Spaces and control characters cut from both ends, as names and values of the format are read.
QString Orizni(QStringView text);
