/*
 * Parses INI text into sections of entries, answers lookups on them and turns them back into
 * bytes. The constructor and ZTextu both fill m_text and let Rozeber cut it into views, so reading
 * copies no names or values; an entry written later carries its own string instead. Lookups by
 * name go through NajdiSekci and NajdiPolozku, which scan short lists and use a hash index for
 * long ones. An index stores positions, so whatever removes or renames items must rebuild it
 * before the next lookup. Blank lines, comments and lines before the first section are dropped
 * while parsing, so Uloz does not bring them back.
 */
#include "IniSoubor.h"

#include "Text1250.h"
#include "VesnorChyba.h"
#include "ZapisSouboru.h"

#include "CteniSouboru.h"
#include <QFile>

#include <cerrno>

#include <algorithm>
#include <limits>

namespace {
bool JeMezeraNeboRidici(QChar znak)
{
    // Covers the space, tab and other control codes up to 32; a non-breaking space (160) is not
    // cut and stays part of the name or value.
    return znak.unicode() <= 32;
}
} // namespace

namespace {
QStringView OrizniPohled(QStringView text)
{
    // On text of blanks alone the first loop runs up to konec and the second does nothing, so the
    // result is an empty view. The result points into the caller's characters and lives only as
    // long as they do.
    qsizetype zacatek = 0;
    qsizetype konec = text.size();
    while (zacatek < konec && JeMezeraNeboRidici(text[zacatek]))
        ++zacatek;
    while (konec > zacatek && JeMezeraNeboRidici(text[konec - 1]))
        --konec;
    return text.mid(zacatek, konec - zacatek);
}
} // namespace

QString Orizni(QStringView text)
{
    return OrizniPohled(text).toString();
}

namespace {

// Case-insensitive as the format wants it; folding keeps the length, so unequal lengths differ.
// Names are nearly always ASCII (keys, cipher text), which is compared here without folding.
bool StejnyNazev(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // Everything before i already matched, so only the rest needs Unicode folding.
        if (x >= 128 || y >= 128)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61), but also '[' (0x5B) into '{' (0x7B).
        // The range check keeps such pairs of non-letters different.
        const char16_t mala = x | 0x20;
        if (mala != (y | 0x20) || mala < u'a' || mala > u'z')
            return false;
    }
    return true;
}

// Up to 16 sections, or 32 entries in a section, are scanned; the next one added builds the index.
constexpr size_t kSekciBezRejstriku = 16;
constexpr size_t kKliciBezRejstriku = 32;
constexpr size_t kObvyklyPocetKlicu = 8; // an experience's; room made at once saves regrowing

const QString kFormatData = QStringLiteral("dd.MM.yyyy");
const QString kFormatCasu = QStringLiteral("H:mm:ss");
} // namespace

TIniSoubor::TIniSoubor(QString cesta) : m_cesta(std::move(cesta))
{
    // One buffer per thread: a diary is read file after file.
    thread_local QByteArray bajty;
    // Relies on errno still holding the reason of the failed read, so no other call may come
    // between the read and this test.
    if (!PrectiCelySoubor(m_cesta, bajty)) {
        if (errno == ENOENT)
            return; // a missing file is empty
        throw VesnorChyba(
            QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(m_cesta, PopisChybySystemu(errno)),
            TDruhChyby::Cteni);
    }
    // The views must point into m_text and not into bajty, which the next file read on this thread
    // overwrites.
    m_text = DekodujSoubor(bajty);
    Rozeber();
}

TIniSoubor TIniSoubor::ZTextu(const QString& text)
{
    TIniSoubor ini;
    // Returning the object moves or shares the string's heap buffer without relocating its
    // characters, so the views made by Rozeber stay valid for the caller.
    ini.m_text = text;
    ini.Rozeber();
    return ini;
}

