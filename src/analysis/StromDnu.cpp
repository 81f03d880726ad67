/*
 * Keeps the days of a diary as years holding months holding days, each list in ascending order,
 * and converts nodes to and from their Czech texts. Adding and removing a day find their place by
 * binary search and report which nodes appeared or vanished, so a displayed tree can follow
 * without being rebuilt. Uzly flattens the structure to the top-down order of a fully expanded
 * tree, and the search for a node and the steps to the next or previous day work on that list.
 */
#include "StromDnu.h"

#include "storage/DenniSoubor.h"

#include <algorithm>

namespace {
const char* const kMesice[] = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                               "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};

// Where `hodnota` belongs in the ascending `seznam`, and whether it is there already.
template <typename Seznam, typename Klic>
std::pair<typename Seznam::iterator, bool> Misto(Seznam& seznam, int hodnota, Klic klic)
{
    // The binary search is right only while the list is ascending. In 3, 5, 9 the value 5 is found
    // at its own place, while 7 yields the position of 9, which is where it has to be inserted.
    auto it = std::lower_bound(seznam.begin(), seznam.end(), hodnota,
                               [&](const auto& prvek, int h) { return klic(prvek) < h; });
    return {it, it != seznam.end() && klic(*it) == hodnota};
}
} // namespace

QString NazevMesice(int mesic)
{
    return mesic >= 1 && mesic <= 12 ? QString::fromUtf8(kMesice[mesic - 1]) : QString();
}

int CisloMesice(const QString& nazev)
{
    // The name must match exactly, including case and accents; anything else, an empty text too,
    // gives 0.
    for (int mesic = 1; mesic <= 12; ++mesic)
        if (nazev == NazevMesice(mesic))
            return mesic;
    return 0;
}

QString TUzelDnu::Text() const
{
    switch (Uroven()) {
    case 0:
        return QStringLiteral("%1").arg(rok, 4, 10, QLatin1Char('0'));
    case 1:
        return NazevMesice(mesic);
    default:
        return QStringLiteral("%1.").arg(den, 2, 10, QLatin1Char('0'));
    }
}

QString TextDne(const TUzelDnu& den)
{
    // Gives for example "05.březen 2024", with no space after the dot; DatumZTextuDne relies on
    // this form.
    return den.Text() + NazevMesice(den.mesic) + QLatin1Char(' ') + TUzelDnu{den.rok, 0, 0}.Text();
}

QDate DatumZTextuDne(const QString& text)
{
    const qsizetype tecka = text.indexOf(QLatin1Char('.'));
    const qsizetype mezera = text.indexOf(QLatin1Char(' '), tecka + 1);
    if (tecka < 0 || mezera < 0)
        return {};
    bool denOk = false;
    bool rokOk = false;
    const int den = text.left(tecka).toInt(&denOk);
    // In "05.březen 2024" the dot is at 2 and the space at 9, so the month is the 6 characters
    // from 3.
    const int mesic = CisloMesice(text.mid(tecka + 1, mezera - tecka - 1));
    const int rok = text.mid(mezera + 1).toInt(&rokOk);
    if (!denOk || !rokOk || mesic == 0)
        return {};
    // A day the month does not have, such as 31 in "únor", still gets here and yields an invalid
    // QDate.
    return QDate(rok, mesic, den);
}

std::vector<TUzelDnu> TStromDnu::PridejDenDoSeznamu(const TDatumDne& datum)
{
    std::vector<TUzelDnu> nove;
    auto [rok, rokExistuje] = Misto(m_roky, datum.rok, [](const TRok& r) { return r.rok; });
    if (!rokExistuje) {
        // Inserting can move the vector's storage, so the iterator is replaced by the one insert
        // returns before its months are used.
        rok = m_roky.insert(rok, TRok{datum.rok, {}});
        nove.push_back(TUzelDnu{datum.rok, 0, 0});
    }
    auto [mesic, mesicExistuje] = Misto(rok->mesice, datum.mesic, [](const TMesic& m) { return m.mesic; });
    if (!mesicExistuje) {
        mesic = rok->mesice.insert(mesic, TMesic{datum.mesic, {}});
        nove.push_back(TUzelDnu{datum.rok, datum.mesic, 0});
    }
    auto [den, denExistuje] = Misto(mesic->dny, datum.den, [](int d) { return d; });
    if (!denExistuje) {
        mesic->dny.insert(den, datum.den);
        nove.push_back(TUzelDnu{datum.rok, datum.mesic, datum.den});
    }
    // Parents come before children: the first day of a new year returns year, month and day, a day
    // already present returns nothing.
    return nove;
}

