#include "rendering/ZapisPdf.h"

#include "rendering/TiskPoStrankach.h"
#include "storage/VesnorChyba.h"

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
    TZapisPdf(QIODevice& cil, const QString& nazevDeniku, size_t odstavcuNaCast) : m_pdf(&cil)
    {
        // Qt's PDF engine paints on into a device it could not open, so that is checked here.
        if (!cil.isOpen() && !cil.open(QIODevice::WriteOnly))
            Selhani();
        if (!cil.isWritable())
            Selhani();
        m_pdf.setPageSize(QPageSize(QPageSize::A4));
        m_pdf.setTitle(nazevDeniku);
        m_pdf.setCreator(QStringLiteral("Vesnor"));
        m_strankovani.emplace(m_pdf, PismoExportu(), std::function<bool(int)>{}, odstavcuNaCast, nazevDeniku);
    }

    void Pridej(const TDokument& den) override
    {
        if (!m_strankovani->Pridej(den))
            Selhani();
    }
    void Dokonci() override
    {
        if (m_strankovani->Zastaveno())
            Selhani();
        m_strankovani->Dokonci();
    }

private:
    // The device cannot be written or the painter could not begin on it: no page would reach it.
    [[noreturn]] static void Selhani()
    {
        throw VesnorChyba(QStringLiteral("Stránky PDF nelze vykreslit."), TDruhChyby::Zapis);
    }

    QPdfWriter m_pdf;
    // Ends its painter, and so the file, before the writer goes.
    std::optional<TStrankovani> m_strankovani;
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
