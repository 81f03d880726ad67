#include "import/PrevodImportu.h"

#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"
#include "writing/PorovnaniTextu.h"

#include <QSet>

#include <algorithm>
#include <bitset>
#include <map>

namespace {

// Every BMP character that Windows-1250 holds.
const std::bitset<0x10000>& Znaky1250()
{
    static const std::bitset<0x10000> znaky = [] {
        std::bitset<0x10000> mnozina;
        for (const char16_t znak : ZnakyText1250())
            mnozina.set(znak);
        return mnozina;
    }();
    return znaky;
}

// Finds the characters that Windows-1250 cannot hold: adds each to `nalezene` once, and with
// `nahradit` gives the text with each of them as "?".
QString ProjdiZnaky(const QString& text, bool nahradit, QString& nalezene)
{
    QString vysledek;
    if (nahradit)
        vysledek.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar znak = text[i];
        qsizetype delka = 1;
        bool platny = !znak.isSurrogate() && Znaky1250().test(znak.unicode());
        if (znak.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            delka = 2;
        if (!platny) {
            const QString cely = text.mid(i, delka);
            if (!nalezene.contains(cely))
                nalezene += cely;
            if (nahradit)
                vysledek += QLatin1Char('?');
        } else if (nahradit) {
            vysledek += znak;
        }
        i += delka - 1;
    }
    return nahradit ? vysledek : text;
}

QString Nfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QString Zkrat(const QString& text, qsizetype nejvic)
{
    if (text.size() <= nejvic)
        return text;
    QString kus = text.left(nejvic - 1);
    // At a word when one ends in the second half; a high surrogate is never left alone.
    const qsizetype mezera = kus.lastIndexOf(QLatin1Char(' '));
    if (mezera > nejvic / 2)
        kus.truncate(mezera);
    if (!kus.isEmpty() && kus.back().isHighSurrogate())
        kus.chop(1);
    return kus.trimmed() + QStringLiteral("…");
}

// The content in parts that each fit one stored value: whole lines while they fit, a line longer
// than that in pieces of its own. Quoting can at most double a text, so half the room is safe.
std::vector<QStringList> RozdelObsah(const QStringList& radky)
{
    constexpr qsizetype kMisto = kPc1MaxOtevrenyText;
    constexpr qsizetype kKusRadku = kMisto / 2 - 16;
    std::vector<QStringList> casti(1);
    qsizetype delka = 0;
    for (const QString& radek : radky) {
        QStringList kusy;
        if (radek.size() > kKusRadku) {
            for (qsizetype od = 0; od < radek.size(); od += kKusRadku)
                kusy.append(radek.mid(od, kKusRadku));
        } else {
            kusy.append(radek);
        }
        for (const QString& kus : kusy) {
            // The stored list is its items' stored forms joined by commas.
            const qsizetype pridano = SpojSeznam({kus}).size() + 1;
            if (!casti.back().isEmpty() && delka + pridano > kMisto) {
                casti.emplace_back();
                delka = 0;
            }
            casti.back().append(kus);
            delka += pridano;
        }
    }
    return casti;
}

// By the editor's rule for names of a day, so the editor never finds two of the same name.
bool JeVeDni(const std::vector<TZaznam>& zaznamy, const QString& nazev)
{
    const TPravidloPorovnani pravidlo;
    return std::any_of(zaznamy.begin(), zaznamy.end(),
                       [&](const TZaznam& zaznam) { return pravidlo.Stejne(zaznam.nazev, nazev); });
}

// `zaklad`, or with " (2)", " (3)", … the first name the day does not have yet.
QString JedinecnyNazev(const std::vector<TZaznam>& zaznamy, const QString& zaklad)
{
    if (!JeVeDni(zaznamy, zaklad))
        return zaklad;
    for (int n = 2;; ++n) {
        const QString pripona = QStringLiteral(" (%1)").arg(n);
        const QString nazev = Zkrat(zaklad, kNejdelsiNazevImportu - pripona.size()) + pripona;
        if (!JeVeDni(zaznamy, nazev))
            return nazev;
    }
}

QStringList Radky(const QString& text)
{
    QStringList radky = text.split(QLatin1Char('\n'));
    const auto prazdny = [](const QString& radek) { return radek.trimmed().isEmpty(); };
    while (!radky.isEmpty() && prazdny(radky.front()))
        radky.removeFirst();
    while (!radky.isEmpty() && prazdny(radky.back()))
        radky.removeLast();
    return radky;
}

} // namespace

qsizetype TPlanImportu::Zazitku() const
{
    qsizetype pocet = 0;
    for (const TDenImportu& den : dny)
        pocet += qsizetype(den.zaznamy.size());
    return pocet;
}

