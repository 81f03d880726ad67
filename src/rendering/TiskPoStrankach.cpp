#include "rendering/TiskPoStrankach.h"

#include "rendering/PdfPsani.h"
#include "rendering/SazbaStran.h"

#include <QPagedPaintDevice>

TStrankovani::TStrankovani(QPagedPaintDevice& zarizeni, const QFont& pismo,
                           std::function<bool(int)> pokracovat, size_t odstavcuNaCast, QString zahlavi)
    : m_zarizeni(zarizeni), m_pokracovat(std::move(pokracovat))
{
    NastavOkrajeTisku(zarizeni);
    if (!m_malir.begin(&zarizeni)) {
        m_zastaveno = true;
        return;
    }
    m_sazba = std::make_unique<TSazbaStran>(
        *m_malir.device(), pismo, [this](TStrana&& strana) { return Vykresli(strana); }, std::move(zahlavi),
        0, odstavcuNaCast);
}

TStrankovani::~TStrankovani()
{
    Ukonci();
}

bool TStrankovani::Vykresli(const TStrana& strana)
{
    if (m_pokracovat && !m_pokracovat(m_strana + 1)) {
        m_zastaveno = true;
        return false;
    }
    if (m_strana > 0)
        m_zarizeni.newPage();
    ++m_strana;
    VykresliStranu(m_malir, strana);
    return true;
}

bool TStrankovani::Pridej(const TDokument& dokument)
{
    if (m_zastaveno || !m_sazba->Pridej(dokument))
        m_zastaveno = true;
    return !m_zastaveno;
}

int TStrankovani::Dokonci()
{
    if (!m_zastaveno)
        m_sazba->Dokonci();
    m_zastaveno = true;
    Ukonci();
    return m_strana;
}

void TStrankovani::Ukonci()
{
    if (m_malir.isActive())
        m_malir.end();
}

int VytiskniPoStrankach(const TDokument& dokument, QPagedPaintDevice& tiskarna, const QFont& pismo,
                        const std::function<bool(int)>& pokracovat, size_t odstavcuNaCast)
{
    TStrankovani strankovani(tiskarna, pismo, pokracovat, odstavcuNaCast);
    strankovani.Pridej(dokument);
    return strankovani.Dokonci();
}

int VytiskniDoPdf(const TDokument& dokument, QPagedPaintDevice& zarizeni, const QFont& pismo, QIODevice& cil,
                  const QString& nazev, const std::function<bool(int)>& pokracovat)
{
    NastavOkrajeTisku(zarizeni);
    const QPageLayout rozvrh = zarizeni.pageLayout();
    int stran = 0;
    bool zapsano = true;
    bool zastaveno = false;
    // The device's whole pixels from the corner of its paint area, as Qt's engine maps them.
    const QRectF oblast(rozvrh.paintRect(QPageLayout::Point).topLeft(),
                        QSizeF(zarizeni.width() * 72.0 / zarizeni.logicalDpiX(),
                               zarizeni.height() * 72.0 / zarizeni.logicalDpiY()));
    // The writer goes before the layout: its pages' fonts belong to the layout's workers.
    auto pdf = std::make_unique<TPdfPsani>(
        cil, TPdfPsani::TVolby{nazev, rozvrh.fullRect(QPageLayout::Point).size(), oblast, 0});
    TSazbaStran sazba(zarizeni, pismo, [&](TStrana&& strana) {
        if (pokracovat && !pokracovat(stran + 1)) {
            zastaveno = true;
            return false;
        }
        if (!pdf->Pridej(std::move(strana))) {
            zapsano = false;
            return false;
        }
        ++stran;
        return true;
    });
    sazba.Pridej(dokument);
    sazba.Dokonci();
    if (zapsano && !zastaveno)
        zapsano = pdf->Dokonci();
    pdf.reset();
    return zapsano ? stran : -1;
}
