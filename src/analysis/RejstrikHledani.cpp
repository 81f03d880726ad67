#include "RejstrikHledani.h"

#include "CtenarDeniku.h"

#include "storage/IniSoubor.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <thread>

namespace {
// Between two experiences in a folded place; a search word never holds it.
constexpr char16_t kOddelovac = 0xFFFF;
constexpr int kNejvicSlov = 64;
constexpr qsizetype kPredUkazkou = 30;
constexpr qsizetype kZaUkazkou = 60;

constexpr TKlicZazitku kKliceMist[kPocetMistHledani] = {
    TKlicZazitku::Lucidita, // unused: place 0 is the name
    TKlicZazitku::Zanry,    TKlicZazitku::Osoby, TKlicZazitku::Oblasti,
    TKlicZazitku::Klicove,  TKlicZazitku::Obsah, TKlicZazitku::Obrazky,
};
constexpr int kMistoObsah = 5;

// Horspool's search with the skip table keyed by the low byte of a code unit (the least skip
// of all code units that share it), so the table stays small. Several times faster over a long
// text than a general search, for the short words typed into a search box.
class THledac
{
public:
    explicit THledac(QStringView jehla) : m_jehla(jehla)
    {
        const qsizetype m = jehla.size();
        m_posun.fill(m);
        for (qsizetype i = 0; i + 1 < m; ++i)
            m_posun[jehla[i].unicode() & 0xFF] = m - 1 - i;
    }

    qsizetype Najdi(QStringView text, qsizetype od) const
    {
        const qsizetype m = m_jehla.size();
        if (m == 1)
            return text.indexOf(m_jehla.front(), od);
        const char16_t* t = text.utf16();
        const char16_t* j = m_jehla.utf16();
        const char16_t posledni = j[m - 1];
        const qsizetype n = text.size();
        for (qsizetype i = od; i + m <= n;) {
            const char16_t znak = t[i + m - 1];
            if (znak == posledni && std::memcmp(t + i, j, size_t(m - 1) * sizeof(char16_t)) == 0)
                return i;
            i += m_posun[znak & 0xFF];
        }
        return -1;
    }

private:
    QStringView m_jehla;
    std::array<qsizetype, 256> m_posun{};
};

// Overwrites a text this index alone holds, before its memory goes back.
void Prepis(QString& text)
{
    if (!text.isEmpty() && text.isDetached())
        std::memset(static_cast<void*>(text.data()), 0, size_t(text.size()) * sizeof(QChar));
    text.clear();
}
} // namespace

QStringList TZadaniRychlehoHledani::Slova() const
{
    const QString text = Orizni(zaklad.text).normalized(QString::NormalizationForm_C);
    QStringList slova = vsechnaSlova ? SlovaHledani(text) : QStringList{text};
    for (QString& slovo : slova)
        slovo.remove(QChar(kOddelovac));
    slova.removeAll(QString());
    if (slova.size() > kNejvicSlov)
        slova.resize(kNejvicSlov);
    return slova;
}

TRejstrikHledani::TRejstrikHledani() = default;

TRejstrikHledani::~TRejstrikHledani()
{
    for (TZazitek& zazitek : m_zazitky)
        for (QString& text : zazitek.mista)
            Prepis(text);
    for (TSlozeni& slozeni : m_slozeni)
        for (TSlozeneMisto& misto : slozeni.mista)
            Prepis(misto.text);
}

void TRejstrikHledani::PridejDen(std::vector<TZazitek>& zazitky, const TDenDeniku& den)
{
    const QString zobrazeni = den.Zobrazeni(); // one text shared by the day's experiences
    for (const TZazitekDeniku& z : den.Zazitky()) {
        TZazitek zazitek;
        zazitek.kmen = den.Kmen();
        zazitek.datum = den.Datum();
        zazitek.zobrazeni = zobrazeni;
        zazitek.lucidita = z.Lucidita();
        zazitek.mista[0] = z.Nazev();
        for (int misto = 1; misto < kPocetMistHledani; ++misto)
            zazitek.mista[size_t(misto)] = z.Hodnota(kKliceMist[misto]);
        zazitky.push_back(std::move(zazitek));
    }
}

