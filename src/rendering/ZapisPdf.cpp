#include "rendering/ZapisPdf.h"

#include "rendering/PdfPsani.h"
#include "rendering/SazbaStran.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QBuffer>
#include <QIODevice>
#include <QPageSize>
#include <QPdfWriter>

#include <optional>

QFont PismoExportu()
{
    return QFont(QStringLiteral("Tahoma"), 8);
}

namespace {
class TZapisPdf : public TZapisPoDnech
{
public:
    TZapisPdf(QIODevice& cil, const QString& nazevDeniku, size_t odstavcuNaCast) : m_cil(cil), m_mira(&m_nic)
    {
        if (!cil.isOpen() && !cil.open(QIODevice::WriteOnly))
            Selhani();
        if (!cil.isWritable())
            Selhani();
        // The pages are measured on a printer's device (A4, its resolution and the printout's
        // margins); it is never painted on, so nothing reaches its buffer.
        m_mira.setPageSize(QPageSize(QPageSize::A4));
        NastavOkrajeTisku(m_mira);
        // The layout's pages are the device's paint area, inside the margins.
        const QPageLayout strana = m_mira.pageLayout();
        TPdfPsani::TVolby volby;
        volby.nazev = nazevDeniku;
        // Through millimetres: the layout's points are whole numbers (595 × 842 for A4).
        const qreal bodu = 72 / 25.4;
        volby.velikostBodu = strana.fullRect(QPageLayout::Millimeter).size() * bodu;
        const QRectF oblast = strana.paintRect(QPageLayout::Millimeter);
        volby.oblastBodu = QRectF(oblast.topLeft() * bodu, oblast.size() * bodu);
        m_psani.emplace(cil, volby);
        m_sazba.emplace(
            m_mira, PismoExportu(), [this](TStrana&& strana) { return m_psani->Pridej(std::move(strana)); },
            nazevDeniku, 0, odstavcuNaCast);
    }

    void Pridej(const TDokument& den) override
    {
        if (!m_sazba->Pridej(den))
            ChybaZapisu(); // only the writer stops the layout
    }
    void Dokonci() override
    {
        if (m_sazba->Zastaveno())
            ChybaZapisu();
        m_sazba->Dokonci();
        if (!m_psani->Dokonci())
            ChybaZapisu();
    }

private:
    [[noreturn]] static void Selhani()
    {
        throw VesnorChyba(QStringLiteral("Stránky PDF nelze vykreslit."), TDruhChyby::Zapis);
    }
    // The file's own writer knows why (a full disk); any other device gets the general text.
    [[noreturn]] void ChybaZapisu()
    {
        if (const auto* soubor = dynamic_cast<const TSouborPoCastech*>(&m_cil))
            soubor->Over();
        throw VesnorChyba(QStringLiteral("Stránky PDF nelze zapsat."), TDruhChyby::Zapis,
                          m_cil.errorString());
    }

    QIODevice& m_cil;
    QBuffer m_nic;
    QPdfWriter m_mira;
    // The layout's fonts belong to its threads, which end with it: the writer, which holds
    // pages and fonts of those threads, goes first.
    std::optional<TSazbaStran> m_sazba;
    std::optional<TPdfPsani> m_psani;
};
} // namespace

std::unique_ptr<TZapisPoDnech> ZapisPdfPoCastech(QIODevice& cil, const QString& nazevDeniku,
                                                 size_t odstavcuNaCast)
{
    return std::make_unique<TZapisPdf>(cil, nazevDeniku, odstavcuNaCast);
}

std::unique_ptr<TZapisPoDnech> VytvorZapisPdf(QIODevice& cil, const QString& nazevDeniku)
{
    return ZapisPdfPoCastech(cil, nazevDeniku, 2000);
}
