#include "CtenarDeniku.h"

#include "storage/DenniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/PoleZaznamu.h"
#include "storage/Relace.h"
#include "storage/SouboryDnu.h"

#include <algorithm>
#include <exception>
#include <memory>

// The keys come in the order of the table of experience fields.
static_assert(kPocetKlicuZazitku == std::tuple_size_v<std::decay_t<decltype(PoleZaznamu())>>);

const QString& NazevKlice(TKlicZazitku klic)
{
    // The enumerator serves as a row number. The assertion above compares just the counts, so a
    // key that moves must move in both the enum and the table.
    return PoleZaznamu()[size_t(klic)].klic;
}

QStringList TextyUtf8(std::initializer_list<const char*> texty)
{
    QStringList seznam;
    for (const char* text : texty)
        seznam.append(QString::fromUtf8(text));
    return seznam;
}

namespace {
// The first and the last stem of the days listed with their empty files.
std::optional<std::pair<QString, QString>> Krajni(const std::vector<TSouborDne>& vsechny)
{
    if (vsechny.empty())
        return std::nullopt;
    return std::pair{vsechny.front().kmen, vsechny.back().kmen};
}
} // namespace

std::optional<std::pair<QString, QString>> KrajniNazvyDnu(const QString& slozkaDeniku)
{
    return Krajni(SouboryDnu(slozkaDeniku, true));
}

TCtenarDeniku::TCtenarDeniku(const TRelace& relace)
    : m_slozka(relace.CestaDeniku()), m_heslo(relace.heslo), m_vsechny(SouboryDnuBezVelikosti(m_slozka)),
      m_krajni(Krajni(m_vsechny))
{
}

const std::vector<TSouborDne>& TCtenarDeniku::Soubory() const
{
    if (!m_soubory)
        m_soubory = NeprazdneDny(m_slozka, m_vsechny);
    return *m_soubory;
}

void TCtenarDeniku::Projdi(const std::function<void(const TDenDeniku&)>& navsteva,
                           const std::function<bool(const TSouborDne&)>& vybrat, const TPredem& predem) const
{
    const std::vector<TSouborDne>& soubory = Soubory();
    // Days are read in blocks, so that the values deciphered ahead keep the cipher's lanes full.
    // The days' objects and their buffers serve block after block.
    constexpr size_t kDnuNaJednou = 32;
    const TSlozkaDnu slozka(m_slozka.endsWith(QLatin1Char('/')) ? m_slozka : m_slozka + QLatin1Char('/'));
    std::vector<std::unique_ptr<TDenDeniku>> dny;
    TDesifrovaniDnu desifrovani;
    size_t dalsi = 0;
    while (dalsi < soubory.size()) {
        if (m_prubeh && !m_prubeh(qint64(dalsi), qint64(soubory.size())))
            throw TCteniZruseno{};
        size_t prectenych = 0;
        std::exception_ptr chyba;
        for (; dalsi < soubory.size() && prectenych < kDnuNaJednou; ++dalsi) {
            if (vybrat && !vybrat(soubory[dalsi]))
                continue;
            if (prectenych == dny.size())
                dny.emplace_back(new TDenDeniku(m_heslo));
            try {
                dny[prectenych]->Nacti(soubory[dalsi], slozka);
            } catch (...) {
                chyba = std::current_exception();
                dalsi = soubory.size();
                break;
            }
            ++prectenych;
        }
        for (size_t n = 0; n < prectenych; ++n)
            dny[n]->KDesifrovani(predem, desifrovani);
        desifrovani.Desifruj(m_heslo);
        for (size_t n = 0; n < prectenych; ++n)
            navsteva(*dny[n]);
        if (chyba)
            std::rethrow_exception(chyba);
    }
}

void TDenDeniku::Nacti(const TSouborDne& soubor, const TSlozkaDnu& slozka)
{
    m_soubor = &soubor;
    m_zazitky.clear();
    m_surovy.Nacti(slozka, soubor.kmen);
    // The header is known by its name wherever it stands, as the entry editor knows it.
    m_zazitky.reserve(size_t(m_surovy.PocetZazitku()));
    for (qsizetype zazitek = 0; zazitek < m_surovy.PocetZazitku(); ++zazitek)
        m_zazitky.push_back(TZazitekDeniku(*this, zazitek));
}

QString TDenDeniku::Zobrazeni() const
{
    const QString& kmen = m_soubor->kmen;
    if (kmen.size() != 10)
        return kmen.mid(8, 2) + QLatin1Char('.') + kmen.mid(5, 2) + QLatin1Char('.') + kmen.left(4);
    // One text made at once: a search or a count asks this for every day.
    QString zobrazeni(10, Qt::Uninitialized);
    QChar* z = zobrazeni.data();
    const QChar* k = kmen.constData();
    for (const int n : {8, 9, -1, 5, 6, -1, 0, 1, 2, 3})
        *z++ = n < 0 ? QLatin1Char('.') : k[n];
    return zobrazeni;
}

int TDenDeniku::Pocet() const
{
    return m_surovy.Pocet(0);
}

void TDenDeniku::KDesifrovani(const TPredem& predem, TDesifrovaniDnu& desifrovani) const
{
    for (const TZazitekDeniku& zazitek : m_zazitky) {
        if (predem.nazvy)
            desifrovani.Pridej(m_surovy, zazitek.m_poradi, -1, &zazitek.m_nazev.emplace());
        for (const TKlicZazitku klic : predem.klice)
            desifrovani.Pridej(m_surovy, zazitek.m_poradi, int(klic),
                               &zazitek.m_hodnoty[size_t(klic)].emplace());
    }
}

QString TZazitekDeniku::Nazev() const
{
    if (!m_nazev)
        m_nazev = m_den->m_surovy.Desifruj(m_den->m_heslo, m_poradi, -1);
    return *m_nazev;
}

int TZazitekDeniku::Lucidita() const
{
    if (!m_lucidita) {
        const bool bezKategorie =
            m_den->m_surovy.JeUlozena(m_poradi, int(TKlicZazitku::Lucidita), QLatin1StringView("-1"));
        const QString text = bezKategorie ? QString() : Hodnota(TKlicZazitku::Lucidita);
        m_lucidita = KodKategorie(text).value_or(kBezKodu);
    }
    return *m_lucidita;
}

const QString& TZazitekDeniku::Hodnota(TKlicZazitku klic) const
{
    std::optional<QString>& hodnota = m_hodnoty[size_t(klic)];
    if (!hodnota)
        hodnota = m_den->m_surovy.Desifruj(m_den->m_heslo, m_poradi, int(klic));
    return *hodnota;
}

int TZazitekDeniku::PocetPolozek(TKlicZazitku klic) const
{
    const QString& hodnota = Hodnota(klic);
    // An empty value counts as no items here, whatever the splitting would make of it.
    return hodnota.isEmpty() ? 0 : int(RozdelSeznam(hodnota).size());
}

QStringList TZazitekDeniku::Polozky(TKlicZazitku klic) const
{
    return RozdelSeznam(Hodnota(klic));
}