namespace {
TPredem VseNaJednou()
{
    TPredem predem;
    predem.nazvy = true;
    predem.klice.push_back(TKlicZazitku::Lucidita);
    for (int misto = 1; misto < kPocetMistHledani; ++misto)
        predem.klice.push_back(kKliceMist[misto]);
    return predem;
}
} // namespace

std::shared_ptr<const TRejstrikHledani> TRejstrikHledani::Nacti(const TCtenarDeniku& ctenar)
{
    std::shared_ptr<TRejstrikHledani> rejstrik(new TRejstrikHledani);
    ctenar.Projdi([&](const TDenDeniku& den) { PridejDen(rejstrik->m_zazitky, den); }, {}, VseNaJednou());
    return rejstrik;
}

std::shared_ptr<const TRejstrikHledani> TRejstrikHledani::SeZmenenymiDny(const TCtenarDeniku& ctenar,
                                                                         const QSet<QString>& kmeny) const
{
    std::vector<TZazitek> nove;
    ctenar.Projdi([&](const TDenDeniku& den) { PridejDen(nove, den); },
                  [&](const TSouborDne& soubor) { return kmeny.contains(soubor.kmen); }, VseNaJednou());
    std::shared_ptr<TRejstrikHledani> rejstrik(new TRejstrikHledani);
    rejstrik->m_zazitky.reserve(m_zazitky.size() + nove.size());
    // Both lists are in day order: merge them, the changed days taken from the new one only.
    auto novy = nove.begin();
    for (const TZazitek& zazitek : m_zazitky) {
        while (novy != nove.end() && novy->kmen < zazitek.kmen)
            rejstrik->m_zazitky.push_back(std::move(*novy++));
        if (!kmeny.contains(zazitek.kmen))
            rejstrik->m_zazitky.push_back(zazitek);
    }
    while (novy != nove.end())
        rejstrik->m_zazitky.push_back(std::move(*novy++));
    return rejstrik;
}

const TRejstrikHledani::TSlozeneMisto& TRejstrikHledani::Slozene(int druh, int misto) const
{
    TSlozeni& slozeni = m_slozeni[size_t(druh)];
    std::call_once(slozeni.hotovo, [&] {
        const TPravidloPorovnani pravidlo{(druh & 1) == 0, (druh & 2) == 0};
        QString slozeny;
        for (int m = 0; m < kPocetMistHledani; ++m) {
            TSlozeneMisto& cil = slozeni.mista[size_t(m)];
            qsizetype delka = 0;
            for (const TZazitek& zazitek : m_zazitky)
                delka += zazitek.mista[size_t(m)].size() + 1;
            cil.text.reserve(delka + delka / 16);
            cil.zacatky.reserve(m_zazitky.size() + 1);
            cil.jedenKJedne.reserve(m_zazitky.size());
            for (const TZazitek& zazitek : m_zazitky) {
                cil.zacatky.push_back(cil.text.size());
                cil.jedenKJedne.push_back(pravidlo.Sloz(zazitek.mista[size_t(m)], slozeny, nullptr));
                cil.text += slozeny;
                cil.text += QChar(kOddelovac);
            }
            cil.zacatky.push_back(cil.text.size());
            Prepis(slozeny);
        }
    });
    return slozeni.mista[size_t(misto)];
}

