#include "SurovyDen.h"

#include "CteniSouboru.h"
#include "pc1.h"
#include "SouboryDnu.h"
#include "Text1250.h"
#include "VesnorChyba.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(TSurovyDen::kPocetPoli == std::tuple_size_v<std::decay_t<decltype(PoleZaznamu())>>);

namespace {
bool JeMezeraNeboRidici(char znak)
{
    return uchar(znak) <= 32;
}

// The first CR or LF from `p` on, or `konec`. Sixteen bytes at a time: the lines of a day file
// are long runs of cipher letters.
const char* KonecRadku(const char* p, const char* konec)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; konec - p >= 16; p += 16) {
        const __m128i blok = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int maska = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(blok, cr), _mm_cmpeq_epi8(blok, lf)));
        if (maska != 0)
            return p + __builtin_ctz(unsigned(maska));
    }
#endif
    while (p < konec && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// The rule of TIniSoubor on the decoded text: equal lengths, ASCII letters in either case, any
// other character by Unicode's case rules. A byte of Windows-1250 is one character, ASCII the same.
bool StejnyNazev(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto x = uchar(a[i]);
        const auto y = uchar(b[i]);
        if (x == y)
            continue;
        if (x >= 128 || y >= 128)
            return DekodujText1250(a.sliced(i)).compare(DekodujText1250(b.sliced(i)), Qt::CaseInsensitive) ==
                   0;
        const auto mala = uchar(x | 0x20);
        if (mala != (y | 0x20) || mala < 'a' || mala > 'z')
            return false;
    }
    return true;
}

// The keys of the fields as bytes, in the order of PoleZaznamu().
const std::array<QByteArray, TSurovyDen::kPocetPoli>& KliceBajtu()
{
    static const std::array<QByteArray, TSurovyDen::kPocetPoli> klice = [] {
        std::array<QByteArray, TSurovyDen::kPocetPoli> vysledek;
        for (size_t n = 0; n < vysledek.size(); ++n)
            vysledek[n] = PoleZaznamu()[n].klic.toLatin1();
        return vysledek;
    }();
    return klice;
}

const QByteArray& KlicPoctu()
{
    static const QByteArray klic = kKlicPocet.toLatin1();
    return klic;
}

const QByteArray& NazevHlavicky()
{
    static const QByteArray nazev = kSekceDen.toLatin1();
    return nazev;
}

// The whole file into `bajty` (its memory kept from file to file). False with errno set.
bool PrectiZeSlozky(int slozka, const char* nazev, QByteArray& bajty)
{
    const int soubor = ::openat(slozka, nazev, O_RDONLY | O_CLOEXEC);
    if (soubor < 0)
        return false;
    if (bajty.capacity() < (1 << 14))
        bajty.reserve(1 << 14);
    bajty.resize(bajty.capacity());
    return PrectiOtevreny(soubor, bajty);
}
} // namespace