void TIniSoubor::Rozeber()
{
    // Points into m_sekce, which may move when a section is added. It is set again from each
    // ZajistiSekci call, the only place here that adds one, so it never goes stale.
    TSekce* aktualni = nullptr;
    m_sekce.reserve(4);
    const QStringView text(m_text);
    const qsizetype konecTextu = text.size();
    // Lines end at CR LF, a lone CR or a lone LF. The next of each is searched for over whole
    // values at once, not character by character.
    qsizetype cr = text.indexOf(QLatin1Char('\r'));
    qsizetype lf = text.indexOf(QLatin1Char('\n'));
    qsizetype pozice = 0;
    while (pozice < konecTextu) {
        // A position is searched for again only once it lies behind pozice, and -1 is never
        // searched again. Text without any CR is thus scanned for it once, not once per line.
        if (cr >= 0 && cr < pozice)
            cr = text.indexOf(QLatin1Char('\r'), pozice);
        if (lf >= 0 && lf < pozice)
            lf = text.indexOf(QLatin1Char('\n'), pozice);
        const qsizetype konec = std::min(cr < 0 ? konecTextu : cr, lf < 0 ? konecTextu : lf);
        const QStringView surovy = text.sliced(pozice, konec - pozice);
        // Steps over CR LF as one line end: in "a\r\nb" cr is 1 and lf is 2, so the next line
        // starts at 3. With no line end left, pozice becomes konecTextu + 1 and the loop stops.
        pozice = konec + (konec == cr && lf == cr + 1 ? 2 : 1);
        const QStringView radek = OrizniPohled(surovy);
        if (radek.isEmpty() || radek.startsWith(QLatin1Char(';')))
            continue;
        // Tested before the search for "=", so "[a=b]" is a section. The name inside the brackets
        // is not trimmed: "[ A ]" is named " A " with its spaces.
        if (radek.size() >= 2 && radek.startsWith(QLatin1Char('[')) && radek.endsWith(QLatin1Char(']'))) {
            // A repeated section header continues the section, so no entry is lost.
            aktualni = &ZajistiSekci(radek.mid(1, radek.size() - 2));
            continue;
        }
        if (!aktualni)
            continue; // lines before the first section carry no meaning
        // Only the first "=" divides the line, so a value may contain more of them: "a = b=c"
        // gives the key "a" and the value "b=c".
        const qsizetype rovnitko = radek.indexOf(QLatin1Char('='));
        if (rovnitko < 0)
            aktualni->Pridej({radek, {}, false, {}});
        else
            aktualni->Pridej(
                {OrizniPohled(radek.left(rovnitko)), OrizniPohled(radek.mid(rovnitko + 1)), true, {}});
    }
}

QByteArray TIniSoubor::DoBajtu() const
{
    const QLatin1StringView konec("\r\n");
    // Size estimate that saves regrowing: a section adds two brackets, its CR LF and the blank
    // line's CR LF (6), an entry adds "=" and CR LF (3). An entry without "=" is counted one too
    // long, which does no harm.
    qsizetype delka = 0;
    for (const TSekce& sekce : m_sekce) {
        delka += sekce.nazev.size() + 6;
        for (const TPolozka& polozka : sekce.polozky)
            delka += polozka.klic.size() + polozka.hodnota.size() + 3;
    }
    QString text;
    text.reserve(delka);
    for (const TSekce& sekce : m_sekce) {
        text += QLatin1Char('[');
        text += sekce.nazev;
        text += QLatin1Char(']');
        text += konec;
        for (const TPolozka& polozka : sekce.polozky) {
            text += polozka.klic;
            if (polozka.maRovnitko) {
                text += QLatin1Char('=');
                text += polozka.hodnota;
            }
            text += konec;
        }
        text += konec;
    }
    return KodujText1250(text);
}

void TIniSoubor::Uloz() const
{
    // The bytes are complete before the write starts, so a character that cannot be encoded throws
    // while the file is still untouched.
    ZapisSouboru(m_cesta, DoBajtu());
}

const TIniSoubor::TSekce* TIniSoubor::NajdiSekci(QStringView sekce) const
{
    // An empty index means "not kept", not "no sections". Once it has any name it must hold them
    // all, because a miss there is final and no scan follows.
    if (m_rejstrik.isEmpty()) {
        for (const TSekce& s : m_sekce)
            if (StejnyNazev(s.nazev, sekce))
                return &s;
        return nullptr;
    }
    const auto nalezena = m_rejstrik.constFind(sekce.toString().toCaseFolded());
    return nalezena == m_rejstrik.cend() ? nullptr : &m_sekce[size_t(*nalezena)];
}

void TIniSoubor::ObnovRejstrik()
{
    m_rejstrik.clear();
    // After deletions bring the count back to the limit, the cleared index stays empty and lookups
    // scan again.
    if (m_sekce.size() <= kSekciBezRejstriku)
        return;
    // Backwards, so that of two equal names the first wins.
    for (size_t n = m_sekce.size(); n-- > 0;)
        m_rejstrik.insert(m_sekce[n].nazev.toString().toCaseFolded(), qsizetype(n));
}

TIniSoubor::TSekce* TIniSoubor::NajdiSekci(QStringView sekce)
{
    // The cast is sound because this overload runs only on a non-const object.
    return const_cast<TSekce*>(std::as_const(*this).NajdiSekci(sekce));
}

