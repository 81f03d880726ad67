#include "SnarSoubory.h"

#include "storage/RozlozeniDat.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <array>

namespace {
const QString kSouborVerze = QStringLiteral("verze");

// Position just after the ";" that ends the field starting at `od`; -1 when it is missing.
qsizetype KonecPole(QStringView radek, qsizetype od)
{
    const qsizetype strednik = radek.indexOf(QLatin1Char(';'), od);
    return strednik < 0 ? -1 : strednik + 1;
}

// Returns the whole content or throws VesnorChyba. The error state is checked after readAll
// because readAll itself cannot report a failure, and a partly read file would otherwise pass for
// a short one.
QByteArray PrectiSoubor(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        throw VesnorChyba(
            QStringLiteral("Soubor snáře „%1“ nelze otevřít: %2").arg(cesta, soubor.errorString()),
            TDruhChyby::Cteni);
    QByteArray bajty = soubor.readAll();
    if (soubor.error() != QFileDevice::NoError)
        throw VesnorChyba(
            QStringLiteral("Soubor snáře „%1“ nelze přečíst: %2").arg(cesta, soubor.errorString()),
            TDruhChyby::Cteni);
    return bajty;
}

// Capitals of the Windows-1250 letters above ASCII whose capital the code page also holds.
const QHash<char16_t, char16_t>& VelkaNadAscii()
{
    // Built on the first call by decoding each byte from 128 to 255, then shared by all later
    // calls.
    static const QHash<char16_t, char16_t> tabulka = [] {
        QHash<char16_t, char16_t> t;
        for (int bajt = 128; bajt < 256; ++bajt) {
            const QString znak = DekodujText1250(QByteArray(1, char(bajt)));
            if (znak.size() != 1)
                continue;
            const QChar velky = znak[0].toUpper();
            if (velky == znak[0])
                continue;
            // The capital must encode back to a single byte. "µ" fails this, since its capital is
            // a Greek letter outside the code page, and so it stays unchanged. A new encoder for
            // each letter keeps one failure from marking the next.
            QStringEncoder koder("windows-1250");
            const QByteArray zpet = koder.encode(QString(velky));
            if (!koder.hasError() && zpet.size() == 1)
                t.insert(znak[0].unicode(), velky.unicode());
        }
        return t;
    }();
    return tabulka;
}

// Stricter than toInt, which would accept surrounding spaces. Only an optional sign and one to ten
// digits pass.
std::optional<int> PrisneDesitkove(QStringView text)
{
    QStringView cislice = text;
    if (cislice.startsWith(QLatin1Char('-')) || cislice.startsWith(QLatin1Char('+')))
        cislice = cislice.mid(1);
    if (cislice.isEmpty() || cislice.size() > 10)
        return std::nullopt;
    for (const QChar z : cislice)
        if (z < QLatin1Char('0') || z > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    // Ten digits can still exceed an int: 9999999999 passes the checks above and is refused here.
    const int hodnota = text.toInt(&ok, 10);
    return ok ? std::optional<int>(hodnota) : std::nullopt;
}
} // namespace

// The three lists stay parallel, index i being one meaning, and Pocet is taken from their length.
void RSnar::PridejVyznam(const QString& upresneni, const QString& vyznam, const QString& zdroj)
{
    Upresneni.append(upresneni);
    Vyznam.append(vyznam);
    Zdroj.append(zdroj);
    Pocet = int(Vyznam.size());
}

RSnar TRadekSnare::Heslo() const
{
    RSnar heslo;
    // The entry carries the shortened name; the full one is kept beside it in TSnarSeznam.
    heslo.Nazev = nazev;
    heslo.PridejVyznam(upresneni, vyznam, zdroj);
    return heslo;
}

// Fields are read from left to right, and each counts only when its ";" is present. "a;b;c" gives
// the name "a" and the specification "b" but no meaning, as nothing closes "c". Anything after the
// fourth ";" is ignored.
TRadekSnare RozdelRadekSnare(QStringView radek)
{
    TRadekSnare r;
    const qsizetype konecNazvu = KonecPole(radek, 0);
    if (konecNazvu < 0)
        return r;
    // Kept uncut for grouping, so that two long names differing only past kDelkaNazvuSnare stay
    // separate entries.
    r.celyNazev = radek.left(konecNazvu - 1).toString();
    r.nazev = r.celyNazev.left(kDelkaNazvuSnare);
    const qsizetype konecUpresneni = KonecPole(radek, konecNazvu);
    if (konecUpresneni < 0)
        return r;
    r.upresneni =
        radek.mid(konecNazvu, qMin<qsizetype>(konecUpresneni - 1 - konecNazvu, kDelkaPoleSnare)).toString();
    const qsizetype konecVyznamu = KonecPole(radek, konecUpresneni);
    if (konecVyznamu < 0)
        return r;
    r.vyznam = radek.mid(konecUpresneni, konecVyznamu - 1 - konecUpresneni).toString();
    // A ";" would end the field, so the file writes it as ",,". It can be restored only after the
    // field has been cut out.
    r.vyznam.replace(QStringLiteral(",,"), QStringLiteral(";"));
    const qsizetype konecZdroje = KonecPole(radek, konecVyznamu);
    if (konecZdroje < 0)
        return r;
    r.zdroj =
        radek.mid(konecVyznamu, qMin<qsizetype>(konecZdroje - 1 - konecVyznamu, kDelkaPoleSnare)).toString();
    return r;
}

// The views point into `text`, which must outlive them. CR, LF and CR LF each end one line; empty
// lines are kept, but a line end at the very end adds none. "a\r\n\nb" gives "a", "" and "b".
std::vector<QStringView> RadkySnare(QStringView text)
{
    std::vector<QStringView> radky;
    qsizetype zacatek = 0;
    const qsizetype delka = text.size();
    while (zacatek < delka) {
        qsizetype konec = zacatek;
        while (konec < delka && text[konec] != QLatin1Char('\r') && text[konec] != QLatin1Char('\n'))
            ++konec;
        radky.push_back(text.mid(zacatek, konec - zacatek));
        if (konec < delka && text[konec] == QLatin1Char('\r') && konec + 1 < delka &&
            text[konec + 1] == QLatin1Char('\n'))
            ++konec;
        zacatek = konec + 1;
    }
    return radky;
}

void TSnarSeznam::Vycisti()
{
    m_hesla.clear();
    m_nazvy.clear();
}

// Entries and full names share their index, so both lists must always grow together.
void TSnarSeznam::Pridej(const QString& celyNazev, RSnar heslo)
{
    m_hesla.push_back(std::move(heslo));
    m_nazvy.append(celyNazev);
}

// Needs at least one entry; NactiPismeno ensures this by adding its first line as a new one.
void TSnarSeznam::PridejVyznamPoslednimu(const TRadekSnare& radek)
{
    Q_ASSERT(!m_hesla.empty());
    m_hesla.back().PridejVyznam(radek.upresneni, radek.vyznam, radek.zdroj);
}

// Compares each name only with the last one kept, so equal names merge only when they are
// neighbours: A, A, B, A becomes A with the meanings of both, B, A. Meanings keep their order.
void TSnarSeznam::SloucitVysledky()
{
    std::vector<RSnar> hesla;
    QStringList nazvy;
    for (qsizetype k = 0; k < m_nazvy.size(); ++k) {
        if (!nazvy.isEmpty() && nazvy.constLast() == m_nazvy[k]) {
            RSnar& prvni = hesla.back();
            const RSnar& dalsi = m_hesla[std::size_t(k)];
            for (int i = 0; i < dalsi.Pocet; ++i)
                prvni.PridejVyznam(dalsi.Upresneni[i], dalsi.Vyznam[i], dalsi.Zdroj[i]);
            continue;
        }
        // The entry may be moved out because each index is visited once and the old list is
        // replaced below.
        hesla.push_back(std::move(m_hesla[std::size_t(k)]));
        nazvy.append(m_nazvy[k]);
    }
    m_hesla = std::move(hesla);
    m_nazvy = std::move(nazvy);
}

QString TextPoctuSnare(qsizetype pocet)
{
    return QStringLiteral("Nalezeno %1 zážitků.").arg(pocet);
}

QString VelkaPismena1250(QStringView text)
{
    const QHash<char16_t, char16_t>& nadAscii = VelkaNadAscii();
    // Each character maps to exactly one, so the loop fills the whole uninitialised buffer.
    QString velka(text.size(), Qt::Uninitialized);
    QChar* cil = velka.data();
    for (const QChar znak : text) {
        const char16_t u = znak.unicode();
        if (u < 128)
            *cil++ = (u >= 'a' && u <= 'z') ? QChar(u - 32) : znak;
        else
            *cil++ = QChar(nadAscii.value(u, u));
    }
    return velka;
}

QString VelkaAscii(QStringView text)
{
    QString velka = text.toString();
    for (QChar& znak : velka)
        if (znak >= QLatin1Char('a') && znak <= QLatin1Char('z'))
            znak = QChar(znak.unicode() - 32);
    return velka;
}

QString PismenaSnare()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TSnar::TSnar(const QString& slozkaProgramu) : m_pismena(26)
{
    m_slozka = NajdiSlozkuSnare(slozkaProgramu);
    if (m_slozka.isEmpty())
        return;
    const QStringList soubory =
        QDir(m_slozka).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& soubor : soubory) {
        m_jmena.insert(soubor);
        if (!m_soubory.contains(soubor.toLower()))
            m_soubory.insert(soubor.toLower(), soubor);
    }
}

