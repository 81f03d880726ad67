#include "rendering/ZapisPdf.h"

#include "rendering/TiskPoStrankach.h"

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
        m_pdf.setPageSize(QPageSize(QPageSize::A4));
        m_pdf.setTitle(nazevDeniku);
        m_pdf.setCreator(QStringLiteral("Vesnor"));
        m_strankovani.emplace(m_pdf, PismoExportu(), std::function<bool(int)>{}, odstavcuNaCast, nazevDeniku);
    }

    void Pridej(const TDokument& den) override { m_strankovani->Pridej(den); }
    void Dokonci() override { m_strankovani->Dokonci(); }

private:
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