// `vlastni` holds the name when it does not point into the text read.
TIniSoubor::TSekce& TIniSoubor::ZajistiSekci(QStringView sekce, const QString& vlastni)
{
    if (TSekce* nalezena = NajdiSekci(sekce))
        return *nalezena;
    // May move all sections in memory, which ends earlier references and pointers to them;
    // positions stay correct.
    m_sekce.push_back({sekce, {}, vlastni, {}});
    m_sekce.back().polozky.reserve(kObvyklyPocetKlicu);
    // The view is turned to the copy kept in the section, so it does not depend on the caller's
    // string. A null `vlastni` marks a name lying in m_text, which needs no copy.
    if (!vlastni.isNull())
        m_sekce.back().nazev = m_sekce.back().vlastni;
    // A live index only gains the new name; the 17th section is the one that builds it from
    // scratch.
    if (!m_rejstrik.isEmpty())
        m_rejstrik.insert(sekce.toString().toCaseFolded(), qsizetype(m_sekce.size() - 1));
    else if (m_sekce.size() > kSekciBezRejstriku)
        ObnovRejstrik();
    return m_sekce.back();
}

void TIniSoubor::TSekce::Pridej(TPolozka polozka)
{
    polozky.push_back(std::move(polozka));
    if (!rejstrik.isEmpty()) {
        // The first entry of a key stays the one found.
        if (polozky.back().maRovnitko) {
            // Lines without "=" are left out of the index, just as the scan in NajdiPolozku passes
            // over them.
            const QString klic = polozky.back().klic.toString().toCaseFolded();
            if (!rejstrik.contains(klic))
                rejstrik.insert(klic, qsizetype(polozky.size() - 1));
        }
    } else if (polozky.size() > kKliciBezRejstriku) {
        ObnovRejstrik();
    }
}

void TIniSoubor::TSekce::ObnovRejstrik()
{
    rejstrik.clear();
    if (polozky.size() <= kKliciBezRejstriku)
        return;
    // Backwards, so that of two equal keys the first wins.
    for (size_t n = polozky.size(); n-- > 0;)
        if (polozky[n].maRovnitko)
            rejstrik.insert(polozky[n].klic.toString().toCaseFolded(), qsizetype(n));
}

const TIniSoubor::TPolozka* TIniSoubor::NajdiPolozku(const TSekce& sekce, QStringView klic)
{
    if (!sekce.rejstrik.isEmpty()) {
        const auto nalezena = sekce.rejstrik.constFind(klic.toString().toCaseFolded());
        // Entries are reached by position, so removing one without ObnovRejstrik would make this
        // return a neighbour or read past the end.
        return nalezena == sekce.rejstrik.cend() ? nullptr : &sekce.polozky[size_t(*nalezena)];
    }
    for (const TPolozka& p : sekce.polozky)
        if (p.maRovnitko && StejnyNazev(p.klic, klic))
            return &p;
    return nullptr;
}

const TIniSoubor::TPolozka* TIniSoubor::NajdiPolozku(QStringView sekce, QStringView klic) const
{
    const TSekce* s = NajdiSekci(sekce);
    return s ? NajdiPolozku(*s, klic) : nullptr;
}

qsizetype TIniSoubor::IndexSekce(QStringView sekce) const
{
    const TSekce* nalezena = NajdiSekci(sekce);
    // The found section lies inside the vector's storage, so the pointer difference is its
    // position.
    return nalezena ? nalezena - m_sekce.data() : -1;
}

QStringView TIniSoubor::Hodnota(qsizetype sekce, QStringView klic) const
{
    // Accepts the -1 of IndexSekce, so a caller can pass that result on unchecked.
    if (sekce < 0)
        return {};
    const TPolozka* p = NajdiPolozku(m_sekce[size_t(sekce)], klic);
    return p ? p->hodnota : QStringView();
}

QString TIniSoubor::CtiText(const QString& sekce, const QString& klic, const QString& vychozi) const
{
    const TPolozka* p = NajdiPolozku(sekce, klic);
    // A key that is present with nothing after "=" gives an empty text; the default stands in only
    // for a missing key.
    return p ? p->hodnota.toString() : vychozi;
}

int TIniSoubor::CtiCislo(const QString& sekce, const QString& klic, int vychozi) const
{
    const TPolozka* p = NajdiPolozku(sekce, klic);
    // The default also replaces a value that is no number or does not fit, such as "12x" or an
    // empty one.
    return p ? TextNaCislo(p->hodnota).value_or(vychozi) : vychozi;
}

bool TIniSoubor::CtiLogickou(const QString& sekce, const QString& klic, bool vychozi) const
{
    // Any number but zero counts as true, "-1" included. A word such as "true" is no number and
    // gives the default.
    return CtiCislo(sekce, klic, vychozi ? 1 : 0) != 0;
}