QString TSnar::CestaSouboru(const QString& nazev) const
{
    // The spelling asked for wins over others of the same name.
    const QString naDisku = m_jmena.contains(nazev) ? nazev : m_soubory.value(nazev.toLower());
    return naDisku.isEmpty() ? QString() : QDir(m_slozka).filePath(naDisku);
}

QString TSnar::CestaPismena(QChar pismeno) const
{
    return CestaSouboru(kSlozkaSnar + pismeno.toUpper() + QStringLiteral(".txt"));
}

// Loads the letter on first use, although the method is const. Takes A to Z in either case: A is
// slot 0, Z slot 25.
TSnar::TPismeno& TSnar::Pismeno(QChar pismeno) const
{
    const int index = pismeno.toUpper().unicode() - 'A';
    Q_ASSERT(index >= 0 && index < 26);
    TPismeno& p = m_pismena[std::size_t(index)];
    if (p.nacteno)
        return p;
    const QString cesta = CestaPismena(pismeno);
    if (!cesta.isEmpty()) {
        // Must stay alive until the loop below has copied the fields, since the lines are views
        // into it.
        const QString text = DekodujSoubor(PrectiSoubor(cesta));
        const std::vector<QStringView> radky = RadkySnare(text);
        p.radky.reserve(radky.size());
        for (const QStringView radek : radky)
            p.radky.push_back(RozdelRadekSnare(radek));
        p.existuje = true;
    }
    // Set last, so a letter whose reading threw is tried again on the next request. A letter
    // without a file is marked too and is not looked up again.
    p.nacteno = true;
    return p;
}

