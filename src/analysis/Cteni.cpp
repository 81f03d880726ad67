#include "Cteni.h"

#include "VypisDen.h"

#include "storage/DenniSoubor.h"

const QString kTextNeniCoUpravovat = QStringLiteral("Není co upravovat!");

namespace {
// Selecting the node that is selected already changes nothing.
TKrokCteni KrokNaUzel(const std::optional<TUzelDnu>& cil, const std::optional<TUzelDnu>& vybrany)
{
    if (!cil || cil == vybrany)
        return {};
    return {TKrokCteni::VyberUzel, *cil};
}
} // namespace

TStavCteni::TStavCteni()
    : m_polozky{QStringLiteral("Všechny zážitky dne"), QStringLiteral("Po jednom zážitku dne")}
{
}

std::optional<TVykresleniCteni> TStavCteni::VyberUzel(const std::optional<TUzelDnu>& uzel,
                                                      const TRelace& relace)
{
    m_cteniDen.clear();
    if (!uzel || !uzel->JeDen() || !uzel->Datum().isValid())
        return std::nullopt;
    m_cteniDenText = TextDne(*uzel);
    m_cteniDen = RozeberDatum(uzel->Datum()).kmen;

    const QStringList nazvy = ZazitkyDne(relace, m_cteniDen);
    m_polozky = QStringList{QStringLiteral("Zobraz všechny zážitky (%1)").arg(nazvy.size())} + nazvy;
    // A day without experiences shows item 0, but the next day is again shown one at a time.
    if (!m_poJednom || nazvy.isEmpty())
        m_index = 0;
    else
        m_index = m_cteniZpet ? int(nazvy.size()) : 1;
    return ObnovCteni();
}

void TStavCteni::ZvolPolozku(int index)
{
    if (index >= 0 && index < m_polozky.size()) {
        m_index = index;
        m_poJednom = index > 0;
    }
}

void TStavCteni::PoJednom()
{
    if (m_polozky.size() < 2)
        m_polozky = TStavCteni().m_polozky;
    m_index = 1;
    m_poJednom = true;
}

std::optional<TVykresleniCteni> TStavCteni::ObnovCteni() const
{
    if (m_cteniDen.isEmpty())
        return std::nullopt;
    return TVykresleniCteni{m_cteniDen, m_index == 0 ? QString() : m_polozky.value(m_index)};
}

TKrokCteni TStavCteni::Dalsi(const TStromDnu& strom, const std::optional<TUzelDnu>& vybrany)
{
    if (m_index > 0) {
        m_cteniZpet = false;
        // On the last item the step leaves the day, with the direction already stored for
        // VyberUzel.
        if (m_index < m_polozky.size() - 1) {
            ++m_index;
            return {TKrokCteni::Obnov, {}};
        }
    }
    return KrokNaUzel(strom.Dalsi(vybrany), vybrany);
}

TKrokCteni TStavCteni::Predchozi(const TStromDnu& strom, const std::optional<TUzelDnu>& vybrany)
{
    if (m_index > 0) {
        m_cteniZpet = true;
        if (m_index != 1) {
            --m_index;
            return {TKrokCteni::Obnov, {}};
        }
    }
    return KrokNaUzel(strom.Predchozi(vybrany), vybrany);
}

std::optional<QDate> TStavCteni::DenKUprave(const std::optional<TUzelDnu>& vybrany) const
{
    if (vybrany && vybrany->JeDen())
        return DatumZTextuDne(TextDne(*vybrany));
    if (!m_cteniDenText.isEmpty())
        return DatumZTextuDne(m_cteniDenText);
    return std::nullopt;
}

void TStavCteni::ZmenaDeniku()
{
    m_cteniDen.clear();
}

TRozlozeniCteni PrepniSeznamDnu(bool seznamViditelny)
{
    const QChar sipka = seznamViditelny ? QLatin1Char('<') : QLatin1Char('>');
    const QChar cr(QLatin1Char('\r'));
    QString popisek;
    for (int i = 0; i < 3; ++i)
        popisek += QString(cr) + sipka;
    return {!seznamViditelny, popisek};
}
