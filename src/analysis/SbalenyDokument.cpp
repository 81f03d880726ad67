#include "analysis/SbalenyDokument.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr uint64_t kBlok = uint64_t(1) << 20;
constexpr uint8_t kNastred = 1;
constexpr uint8_t kOdrazka = 2;
constexpr uint8_t kObrazek = 4;
constexpr uint8_t kMimoRozsah = 8;
} // namespace

void TSbalenyDokument::PridejText(const QByteArray& utf8)
{
    const char* zdroj = utf8.constData();
    uint64_t zbyva = uint64_t(utf8.size());
    while (zbyva > 0) {
        const uint64_t vBloku = m_bajtu % kBlok;
        if (vBloku == 0 && m_bajtu / kBlok == m_bloky.size())
            m_bloky.push_back(std::make_unique<char[]>(kBlok));
        const uint64_t kus = std::min(zbyva, kBlok - vBloku);
        std::memcpy(m_bloky[m_bajtu / kBlok].get() + vBloku, zdroj, kus);
        zdroj += kus;
        zbyva -= kus;
        m_bajtu += kus;
    }
}

QString TSbalenyDokument::Text(uint64_t od, uint64_t konec) const
{
    if (od == konec)
        return {};
    if (od / kBlok == (konec - 1) / kBlok)
        return QString::fromUtf8(m_bloky[od / kBlok].get() + od % kBlok, qsizetype(konec - od));
    QByteArray bajty;
    bajty.reserve(qsizetype(konec - od));
    for (uint64_t i = od; i < konec;) {
        const uint64_t kus = std::min(konec - i, kBlok - i % kBlok);
        bajty.append(m_bloky[i / kBlok].get() + i % kBlok, qsizetype(kus));
        i += kus;
    }
    return QString::fromUtf8(bajty);
}

void TSbalenyDokument::Pridej(const TDokument& dokument)
{
    for (const TOdstavec& odstavec : dokument.odstavce) {
        TOdstavecZaznam zaznam;
        zaznam.prvniUsek = uint32_t(m_useky.size());
        const bool vRozsahu = odstavec.velikost >= 0 && odstavec.velikost <= 255 &&
                              odstavec.odsazeni >= std::numeric_limits<int16_t>::min() &&
                              odstavec.odsazeni <= std::numeric_limits<int16_t>::max();
        if (vRozsahu) {
            zaznam.velikost = uint8_t(odstavec.velikost);
            zaznam.odsazeni = int16_t(odstavec.odsazeni);
        } else {
            zaznam.priznaky |= kMimoRozsah;
            m_mimoRozsah.emplace_back(m_odstavce.size(), std::pair(odstavec.velikost, odstavec.odsazeni));
        }
        if (odstavec.zarovnani == TZarovnani::Nastred)
            zaznam.priznaky |= kNastred;
        if (odstavec.odrazka)
            zaznam.priznaky |= kOdrazka;
        if (odstavec.obrazek) {
            zaznam.priznaky |= kObrazek;
            m_obrazky.emplace_back(m_odstavce.size(), *odstavec.obrazek);
        }
        for (const TUsek& usek : odstavec.useky) {
            TUsekZaznam u;
            PridejText(usek.text.toUtf8());
            u.konecNizko = uint32_t(m_bajtu);
            u.konecVysoko = uint8_t(m_bajtu >> 32);
            u.tucne = usek.tucne;
            if (usek.barva) {
                const quint32 klic = quint32(usek.barva->r & 0xff) << 16 |
                                     quint32(usek.barva->g & 0xff) << 8 | quint32(usek.barva->b & 0xff);
                const bool presna = usek.barva->r == (usek.barva->r & 0xff) &&
                                    usek.barva->g == (usek.barva->g & 0xff) &&
                                    usek.barva->b == (usek.barva->b & 0xff);
                auto najdena = presna ? m_indexBarev.constFind(klic) : m_indexBarev.constEnd();
                if (najdena != m_indexBarev.constEnd()) {
                    u.barva = *najdena;
                } else {
                    m_barvy.push_back(*usek.barva);
                    u.barva = uint16_t(m_barvy.size());
                    if (presna && m_barvy.size() < 0xffff)
                        m_indexBarev.insert(klic, u.barva);
                }
            }
            m_useky.push_back(u);
        }
        m_odstavce.push_back(zaznam);
    }
}