// Null means there is no file; an empty file gives an empty list.
const std::vector<TRadekSnare>* TSnar::Radky(QChar pismeno) const
{
    const TPismeno& p = Pismeno(pismeno);
    return p.existuje ? &p.radky : nullptr;
}

// Computed only when asked for, since HledejText and NactiPismeno do without these names. The
// order is that of Radky, and a letter without a file gives an empty list.
const QStringList& TSnar::VelkeNazvy(QChar pismeno) const
{
    TPismeno& p = Pismeno(pismeno);
    if (!p.velkeNazvy) {
        QStringList velke;
        velke.reserve(qsizetype(p.radky.size()));
        for (const TRadekSnare& radek : p.radky)
            velke.append(VelkaPismena1250(radek.nazev));
        p.velkeNazvy = std::move(velke);
    }
    return *p.velkeNazvy;
}

std::optional<TSnarSeznam> NactiPismeno(const QString& slozkaProgramu, QChar pismeno)
{
    const TSnar snar(slozkaProgramu);
    const std::vector<TRadekSnare>* radky = snar.Radky(pismeno);
    if (!radky)
        return std::nullopt;
    TSnarSeznam seznam;
    // The first line always starts an entry, even one with an empty name.
    const QString* predchozi = nullptr;
    // Only neighbouring lines are joined, by their full names. The pointer to the previous name
    // stays valid because the loop does not change the lines.
    for (const TRadekSnare& radek : *radky) {
        if (predchozi && *predchozi == radek.celyNazev)
            seznam.PridejVyznamPoslednimu(radek);
        else
            seznam.PridejRadek(radek);
        predchozi = &radek.celyNazev;
    }
    return seznam;
}

// Fills in as much as the file yields and keeps the defaults for the rest. A missing or unreadable
// file raises no error here.
TVerzeSnare NactiVerziSnare(const QString& slozkaProgramu)
{
    TVerzeSnare verze;
    const QString cesta = TSnar(slozkaProgramu).CestaSouboru(kSouborVerze);
    if (cesta.isEmpty())
        return verze;
    QString text;
    try {
        text = DekodujSoubor(PrectiSoubor(cesta));
    } catch (const VesnorChyba&) {
        return verze;
    }
    const std::vector<QStringView> radky = RadkySnare(text);
    if (radky.empty())
        return verze;
    // The number decides: when the first line is not one, the name and date below it are not taken
    // either.
    const std::optional<int> cislo = PrisneDesitkove(radky[0]);
    if (!cislo)
        return verze;
    verze.SnarVerzeCislo = *cislo;
    if (radky.size() < 2)
        return verze;
    verze.SnarVerzeNazev = radky[1].toString();
    if (radky.size() < 3)
        return verze;
    verze.SnarVerzeDatum = radky[2].toString();
    return verze;
}