QString TRejstrikHledani::Ukazka(const TZazitek& zazitek, int misto, const TPravidloPorovnani& pravidlo,
                                 qsizetype vSlozenem, bool jedenKJedne)
{
    const QString& text = zazitek.mista[size_t(misto)];
    qsizetype pozice = vSlozenem;
    if (!jedenKJedne) {
        QString slozeny;
        std::vector<qsizetype> puvod;
        if (!pravidlo.Sloz(text, slozeny, &puvod) && vSlozenem < qsizetype(puvod.size()))
            pozice = puvod[size_t(vSlozenem)];
        Prepis(slozeny);
    }
    pozice = std::clamp<qsizetype>(pozice, 0, text.size());
    const qsizetype od = std::max<qsizetype>(0, pozice - kPredUkazkou);
    const qsizetype az = std::min(text.size(), pozice + kZaUkazkou);
    QString ukazka(az - od + 2, Qt::Uninitialized);
    QChar* cil = ukazka.data();
    if (od > 0)
        *cil++ = QChar(0x2026);
    // The stored value is a delimited list: its quotes are no part of the text, a line break or
    // a separator between items reads as a space.
    for (const QChar znak : QStringView(text).sliced(od, az - od)) {
        if (znak != QLatin1Char('"'))
            *cil++ = znak.unicode() < 32 ? QChar(u' ') : znak;
    }
    if (az < text.size())
        *cil++ = QChar(0x2026);
    ukazka.truncate(cil - ukazka.constData());
    return ukazka;
}

