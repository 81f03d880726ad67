#include "CtenarDeniku.h"

#include "storage/DenniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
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

TCtenarDeniku::TCtenarDeniku(const TRelace& relace) : m_slozka(relace.CestaDeniku()), m_heslo(relace.heslo)
{
    // One listing gives the days and the names of the first and the last file.
    std::vector<TSouborDne> vsechny = SouboryDnu(m_slozka, true);
    m_krajni = Krajni(vsechny);
    m_soubory.reserve(vsechny.size());
    for (TSouborDne& soubor : vsechny)
        if (!soubor.prazdny)
            m_soubory.push_back(std::move(soubor));
}

void TCtenarDeniku::Projdi(const std::function<void(const TDenDeniku&)>& navsteva,
                           const std::function<bool(const TSouborDne&)>& vybrat, const TPredem& predem) const
{
    // Days are read in blocks, so that the values deciphered ahead keep the cipher's lanes full.
    constexpr size_t kDnuNaJednou = 16;
    std::vector<std::unique_ptr<TDenDeniku>> dny;
    size_t dalsi = 0;
    while (dalsi < m_soubory.size()) {
        if (m_prubeh && !m_prubeh(qint64(dalsi), qint64(m_soubory.size())))
            throw TCteniZruseno{};
        dny.clear();
        std::exception_ptr chyba;
        for (; dalsi < m_soubory.size() && dny.size() < kDnuNaJednou; ++dalsi) {
            if (vybrat && !vybrat(m_soubory[dalsi]))
                continue;
            try {
                dny.emplace_back(new TDenDeniku(m_soubory[dalsi], m_heslo));
            } catch (...) {
                chyba = std::current_exception();
                dalsi = m_soubory.size();
                break;
            }
        }
        QList<QStringView> ulozene;
        std::vector<std::optional<QString>*> cile;
        for (const auto& den : dny)
            den->KDesifrovani(predem, ulozene, cile);
        if (!ulozene.isEmpty()) {
            QStringList otevrene = Pc1DesifrujVice(m_heslo, ulozene);
            for (size_t i = 0; i < cile.size(); ++i)
                *cile[i] = std::move(otevrene[qsizetype(i)]);
        }
        for (const auto& den : dny)
            navsteva(*den);
        if (chyba)
            std::rethrow_exception(chyba);
    }
}

TDenDeniku::TDenDeniku(const TSouborDne& soubor, const QString& heslo)
    : m_soubor(&soubor), m_heslo(heslo), m_ini(soubor.cesta)
{
    m_zazitky.reserve(size_t(m_ini.PocetSekci()));
    // The header is known by its name wherever it stands, as the entry editor knows it.
    for (qsizetype sekce = 0; sekce < m_ini.PocetSekci(); ++sekce)
        if (!JeHlavickaDne(m_ini.NazevSekce(sekce)))
            m_zazitky.push_back(TZazitekDeniku(*this, sekce));
}

QString TDenDeniku::Zobrazeni() const
{
    return m_soubor->kmen.mid(8, 2) + QLatin1Char('.') + m_soubor->kmen.mid(5, 2) + QLatin1Char('.') +
           m_soubor->kmen.left(4);
}

int TDenDeniku::Pocet() const
{
    return m_ini.CtiCislo(kSekceDen, kKlicPocet, 0);
}

QString TDenDeniku::Desifruj(QStringView ulozena) const
{
    return Pc1Desifruj(m_heslo, ulozena);
}

void TDenDeniku::KDesifrovani(const TPredem& predem, QList<QStringView>& ulozene,
                              std::vector<std::optional<QString>*>& cile) const
{
    for (const TZazitekDeniku& zazitek : m_zazitky) {
        if (predem.nazvy) {
            ulozene.append(m_ini.NazevSekce(zazitek.m_sekce));
            cile.push_back(&zazitek.m_nazev);
        }
        for (const TKlicZazitku klic : predem.klice) {
            ulozene.append(m_ini.Hodnota(zazitek.m_sekce, NazevKlice(klic)));
            cile.push_back(&zazitek.m_hodnoty[size_t(klic)]);
        }
    }
}

QString TZazitekDeniku::Nazev() const
{
    if (!m_nazev)
        m_nazev = m_den->Desifruj(m_den->m_ini.NazevSekce(m_sekce));
    return *m_nazev;
}

int TZazitekDeniku::Lucidita() const
{
    if (!m_lucidita) {
        const QStringView ulozena = m_den->m_ini.Hodnota(m_sekce, kKlicLucidita);
        const QString text = ulozena == u"-1" ? QString() : Hodnota(TKlicZazitku::Lucidita);
        m_lucidita = KodKategorie(text).value_or(kBezKodu);
    }
    return *m_lucidita;
}

const QString& TZazitekDeniku::Hodnota(TKlicZazitku klic) const
{
    std::optional<QString>& hodnota = m_hodnoty[size_t(klic)];
    if (!hodnota)
        hodnota = m_den->Desifruj(m_den->m_ini.Hodnota(m_sekce, NazevKlice(klic)));
    return *hodnota;
}

int TZazitekDeniku::PocetPolozek(TKlicZazitku klic) const
{
    const QString& hodnota = Hodnota(klic);
    return hodnota.isEmpty() ? 0 : int(RozdelSeznam(hodnota).size());
}

QStringList TZazitekDeniku::Polozky(TKlicZazitku klic) const
{
    return RozdelSeznam(Hodnota(klic));
}