TSlozkaDnu::TSlozkaDnu(QString slozka) : m_slozka(std::move(slozka))
{
    if (m_slozka.endsWith(QLatin1Char('/')))
        m_popisovac = ::open(QFile::encodeName(m_slozka).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

TSlozkaDnu::~TSlozkaDnu()
{
    if (m_popisovac >= 0)
        ::close(m_popisovac);
}

QString TSlozkaDnu::CestaDne(QStringView kmen) const
{
    return m_slozka + kmen + kPriponaDne;
}

void TSurovyDen::Nacti(const TSlozkaDnu& slozka, QStringView kmen)
{
    m_sekce.clear();
    m_zazitky.clear();
    m_ini.reset();
    m_hodnotyIni.clear();
    // A stem of a written day is ten ASCII characters; anything else goes by its whole path.
    char nazev[32];
    const bool kratky =
        slozka.m_popisovac >= 0 && kmen.size() + kPriponaDne.size() < qsizetype(sizeof nazev) &&
        std::all_of(kmen.begin(), kmen.end(),
                    [](QChar z) { return z.unicode() > 32 && z.unicode() < 128 && z != u'/'; });
    QByteArray cesta;
    bool precteno = false;
    if (kratky) {
        char* konec = nazev;
        for (const QChar znak : kmen)
            *konec++ = char(znak.unicode());
        for (const QChar znak : kPriponaDne)
            *konec++ = char(znak.unicode());
        *konec = '\0';
        precteno = PrectiZeSlozky(slozka.m_popisovac, nazev, m_bajty);
    } else {
        cesta = QFile::encodeName(slozka.CestaDne(kmen));
        precteno = PrectiZeSlozky(AT_FDCWD, cesta.constData(), m_bajty);
    }
    if (!precteno) {
        const int chyba = errno;
        m_bajty.clear();
        if (chyba == ENOENT)
            return; // a missing file is empty
        throw VesnorChyba(QStringLiteral("Soubor „%1“ nelze přečíst: %2")
                              .arg(slozka.CestaDne(kmen), PopisChybySystemu(chyba)),
                          TDruhChyby::Cteni);
    }
    if (m_bajty.startsWith("\xEF\xBB\xBF")) {
        m_ini = TIniSoubor::ZTextu(DekodujSoubor(m_bajty));
        RozeberIni();
        return;
    }
    Rozeber();
}

void TSurovyDen::Rozeber()
{
    const char* const zacatek = m_bajty.constData();
    const char* const konecTextu = zacatek + m_bajty.size();
    const std::array<QByteArray, kPocetPoli>& klice = KliceBajtu();
    qsizetype aktualni = -1;
    for (const char* p = zacatek; p < konecTextu;) {
        const char* konec = KonecRadku(p, konecTextu);
        const char* z = p;
        p = konec + (konec + 1 < konecTextu && konec[0] == '\r' && konec[1] == '\n' ? 2 : 1);
        while (z < konec && JeMezeraNeboRidici(*z))
            ++z;
        while (konec > z && JeMezeraNeboRidici(konec[-1]))
            --konec;
        const qsizetype delka = konec - z;
        if (delka == 0 || *z == ';')
            continue;
        if (delka >= 2 && *z == '[' && konec[-1] == ']') {
            const QByteArrayView nazev(z + 1, delka - 2);
            aktualni = -1;
            for (size_t s = 0; s < m_sekce.size(); ++s)
                if (StejnyNazev(Bajty(m_sekce[s].nazev), nazev)) {
                    aktualni = qsizetype(s); // a repeated header continues its section
                    break;
                }
            if (aktualni < 0) {
                TSekce sekce;
                sekce.nazev = {qint32(nazev.data() - zacatek), qint32(nazev.size())};
                sekce.hlavicka = StejnyNazev(nazev, NazevHlavicky());
                aktualni = qsizetype(m_sekce.size());
                if (!sekce.hlavicka)
                    m_zazitky.push_back(qint32(aktualni));
                m_sekce.push_back(sekce);
            }
            continue;
        }
        if (aktualni < 0)
            continue; // lines before the first section carry no meaning
        const auto* rovnitko = static_cast<const char*>(std::memchr(z, '=', size_t(delka)));
        if (!rovnitko)
            continue; // a line without "=" holds no key
        const char* konecKlice = rovnitko;
        while (konecKlice > z && JeMezeraNeboRidici(konecKlice[-1]))
            --konecKlice;
        const char* hodnota = rovnitko + 1;
        while (hodnota < konec && JeMezeraNeboRidici(*hodnota))
            ++hodnota;
        const QByteArrayView klic(z, konecKlice - z);
        const TUsek usek{qint32(hodnota - zacatek), qint32(konec - hodnota)};
        TSekce& sekce = m_sekce[size_t(aktualni)];
        if (sekce.hlavicka) {
            if (sekce.pole[0].delka < 0 && StejnyNazev(klic, KlicPoctu()))
                sekce.pole[0] = usek;
            continue;
        }
        for (size_t n = 0; n < klice.size(); ++n) {
            if (klice[n].size() == klic.size() && StejnyNazev(klic, klice[n])) {
                if (sekce.pole[n].delka < 0)
                    sekce.pole[n] = usek; // the first of a key counts
                break;
            }
        }
    }
}

void TSurovyDen::RozeberIni()
{
    for (qsizetype s = 0; s < m_ini->PocetSekci(); ++s) {
        if (JeHlavickaDne(m_ini->NazevSekce(s)))
            continue;
        m_zazitky.push_back(qint32(s));
        m_hodnotyIni.push_back(m_ini->NazevSekce(s));
        for (const TPoleZaznamu& pole : PoleZaznamu())
            m_hodnotyIni.push_back(m_ini->Hodnota(s, pole.klic));
    }
}

int TSurovyDen::Pocet(int vychozi) const
{
    if (m_ini)
        return m_ini->CtiCislo(kSekceDen, kKlicPocet, vychozi);
    for (const TSekce& sekce : m_sekce)
        if (sekce.hlavicka)
            return sekce.pole[0].delka < 0
                       ? vychozi
                       : TIniSoubor::TextNaCislo(DekodujText1250(Bajty(sekce.pole[0]))).value_or(vychozi);
    return vychozi;
}

TSurovyDen::TUsek TSurovyDen::Usek(qsizetype zazitek, int pole) const
{
    const TSekce& sekce = m_sekce[size_t(m_zazitky[size_t(zazitek)])];
    return pole < 0 ? sekce.nazev : sekce.pole[size_t(pole)];
}

bool TSurovyDen::JeUlozena(qsizetype zazitek, int pole, QLatin1StringView text) const
{
    if (m_ini)
        return m_hodnotyIni[size_t(zazitek * (kPocetPoli + 1) + pole + 1)] == text;
    const TUsek usek = Usek(zazitek, pole);
    return usek.delka >= 0 && Bajty(usek) == QByteArrayView(text.data(), text.size());
}

QString TSurovyDen::Desifruj(const QString& heslo, qsizetype zazitek, int pole) const
{
    if (m_ini)
        return Pc1Desifruj(heslo, m_hodnotyIni[size_t(zazitek * (kPocetPoli + 1) + pole + 1)]);
    const TUsek usek = Usek(zazitek, pole);
    return usek.delka < 0 ? QString() : Pc1Desifruj1250(heslo, Bajty(usek));
}

void TDesifrovaniDnu::Pridej(const TSurovyDen& den, qsizetype zazitek, int pole, QString* cil,
                             bool minusJednaJeNic)
{
    if (minusJednaJeNic && den.JeUlozena(zazitek, pole, QLatin1StringView("-1"))) {
        cil->clear();
        return;
    }
    if (den.m_ini) {
        m_texty.push_back(den.m_hodnotyIni[size_t(zazitek * (TSurovyDen::kPocetPoli + 1) + pole + 1)]);
        m_cileTextu.push_back(cil);
        return;
    }
    const TSurovyDen::TUsek usek = den.Usek(zazitek, pole);
    if (usek.delka <= 0) {
        cil->clear();
        return;
    }
    m_bajty.push_back(den.Bajty(usek));
    m_cileBajtu.push_back(cil);
}

void TDesifrovaniDnu::Desifruj(const QString& heslo)
{
    Pc1DesifrujVice1250(heslo, m_bajty, m_cileBajtu);
    if (!m_texty.empty()) {
        QStringList otevrene = Pc1DesifrujVice(heslo, m_texty);
        for (size_t i = 0; i < m_cileTextu.size(); ++i)
            *m_cileTextu[i] = std::move(otevrene[qsizetype(i)]);
    }
    m_bajty.clear();
    m_cileBajtu.clear();
    m_texty.clear();
    m_cileTextu.clear();
}