TPlanImportu PripravImport(const TCtenyDenik& cteny, bool nahraditOtaznikem)
{
    TPlanImportu plan;
    plan.vynechano = cteny.vynechano;
    std::vector<const TCiziZapis*> zapisy;
    for (const TCiziZapis& zapis : cteny.zapisy)
        zapisy.push_back(&zapis);
    std::stable_sort(zapisy.begin(), zapisy.end(),
                     [](const TCiziZapis* a, const TCiziZapis* b) { return a->den < b->den; });

    std::map<QDate, TDenImportu> dny;
    for (const TCiziZapis* zapis : zapisy) {
        const TDatumDne datum = RozeberDatum(zapis->den);
        QString neplatne;
        QStringList radky = Radky(Nfc(zapis->text));
        for (QString& radek : radky)
            radek = ProjdiZnaky(radek, nahraditOtaznikem, neplatne);

        QStringList stitky;
        for (const QString& puvodni : zapis->stitky) {
            const QString stitek = ProjdiZnaky(Nfc(puvodni).simplified(), nahraditOtaznikem, neplatne);
            if (!stitek.isEmpty() && !stitky.contains(stitek, Qt::CaseInsensitive))
                stitky.append(stitek);
        }
        if (radky.isEmpty() && stitky.isEmpty()) {
            plan.vynechano.append(QStringLiteral("Den %1: prázdný zápis.").arg(datum.kmen));
            continue;
        }

        QString zdrojNazvu = zapis->nazev.trimmed();
        if (zdrojNazvu.isEmpty())
            for (const QString& radek : std::as_const(radky))
                if (!radek.trimmed().isEmpty()) {
                    zdrojNazvu = radek;
                    break;
                }
        // A title of its own may hold characters that the lines do not.
        QString nazev = Zkrat(ProjdiZnaky(Nfc(zdrojNazvu).simplified(), nahraditOtaznikem, neplatne),
                              kNejdelsiNazevImportu);
        // The day's header section has this name, in any letter case.
        if (nazev.isEmpty() || nazev.compare(QLatin1String("DEN"), Qt::CaseInsensitive) == 0)
            nazev = QStringLiteral("Zápis ") + datum.zobrazeni;

        TDenImportu& den = dny[zapis->den];
        den.datum = datum;
        const std::vector<QStringList> casti = RozdelObsah(radky);
        QString prvniNazev;
        for (size_t n = 0; n < casti.size(); ++n) {
            TZaznam zaznam;
            const QString cast = n == 0 ? QString() : QStringLiteral(" (%1. část)").arg(n + 1);
            zaznam.nazev =
                JedinecnyNazev(den.zaznamy, Zkrat(nazev, kNejdelsiNazevImportu - cast.size()) + cast);
            zaznam.obsah = casti[n];
            if (n == 0) {
                zaznam.klicove = stitky;
                prvniNazev = zaznam.nazev;
            }
            den.zaznamy.push_back(std::move(zaznam));
        }
        if (!neplatne.isEmpty() && !nahraditOtaznikem)
            plan.neplatne.push_back({datum.kmen, prvniNazev, neplatne});
    }
    for (auto& [den, denImportu] : dny)
        plan.dny.push_back(std::move(denImportu));
    return plan;
}

QStringList PopisNeplatnych(const std::vector<TNeplatnyZnak>& neplatne)
{
    QStringList radky;
    for (const TNeplatnyZnak& polozka : neplatne) {
        QStringList znaky;
        for (qsizetype i = 0; i < polozka.znaky.size(); ++i) {
            const char32_t kod = polozka.znaky[i].isHighSurrogate() && i + 1 < polozka.znaky.size()
                                     ? QChar::surrogateToUcs4(polozka.znaky[i], polozka.znaky[i + 1])
                                     : polozka.znaky[i].unicode();
            const qsizetype delka = kod > 0xFFFF ? 2 : 1;
            znaky.append(
                QStringLiteral("„%1“ (U+%2)")
                    .arg(polozka.znaky.mid(i, delka),
                         QString::number(quint32(kod), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
            i += delka - 1;
        }
        radky.append(QStringLiteral("Den %1, zážitek „%2“: %3")
                         .arg(polozka.den, NazevVeZprave(polozka.zazitek), znaky.join(QStringLiteral(", "))));
    }
    return radky;
}

QString PocetSlovy(qsizetype pocet, const QString& jeden, const QString& dva, const QString& pet)
{
    const QString& tvar = pocet == 1 ? jeden : (pocet >= 2 && pocet <= 4 ? dva : pet);
    return QString::number(pocet) + QLatin1Char(' ') + tvar;
}

QString NahrazeneDny(qsizetype dnu, qsizetype obrazku)
{
    QString text = PocetSlovy(dnu, QStringLiteral("den"), QStringLiteral("dny"), QStringLiteral("dnů"));
    if (obrazku > 0)
        text += QStringLiteral(" i s ") + PocetSlovy(obrazku, QStringLiteral("obrázkem"),
                                                     QStringLiteral("obrázky"), QStringLiteral("obrázky"));
    return text;
}