size_t TSbalenyDokument::PrvniUsek(size_t odstavec) const
{
    return odstavec < m_odstavce.size() ? m_odstavce[odstavec].prvniUsek : m_useky.size();
}

TDokument TSbalenyDokument::Usek(size_t od, size_t pocet) const
{
    TDokument dokument;
    od = std::min(od, m_odstavce.size());
    pocet = std::min(pocet, m_odstavce.size() - od);
    dokument.odstavce.reserve(pocet);
    auto obrazek = std::lower_bound(m_obrazky.begin(), m_obrazky.end(), od,
                                    [](const auto& o, size_t i) { return o.first < i; });
    auto mimo = std::lower_bound(m_mimoRozsah.begin(), m_mimoRozsah.end(), od,
                                 [](const auto& o, size_t i) { return o.first < i; });
    for (size_t i = od; i < od + pocet; ++i) {
        const TOdstavecZaznam& zaznam = m_odstavce[i];
        TOdstavec odstavec;
        odstavec.zarovnani = zaznam.priznaky & kNastred ? TZarovnani::Nastred : TZarovnani::Vlevo;
        odstavec.odrazka = zaznam.priznaky & kOdrazka;
        odstavec.velikost = zaznam.velikost;
        odstavec.odsazeni = zaznam.odsazeni;
        if (zaznam.priznaky & kMimoRozsah) {
            odstavec.velikost = mimo->second.first;
            odstavec.odsazeni = mimo->second.second;
            ++mimo;
        }
        const size_t konec = PrvniUsek(i + 1);
        odstavec.useky.reserve(konec - zaznam.prvniUsek);
        for (size_t u = zaznam.prvniUsek; u < konec; ++u) {
            const TUsekZaznam& usek = m_useky[u];
            TUsek vysledny;
            vysledny.text = Text(u == 0 ? 0 : m_useky[u - 1].Konec(), usek.Konec());
            vysledny.tucne = usek.tucne;
            if (usek.barva)
                vysledny.barva = m_barvy[usek.barva - 1];
            odstavec.useky.push_back(std::move(vysledny));
        }
        if (zaznam.priznaky & kObrazek) {
            odstavec.obrazek = obrazek->second;
            ++obrazek;
        }
        dokument.odstavce.push_back(std::move(odstavec));
    }
    return dokument;
}

QString TSbalenyDokument::TextOdstavce(size_t odstavec) const
{
    if (odstavec >= m_odstavce.size())
        return {};
    const size_t prvni = m_odstavce[odstavec].prvniUsek;
    const size_t konec = PrvniUsek(odstavec + 1);
    if (prvni == konec)
        return {};
    return Text(prvni == 0 ? 0 : m_useky[prvni - 1].Konec(), m_useky[konec - 1].Konec());
}

bool TSbalenyDokument::MaObrazek(size_t odstavec) const
{
    return odstavec < m_odstavce.size() && (m_odstavce[odstavec].priznaky & kObrazek);
}

size_t TSbalenyDokument::Bajtu() const
{
    size_t bajtu = m_odstavce.size() * sizeof(TOdstavecZaznam) + m_useky.size() * sizeof(TUsekZaznam) +
                   m_bloky.size() * kBlok + m_barvy.size() * sizeof(TBarva);
    for (const auto& [odstavec, obrazek] : m_obrazky)
        bajtu += sizeof(odstavec) + sizeof(obrazek) + size_t(obrazek.png.size());
    return bajtu;
}