QDateTime TIniSoubor::CtiDatumCas(const QString& sekce, const QString& klic, const QDateTime& vychozi) const
{
    const TPolozka* p = NajdiPolozku(sekce, klic);
    if (!p)
        return vychozi;
    const QDateTime hodnota = TextNaDatumCas(p->hodnota.toString());
    return hodnota.isValid() ? hodnota : vychozi;
}

void TIniSoubor::ZapisText(const QString& sekce, const QString& klic, const QString& hodnota)
{
    // A missing section is created by the write, at the end of the file.
    ZapisText(PridejSekci(sekce), klic, hodnota);
}

void TIniSoubor::ZapisText(qsizetype sekce, const QString& klic, const QString& hodnota)
{
    // The position must be that of an existing section; unlike Hodnota, this does not accept -1.
    TSekce& s = m_sekce[size_t(sekce)];
    // One string holds key and value together and both views are cut from it: "Barva" and "7"
    // become "Barva7", split after 5 characters. Moving the entry moves the string but not its
    // characters, so the views hold.
    TPolozka nova{{}, {}, true, klic + hodnota};
    nova.klic = QStringView(nova.vlastni).first(klic.size());
    nova.hodnota = QStringView(nova.vlastni).sliced(klic.size());
    // Only the first entry of a repeated key is replaced, the one that lookups find. The key takes
    // on the letter case given here, which leaves the case-folded index correct.
    if (const TPolozka* stara = NajdiPolozku(s, klic)) {
        // The same position, so a changed key keeps its place in the file and in the index.
        s.polozky[size_t(stara - s.polozky.data())] = std::move(nova);
        return;
    }
    s.Pridej(std::move(nova));
}

void TIniSoubor::ZapisCislo(const QString& sekce, const QString& klic, int hodnota)
{
    ZapisText(sekce, klic, QString::number(hodnota));
}

