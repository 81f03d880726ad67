#include "PoleDeniku.h"

#include "storage/CteniSouboru.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/PoleZaznamu.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"

#include <cerrno>
#include <cstring>
#include <exception>

namespace {

char16_t Znak(char z)
{
    return ZnakyText1250()[uchar(z)];
}
char16_t Znak(char16_t z)
{
    return z;
}

const char16_t* Znaky(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

template <typename TZnak> QString Text(const TZnak* znaky, qsizetype delka)
{
    QString text(delka, Qt::Uninitialized);
    for (qsizetype i = 0; i < delka; ++i)
        text[i] = QChar(Znak(znaky[i]));
    return text;
}

// Names of sections and keys compare as the INI reader compares them: ASCII letters without
// regard to case at once, anything else through Qt's case folding.
template <typename A, typename B> bool StejnyNazev(const A* a, qsizetype delkaA, const B* b, qsizetype delkaB)
{
    if (delkaA != delkaB)
        return false;
    for (qsizetype i = 0; i < delkaA; ++i) {
        const char16_t x = Znak(a[i]);
        const char16_t y = Znak(b[i]);
        if (x == y)
            continue;
        if (x >= 128 || y >= 128)
            return Text(a + i, delkaA - i).compare(Text(b + i, delkaB - i), Qt::CaseInsensitive) == 0;
        const char16_t mala = x | 0x20;
        if (mala != (y | 0x20) || mala < u'a' || mala > u'z')
            return false;
    }
    return true;
}

qsizetype Najdi(const char* text, qsizetype od, qsizetype delka, char znak)
{
    const void* nalezeny = std::memchr(text + od, znak, size_t(delka - od));
    return nalezeny ? static_cast<const char*>(nalezeny) - text : -1;
}
qsizetype Najdi(const char16_t* text, qsizetype od, qsizetype delka, char znak)
{
    const qsizetype nalezeny = QStringView(text + od, delka - od).indexOf(QLatin1Char(znak));
    return nalezeny < 0 ? -1 : od + nalezeny;
}

// Spaces and control characters cut from both ends, as the INI reader cuts lines, keys and values.
template <typename TZnak> void Orizni(const TZnak*& znaky, qsizetype& delka)
{
    while (delka > 0 && char16_t(znaky[0]) <= 32) {
        ++znaky;
        --delka;
    }
    while (delka > 0 && char16_t(znaky[delka - 1]) <= 32)
        --delka;
}

template <typename TZnak> int Cislo(const TZnak* znaky, qsizetype delka)
{
    char16_t kratky[32];
    if (delka > qsizetype(std::size(kratky)))
        return TIniSoubor::TextNaCislo(Text(znaky, delka)).value_or(0);
    for (qsizetype i = 0; i < delka; ++i)
        kratky[i] = Znak(znaky[i]);
    return TIniSoubor::TextNaCislo(QStringView(kratky, delka)).value_or(0);
}

struct TKlicVyberu
{
    TKlicZazitku klic;
    const char16_t* nazev;
    qsizetype delka;
};

// What the reading of one experience's section has found so far.
struct TNalezeno
{
    uint16_t klice = 0;      // bit per key: its first entry is taken
    bool minusJedna = false; // the lucidity stored as a plain "-1"
};

struct TSekceDne
{
    const void* nazev;
    qsizetype delka;
    qsizetype zazitek; // -1 for the header
};

struct TDenBloku
{
    const TSouborDne* soubor = nullptr;
    int pocet = 0;
    size_t prvni = 0;
    size_t zazitku = 0;
};

struct TCekajici
{
    size_t zazitek;
    TKlicZazitku klic;
};

} // namespace

// The state of one visit: the days of a block, their experiences and the values to decipher.
class TCteniPoli
{
public:
    TCteniPoli(const QString& heslo, std::span<const TKlicZazitku> klice) : m_heslo(heslo)
    {
        for (const TKlicZazitku klic : klice) {
            const QString& nazev = NazevKlice(klic);
            m_klice.push_back({klic, Znaky(nazev), nazev.size()});
            m_lucidita = m_lucidita || klic == TKlicZazitku::Lucidita;
        }
    }

    void Zacni()
    {
        m_dny.clear();
        m_zazitky.clear();
        m_nalezeno.clear();
        m_sifry.clear();
        m_cekajici.clear();
    }

    // A file of Windows-1250 bytes, or (`text` set) the characters of one in UTF-8.
    void PridejDen(const TSouborDne& soubor, const QByteArray& bajty, const QString* text,
                   std::vector<QString>& otevrene)
    {
        TDenBloku den;
        den.soubor = &soubor;
        den.prvni = m_zazitky.size();
        if (text)
            Rozeber(den, Znaky(*text), text->size(), &otevrene);
        else
            Rozeber(den, bajty.constData(), bajty.size(), nullptr);
        m_dny.push_back(den);
    }