std::optional<TUzelDnu> TStromDnu::OdeberDenZeSeznamu(const TDatumDne& datum)
{
    auto [rok, rokExistuje] = Misto(m_roky, datum.rok, [](const TRok& r) { return r.rok; });
    if (!rokExistuje)
        return std::nullopt;
    auto [mesic, mesicExistuje] = Misto(rok->mesice, datum.mesic, [](const TMesic& m) { return m.mesic; });
    if (!mesicExistuje)
        return std::nullopt;
    auto [den, denExistuje] = Misto(mesic->dny, datum.den, [](int d) { return d; });
    if (!denExistuje)
        return std::nullopt;
    // Only the topmost node that vanishes is removed and returned, and its children go with it.
    // Removing the only day of March returns March if the year has other months, otherwise the
    // year. No empty month or year is left behind, which Dalsi and Predchozi count on.
    if (mesic->dny.size() > 1) {
        mesic->dny.erase(den);
        return TUzelDnu{datum.rok, datum.mesic, datum.den};
    }
    if (rok->mesice.size() > 1) {
        rok->mesice.erase(mesic);
        return TUzelDnu{datum.rok, datum.mesic, 0};
    }
    m_roky.erase(rok);
    return TUzelDnu{datum.rok, 0, 0};
}

void TStromDnu::SeradSeznamDnu()
{
    std::sort(m_roky.begin(), m_roky.end(), [](const TRok& a, const TRok& b) { return a.rok < b.rok; });
    for (TRok& rok : m_roky) {
        std::sort(rok.mesice.begin(), rok.mesice.end(),
                  [](const TMesic& a, const TMesic& b) { return a.mesic < b.mesic; });
        for (TMesic& mesic : rok.mesice)
            std::sort(mesic.dny.begin(), mesic.dny.end());
    }
}

std::vector<TUzelDnu> TStromDnu::Uzly() const
{
    std::vector<TUzelDnu> uzly;
    for (const TRok& rok : m_roky) {
        uzly.push_back(TUzelDnu{rok.rok, 0, 0});
        for (const TMesic& mesic : rok.mesice) {
            uzly.push_back(TUzelDnu{rok.rok, mesic.mesic, 0});
            for (int den : mesic.dny)
                uzly.push_back(TUzelDnu{rok.rok, mesic.mesic, den});
        }
    }
    return uzly;
}

bool TStromDnu::Obsahuje(const TUzelDnu& uzel) const
{
    const std::vector<TUzelDnu> uzly = Uzly();
    return std::find(uzly.begin(), uzly.end(), uzel) != uzly.end();
}

namespace {
// Index of the selected node; with nothing selected the first node is taken, as the tree
// selects it when it gets the focus.
size_t IndexVybraneho(const std::vector<TUzelDnu>& uzly, const std::optional<TUzelDnu>& vybrany)
{
    // A selected node that is no longer in the list is treated like no selection.
    if (!vybrany)
        return 0;
    const auto it = std::find(uzly.begin(), uzly.end(), *vybrany);
    return it == uzly.end() ? 0 : size_t(it - uzly.begin());
}
} // namespace

std::optional<TUzelDnu> TStromDnu::Dalsi(const std::optional<TUzelDnu>& vybrany) const
{
    const std::vector<TUzelDnu> uzly = Uzly();
    // One day already makes three nodes, its year, month and itself, so a shorter list has no day
    // to go to.
    if (uzly.size() < 3)
        return std::nullopt;
    size_t i = IndexVybraneho(uzly, vybrany);
    // A year and a month are followed by their first child, so at most two steps more reach a day.
    for (int krok = 0; krok < 3 && i + 1 < uzly.size(); ++krok) {
        ++i;
        if (uzly[i].JeDen())
            break;
    }
    // On the last day the loop makes no step, so that same day is returned.
    return uzly[i];
}

std::optional<TUzelDnu> TStromDnu::Predchozi(const std::optional<TUzelDnu>& vybrany) const
{
    const std::vector<TUzelDnu> uzly = Uzly();
    if (uzly.size() < 3)
        return std::nullopt;
    size_t i = IndexVybraneho(uzly, vybrany);
    // Index 2 is the first day, behind its year and month; from there or above, the answer stays
    // on it.
    if (i <= 2)
        return uzly[2];
    // Three steps are the longest way back: from the first day of a year over its month and the
    // year itself to the last day of the year before.
    for (int krok = 0; krok < 3 && i > 0; ++krok) {
        --i;
        if (uzly[i].JeDen())
            break;
    }
    return uzly[i];
}