std::optional<TVysledekRychlehoHledani> TRejstrikHledani::Hledej(const TZadaniRychlehoHledani& zadani,
                                                                 const std::atomic<bool>* zrusit) const
{
    TVysledekRychlehoHledani vysledek;
    TVysledekHledani& zaklad = vysledek.zaklad;
    zaklad.hledanyText = Orizni(zadani.zaklad.text);
    if (zaklad.hledanyText.isEmpty()) {
        zaklad.chyba = THlaseni{TDruhHlaseni::Odmitnuto, QStringLiteral("Napište co/kde chcete hledat!"), {}};
        return vysledek;
    }
    zaklad.zahlavi = true;
    vysledek.slova = zadani.Slova();
    const TPravidloPorovnani pravidlo = zadani.Pravidlo();
    QStringList slova;
    for (const QString& slovo : vysledek.slova)
        if (QString slozene = pravidlo.Sloz(slovo); !slozene.isEmpty())
            slova.append(slozene);
    const auto& kde = zadani.zaklad.kde;
    const bool nejakeMisto = std::find(kde.begin(), kde.end(), true) != kde.end();
    if (slova.isEmpty() || !nejakeMisto)
        return vysledek;

    const size_t pocet = m_zazitky.size();
    const int druh = pravidlo.Druh();
    for (int misto = 0; misto < kPocetMistHledani; ++misto)
        if (kde[size_t(misto)])
            Slozene(druh, misto);

    // The "Nalezeno v" text of each set of places and the lucidity names, made once: rows share
    // them.
    std::array<QString, 1 << kPocetMistHledani> nalezenoV;
    for (unsigned maska = 1; maska < nalezenoV.size(); ++maska) {
        QStringList znacky;
        for (int misto = 0; misto < kPocetMistHledani; ++misto)
            if (maska & (1u << misto))
                znacky.append(ZnackyHledani()[misto]);
        nalezenoV[maska] = znacky.join(QLatin1Char('+'));
    }
    std::array<QString, kPocetPolozekLucidity> lucidity;
    for (int kod = -1; kod < kPocetPolozekLucidity - 1; ++kod)
        lucidity[size_t(kod + 1)] = NazevLucidity(kod);
    const quint64 vsechna = slova.size() == 64 ? ~quint64(0) : (quint64(1) << slova.size()) - 1;

    // The experiences in a few runs of their own, compared on threads of their own and joined in
    // order: a query over a large diary then takes a fraction of the time of one thread.
    struct TCast
    {
        size_t od = 0;
        size_t az = 0;
        std::vector<TRadekHledani> radky;
        std::vector<QString> ukazky;
        bool zruseno = false;
    };
    auto zpracuj = [&](TCast& cast) {
        const size_t n = cast.az - cast.od;
        std::vector<quint64> slovaZazitku(n, 0);
        std::vector<quint8> mistaZazitku(n, 0);
        std::array<std::vector<qsizetype>, kPocetMistHledani> prvni;
        int kroku = 0;
        for (int misto = 0; misto < kPocetMistHledani; ++misto) {
            if (!kde[size_t(misto)])
                continue;
            const TSlozeneMisto& slozene = Slozene(druh, misto);
            const auto zacatky = slozene.zacatky.begin() + qsizetype(cast.od);
            const auto konecZacatku = slozene.zacatky.begin() + qsizetype(cast.az) + 1;
            const qsizetype konec = *(konecZacatku - 1);
            const QStringView text = QStringView(slozene.text).first(konec);
            prvni[size_t(misto)].assign(n, -1);
            for (int k = 0; k < slova.size(); ++k) {
                const THledac hledac(slova[k]);
                for (qsizetype od = hledac.Najdi(text, *zacatky); od >= 0; od = hledac.Najdi(text, od)) {
                    const auto dalsi = std::upper_bound(zacatky, konecZacatku, od);
                    const auto i = size_t(dalsi - zacatky - 1);
                    slovaZazitku[i] |= quint64(1) << k;
                    mistaZazitku[i] |= quint8(1u << misto);
                    const qsizetype vZazitku = od - zacatky[qsizetype(i)];
                    qsizetype& nejdrive = prvni[size_t(misto)][i];
                    if (nejdrive < 0 || vZazitku < nejdrive)
                        nejdrive = vZazitku;
                    od = *dalsi; // one hit of a word is enough for an experience
                    if ((++kroku & 255) == 0 && zrusit && zrusit->load(std::memory_order_relaxed)) {
                        cast.zruseno = true;
                        return;
                    }
                }
                if (zrusit && zrusit->load(std::memory_order_relaxed)) {
                    cast.zruseno = true;
                    return;
                }
            }
        }
        const auto& obdobi = zadani.zaklad.obdobi;
        for (size_t i = 0; i < n; ++i) {
            if (mistaZazitku[i] == 0 || (zadani.vsechnaSlova && slovaZazitku[i] != vsechna))
                continue;
            const TZazitek& zazitek = m_zazitky[cast.od + i];
            const int kod = zazitek.lucidita;
            if (kod < -1 || kod >= kPocetPolozekLucidity - 1 || !zadani.zaklad.lucidita[size_t(kod + 1)])
                continue;
            if (obdobi && (zazitek.datum < obdobi->first || zazitek.datum > obdobi->second))
                continue;
            cast.radky.push_back({zazitek.kmen, zazitek.zobrazeni, zazitek.mista[0],
                                  lucidity[size_t(kod + 1)], nalezenoV[mistaZazitku[i]]});
            // The piece of text comes from the content when a word is there, else from the
            // first place that matched.
            int misto = mistaZazitku[i] & (1u << kMistoObsah) ? kMistoObsah : 0;
            while (!(mistaZazitku[i] & (1u << misto)))
                ++misto;
            cast.ukazky.push_back(Ukazka(zazitek, misto, pravidlo, prvni[size_t(misto)][i],
                                         Slozene(druh, misto).jedenKJedne[cast.od + i]));
        }
    };

    const size_t vlaken = pocet < 2000 ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<TCast> casti(vlaken);
    for (size_t c = 0; c < vlaken; ++c) {
        casti[c].od = pocet * c / vlaken;
        casti[c].az = pocet * (c + 1) / vlaken;
    }
    {
        std::vector<std::jthread> vlakna;
        for (size_t c = 1; c < vlaken; ++c)
            vlakna.emplace_back([&, c] { zpracuj(casti[c]); });
        zpracuj(casti[0]);
    }
    size_t radku = 0;
    for (const TCast& cast : casti) {
        if (cast.zruseno)
            return std::nullopt;
        radku += cast.radky.size();
    }
    zaklad.radky.reserve(radku);
    vysledek.ukazky.reserve(radku);
    for (TCast& cast : casti) {
        std::move(cast.radky.begin(), cast.radky.end(), std::back_inserter(zaklad.radky));
        std::move(cast.ukazky.begin(), cast.ukazky.end(), std::back_inserter(vysledek.ukazky));
    }
    return vysledek;
}