    // Deciphers what the block's days hold and visits them.
    void Navstiv(const std::function<void(const TPoleDne&)>& navsteva)
    {
        size_t znaku = 0;
        for (const TSifraDoZnaku& sifra : m_sifry)
            znaku += size_t(sifra.delka);
        if (m_vystup.size() < znaku)
            m_vystup.resize(znaku);
        char16_t* vystup = m_vystup.data();
        for (TSifraDoZnaku& sifra : m_sifry) {
            sifra.vystup = vystup;
            vystup += sifra.delka;
        }
        if (!m_sifry.empty())
            Pc1DesifrujDoZnaku(m_heslo, m_sifry);
        for (size_t i = 0; i < m_sifry.size(); ++i)
            m_zazitky[m_cekajici[i].zazitek].m_hodnoty[size_t(m_cekajici[i].klic)] =
                QStringView(m_sifry[i].vystup, m_sifry[i].znaku);
        if (m_lucidita)
            for (size_t z = 0; z < m_zazitky.size(); ++z)
                m_zazitky[z].m_lucidita = m_nalezeno[z].minusJedna
                                              ? -1
                                              : KodKategorie(m_zazitky[z].Hodnota(TKlicZazitku::Lucidita))
                                                    .value_or(TZazitekDeniku::kBezKodu);
        for (const TDenBloku& den : m_dny) {
            TPoleDne pole;
            pole.m_soubor = den.soubor;
            pole.m_pocet = den.pocet;
            pole.m_zazitky = std::span<const TPoleZazitku>(m_zazitky).subspan(den.prvni, den.zazitku);
            navsteva(pole);
        }
    }

private:
    template <typename TZnak>
    void Rozeber(TDenBloku& den, const TZnak* text, qsizetype delka, std::vector<QString>* otevrene)
    {
        m_sekce.clear();
        qsizetype aktualni = -2; // no section yet
        bool maPocet = false;
        // Lines end at CR LF, a lone CR or a lone LF, as the INI reader takes them.
        qsizetype cr = Najdi(text, 0, delka, '\r');
        qsizetype lf = Najdi(text, 0, delka, '\n');
        qsizetype pozice = 0;
        while (pozice < delka) {
            if (cr >= 0 && cr < pozice)
                cr = Najdi(text, pozice, delka, '\r');
            if (lf >= 0 && lf < pozice)
                lf = Najdi(text, pozice, delka, '\n');
            const qsizetype konec = std::min(cr < 0 ? delka : cr, lf < 0 ? delka : lf);
            const TZnak* radek = text + pozice;
            qsizetype delkaRadku = konec - pozice;
            pozice = konec + (konec == cr && lf == cr + 1 ? 2 : 1);
            Orizni(radek, delkaRadku);
            if (delkaRadku == 0 || radek[0] == ';')
                continue;
            if (delkaRadku >= 2 && radek[0] == '[' && radek[delkaRadku - 1] == ']') {
                aktualni = Sekce(den, radek + 1, delkaRadku - 2);
                continue;
            }
            if (aktualni == -2)
                continue;
            const qsizetype rovnitko = Najdi(radek, 0, delkaRadku, '=');
            if (rovnitko < 0)
                continue;
            const TZnak* klic = radek;
            qsizetype delkaKlice = rovnitko;
            const TZnak* hodnota = radek + rovnitko + 1;
            qsizetype delkaHodnoty = delkaRadku - rovnitko - 1;
            Orizni(klic, delkaKlice);
            Orizni(hodnota, delkaHodnoty);
            if (aktualni == -1) {
                if (!maPocet && StejnyNazev(klic, delkaKlice, Znaky(kKlicPocet), kKlicPocet.size())) {
                    maPocet = true;
                    den.pocet = Cislo(hodnota, delkaHodnoty);
                }
                continue;
            }
            TNalezeno& nalezeno = m_nalezeno[size_t(aktualni)];
            for (const TKlicVyberu& vybrany : m_klice) {
                const uint16_t bit = uint16_t(1u << int(vybrany.klic));
                if ((nalezeno.klice & bit) || !StejnyNazev(klic, delkaKlice, vybrany.nazev, vybrany.delka))
                    continue;
                nalezeno.klice |= bit;
                if (vybrany.klic == TKlicZazitku::Lucidita)
                    nalezeno.minusJedna = delkaHodnoty == 2 && hodnota[0] == '-' && hodnota[1] == '1';
                Zaznamenej(size_t(aktualni), vybrany.klic, hodnota, delkaHodnoty, otevrene);
                break;
            }
        }
    }

