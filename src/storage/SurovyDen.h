#pragma once

#include "IniSoubor.h"
#include "PoleZaznamu.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// A diary folder held open while its days are read, so that each day file is opened by its name
// alone instead of its whole path.
class TSlozkaDnu
{
public:
    // `slozka` as the paths of its days begin; a day's file is `slozka` + stem + ".sdn".
    explicit TSlozkaDnu(QString slozka);
    ~TSlozkaDnu();
    TSlozkaDnu(const TSlozkaDnu&) = delete;
    TSlozkaDnu& operator=(const TSlozkaDnu&) = delete;

    QString CestaDne(QStringView kmen) const;

private:
    friend class TSurovyDen;
    QString m_slozka;
    int m_popisovac = -1; // -1: each file by its whole path
};

// A day file as the readers of a whole diary need it: its bytes read once, into a buffer kept
// from file to file, and where each experience's name and stored values lie in them, found in one
// pass without decoding the file. What it finds is what TIniSoubor finds: lines end at CR LF, CR
// or LF, names and values are trimmed, a repeated section continues the first of its name, keys
// and sections match in any letter case and the first key of a name counts. A file that starts
// with a UTF-8 byte-order mark is read by TIniSoubor itself, which decodes it.
class TSurovyDen
{
public:
    static constexpr int kPocetPoli = 9; // the fields of PoleZaznamu(), in its order

    // Reads the day `kmen` (YYYY-MM-DD) of `slozka`. A missing file is an empty day; a file that
    // cannot be read throws VesnorChyba as TIniSoubor does.
    void Nacti(const TSlozkaDnu& slozka, QStringView kmen);

    qsizetype PocetZazitku() const { return qsizetype(m_zazitky.size()); }
    // POCET of the header; `vychozi` when missing or no number.
    int Pocet(int vychozi) const;
    // Whether the stored value of field `pole` of experience `zazitek` is exactly `text`.
    bool JeUlozena(qsizetype zazitek, int pole, QLatin1StringView text) const;

    // The plain name (pole -1) or value of an experience under password `heslo`.
    QString Desifruj(const QString& heslo, qsizetype zazitek, int pole) const;

private:
    friend class TDesifrovaniDnu;
    struct TUsek
    {
        qint32 zacatek = 0;
        qint32 delka = -1; // -1: no such key
    };
    struct TSekce
    {
        TUsek nazev;
        bool hlavicka = false;
        std::array<TUsek, kPocetPoli> pole; // the header's POCET in pole[0]
    };

    void Rozeber();
    void RozeberIni();
    TUsek Usek(qsizetype zazitek, int pole) const;
    QByteArrayView Bajty(TUsek usek) const
    {
        return QByteArrayView(m_bajty).sliced(usek.zacatek, usek.delka);
    }

    QByteArray m_bajty;
    std::vector<TSekce> m_sekce;
    std::vector<qint32> m_zazitky; // sections that are experiences, in file order
    // A file with a byte-order mark: read whole by the general reader.
    std::optional<TIniSoubor> m_ini;
    std::vector<QStringView> m_hodnotyIni; // per experience: its name, then its fields
};

// Names and values of many days gathered and then deciphered together, eight at a time.
class TDesifrovaniDnu
{
public:
    // `pole` -1 for the name. With `minusJednaJeNic`, the plain "-1" of no category that older
    // files keep is an empty value and not deciphered.
    void Pridej(const TSurovyDen& den, qsizetype zazitek, int pole, QString* cil,
                bool minusJednaJeNic = false);
    // Deciphers everything added and writes each plain text to its target; starts anew.
    void Desifruj(const QString& heslo);

private:
    std::vector<QByteArrayView> m_bajty;
    std::vector<QString*> m_cileBajtu;
    std::vector<QStringView> m_texty;
    std::vector<QString*> m_cileTextu;
};