void TIniSoubor::ZapisLogickou(const QString& sekce, const QString& klic, bool hodnota)
{
    ZapisText(sekce, klic, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniSoubor::ZapisDatumCas(const QString& sekce, const QString& klic, const QDateTime& hodnota)
{
    ZapisText(sekce, klic, DatumCasNaText(hodnota));
}

bool TIniSoubor::ExistujeSekce(const QString& sekce) const
{
    return NajdiSekci(sekce) != nullptr;
}

bool TIniSoubor::ExistujeKlic(const QString& sekce, const QString& klic) const
{
    // A line holding the name without "=" does not count as the key.
    return NajdiPolozku(sekce, klic) != nullptr;
}

QStringList TIniSoubor::SeznamSekci() const
{
    QStringList nazvy;
    nazvy.reserve(qsizetype(m_sekce.size()));
    for (const TSekce& s : m_sekce)
        nazvy.append(s.nazev.toString());
    return nazvy;
}

QStringList TIniSoubor::SeznamKlicu(const QString& sekce) const
{
    QStringList klice;
    const qsizetype pozice = IndexSekce(sekce);
    if (pozice >= 0)
        for (const QStringView klic : KliceSekce(pozice))
            klice.append(klic.toString());
    return klice;
}

qsizetype TIniSoubor::PridejSekci(const QString& sekce)
{
    // Returned as a position because a reference would not survive the next section added.
    return &ZajistiSekci(sekce, sekce) - m_sekce.data();
}

QList<QStringView> TIniSoubor::KliceSekce(qsizetype sekce) const
{
    QList<QStringView> klice;
    // A repeated key is listed each time it occurs, though a lookup by name gives only its first
    // value.
    for (const TPolozka& p : m_sekce[size_t(sekce)].polozky)
        if (p.maRovnitko)
            klice.append(p.klic);
    return klice;
}

void TIniSoubor::SmazSekci(const QString& sekce)
{
    // Removes all sections of that name, since PrejmenujSekci can leave two; otherwise the second
    // would come to light in place of the first. Later sections shift down, so the index is
    // rebuilt and positions held by callers no longer apply.
    if (std::erase_if(m_sekce, [&](const TSekce& s) { return StejnyNazev(s.nazev, sekce); }) > 0)
        ObnovRejstrik();
}

void TIniSoubor::SmazKlic(const QString& sekce, const QString& klic)
{
    if (TSekce* s = NajdiSekci(sekce))
        if (std::erase_if(s->polozky,
                          [&](const TPolozka& p) { return p.maRovnitko && StejnyNazev(p.klic, klic); }) > 0)
            s->ObnovRejstrik();
}

bool TIniSoubor::PrejmenujSekci(const QString& stary, const QString& novy)
{
    for (TSekce& s : m_sekce) {
        // The exact comparison makes a change of letter case alone possible. A section already
        // named `novy` is not merged; lookups then find whichever stands first.
        if (s.nazev == stary) {
            // Replacing this string may free the characters that nazev points to, so nazev must be
            // set right after it, before anything reads the name.
            s.vlastni = novy;
            s.nazev = s.vlastni;
            ObnovRejstrik();
            return true;
        }
    }
    return false;
}

QString TIniSoubor::DatumCasNaText(const QDateTime& hodnota)
{
    const QLocale c = QLocale::c();
    // Midnight is left out, and TextNaDatumCas reads a lone date back as midnight. The 5th of
    // March 2024 at 9:05 becomes "05.03.2024 9:05:00", at 0:00 just "05.03.2024".
    if (hodnota.time() == QTime(0, 0))
        return c.toString(hodnota.date(), kFormatData);
    return c.toString(hodnota.date(), kFormatData) + QLatin1Char(' ') +
           c.toString(hodnota.time(), kFormatCasu);
}

QDateTime TIniSoubor::TextNaDatumCas(const QString& text)
{
    // Also the forms other Czech systems write: without leading zeros, with spaces after the dots.
    QString bezMezer = text;
    // Joins the date into one part before the split at spaces: "5. 3. 2024 8:05" becomes "5.3.2024
    // 8:05", two parts instead of four.
    bezMezer.replace(QStringLiteral(". "), QStringLiteral("."));
    const QStringList casti = bezMezer.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (casti.isEmpty() || casti.size() > 2)
        return {};
    const QDate datum = QDate::fromString(casti[0], QStringLiteral("d.M.yyyy"));
    if (!datum.isValid())
        return {};
    QTime cas(0, 0);
    if (casti.size() == 2) {
        // Seconds are optional, so the longer form is tried first. A time part matching neither
        // makes the whole value invalid instead of falling back to midnight.
        cas = QTime::fromString(casti[1], QStringLiteral("H:mm:ss"));
        if (!cas.isValid())
            cas = QTime::fromString(casti[1], QStringLiteral("H:mm"));
        if (!cas.isValid())
            return {};
    }
    return QDateTime(datum, cas);
}

std::optional<int> TIniSoubor::TextNaCislo(QStringView text)
{
    QStringView cislo = text;
    bool zaporne = false;
    // The sign comes before the base prefix, so "-$10" is -16. Only one is taken off; a second, as
    // in "--5", fails the digit check below.
    if (cislo.startsWith(QLatin1Char('-')) || cislo.startsWith(QLatin1Char('+'))) {
        zaporne = cislo.startsWith(QLatin1Char('-'));
        cislo = cislo.mid(1);
    }
    int zaklad = 10;
    if (cislo.startsWith(QLatin1Char('$'))) {
        zaklad = 16;
        cislo = cislo.mid(1);
    } else if (cislo.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        zaklad = 16;
        cislo = cislo.mid(2);
    }
    // ASCII digits only; the C character classes are undefined above 255 and depend on the locale.
    const auto jeCislice = [&](QChar z) {
        const char16_t c = z.unicode();
        const bool desitkova = c >= u'0' && c <= u'9';
        if (zaklad == 10)
            return desitkova;
        return desitkova || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    // Checked before converting because toLongLong by itself would also accept blanks and another
    // sign. Surrounding spaces are thus refused here; values from the file arrive trimmed.
    if (cislo.isEmpty() || !std::all_of(cislo.begin(), cislo.end(), jeCislice))
        return std::nullopt;
    bool ok = false;
    const qint64 hodnota = cislo.toLongLong(&ok, zaklad);
    // Digits too many even for 64 bits end here; the narrower limits are tested below.
    if (!ok)
        return std::nullopt;
    if (zaklad == 16) {
        // Hexadecimal values fill all 32 bits, so $FFFFFFFF is -1.
        if (hodnota > 0xFFFFFFFFLL)
            return std::nullopt;
        const auto bity = qint32(quint32(hodnota));
        // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart.
        // "-$FFFFFFFF" becomes -(-1), which is 1.
        return zaporne ? int(-qint64(bity)) : int(bity);
    }
    // The sign is applied before the range test, so "-2147483648" is accepted while "2147483648"
    // is not. The digits alone are never negative, so the negation cannot overflow.
    const qint64 seZnamenkem = zaporne ? -hodnota : hodnota;
    if (seZnamenkem < std::numeric_limits<qint32>::min() || seZnamenkem > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return int(seZnamenkem);
}