    // The section of that name, a new one when it is the first: a repeated header continues its
    // section, as the INI reader keeps it. -1 for the day's header, else the experience.
    template <typename TZnak> qsizetype Sekce(TDenBloku& den, const TZnak* nazev, qsizetype delka)
    {
        for (const TSekceDne& sekce : m_sekce)
            if (StejnyNazev(static_cast<const TZnak*>(sekce.nazev), sekce.delka, nazev, delka))
                return sekce.zazitek;
        qsizetype zazitek = -1;
        if (!StejnyNazev(nazev, delka, Znaky(kSekceDen), kSekceDen.size())) {
            zazitek = qsizetype(m_zazitky.size());
            m_zazitky.emplace_back();
            m_nalezeno.emplace_back();
            ++den.zazitku;
        }
        m_sekce.push_back({nazev, delka, zazitek});
        return zazitek;
    }

    void Zaznamenej(size_t zazitek, TKlicZazitku klic, const char* hodnota, qsizetype delka,
                    std::vector<QString>*)
    {
        m_sifry.push_back({hodnota, delka, nullptr, 0});
        m_cekajici.push_back({zazitek, klic});
    }
    // A file in UTF-8 is rare enough to be deciphered value by value.
    void Zaznamenej(size_t zazitek, TKlicZazitku klic, const char16_t* hodnota, qsizetype delka,
                    std::vector<QString>* otevrene)
    {
        otevrene->push_back(Pc1Desifruj(m_heslo, QStringView(hodnota, delka)));
        m_zazitky[zazitek].m_hodnoty[size_t(klic)] = otevrene->back();
    }

    const QString& m_heslo;
    std::vector<TKlicVyberu> m_klice;
    bool m_lucidita = false;
    std::vector<TSekceDne> m_sekce;
    std::vector<TDenBloku> m_dny;
    std::vector<TPoleZazitku> m_zazitky;
    std::vector<TNalezeno> m_nalezeno;
    std::vector<TSifraDoZnaku> m_sifry;
    std::vector<TCekajici> m_cekajici;
    std::vector<char16_t> m_vystup;
};

void ProjdiPole(const TCtenarDeniku& ctenar, std::span<const TKlicZazitku> klice,
                const std::function<void(const TPoleDne&)>& navsteva,
                const std::function<bool(const TSouborDne&)>& vybrat)
{
    // Days in blocks, so that the lanes of the cipher stay full.
    constexpr size_t kDnuNaJednou = 64;
    struct TSoubor
    {
        QByteArray bajty;
        QString text;
        std::vector<QString> otevrene;
    };
    std::vector<TSoubor> soubory(kDnuNaJednou);
    // Every file named as a day: one that proves empty is none, so no file needs a look of its own.
    const std::vector<TSouborDne>& dny = ctenar.m_vsechny;
    TCteniPoli cteni(ctenar.m_heslo, klice);
    static const QByteArray kBomUtf8("\xEF\xBB\xBF");
    size_t dalsi = 0;
    while (dalsi < dny.size()) {
        if (ctenar.m_prubeh && !ctenar.m_prubeh(qint64(dalsi), qint64(dny.size())))
            throw TCteniZruseno{};
        cteni.Zacni();
        std::exception_ptr chyba;
        for (size_t vBloku = 0; dalsi < dny.size() && vBloku < kDnuNaJednou; ++dalsi) {
            const TSouborDne& den = dny[dalsi];
            if (vybrat && !vybrat(den))
                continue;
            TSoubor& soubor = soubory[vBloku];
            soubor.otevrene.clear();
            if (!PrectiCelySoubor(den.cesta, soubor.bajty)) {
                if (errno == ENOENT)
                    continue; // gone since the listing
                // As the INI reader reports it.
                chyba = std::make_exception_ptr(VesnorChyba(
                    QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(den.cesta, PopisChybySystemu(errno)),
                    TDruhChyby::Cteni));
                dalsi = dny.size();
                break;
            }
            if (soubor.bajty.isEmpty())
                continue;
            ++vBloku;
            if (soubor.bajty.startsWith(kBomUtf8)) {
                soubor.text = DekodujSoubor(soubor.bajty);
                cteni.PridejDen(den, soubor.bajty, &soubor.text, soubor.otevrene);
            } else {
                cteni.PridejDen(den, soubor.bajty, nullptr, soubor.otevrene);
            }
        }
        cteni.Navstiv(navsteva);
        if (chyba)
            std::rethrow_exception(chyba);
    }
}
