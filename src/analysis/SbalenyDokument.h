#pragma once

#include "Dokument.h"

#include <QHash>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// The document model of a whole diary held compactly: millions of paragraphs as small fixed
// records, the text of every run in one UTF-8 byte stream and the colours in one table, instead of
// a vector and a string object for every paragraph and run. Parts of it come back as ordinary
// documents when they are needed. Nothing grows by doubling, so building it never needs twice its
// size.
class TSbalenyDokument
{
public:
    TSbalenyDokument() = default;
    explicit TSbalenyDokument(const TDokument& dokument) { Pridej(dokument); }
    TSbalenyDokument(TSbalenyDokument&&) noexcept = default;
    TSbalenyDokument& operator=(TSbalenyDokument&&) noexcept = default;

    void Pridej(const TDokument& dokument);
    void Vycisti() { *this = TSbalenyDokument(); }

    size_t PocetOdstavcu() const { return m_odstavce.size(); }
    bool JePrazdny() const { return m_odstavce.empty(); }
    // Paragraphs [od, od + pocet) as a document of their own.
    TDokument Usek(size_t od, size_t pocet) const;
    TDokument Cely() const { return Usek(0, PocetOdstavcu()); }
    // The runs of one paragraph joined, and whether a picture follows them.
    QString TextOdstavce(size_t odstavec) const;
    bool MaObrazek(size_t odstavec) const;
    // Bytes held, for the tests of its size.
    size_t Bajtu() const;

private:
    struct TOdstavecZaznam
    {
        uint32_t prvniUsek = 0;
        int16_t odsazeni = 0;
        uint8_t velikost = 0;
        uint8_t priznaky = 0;
    };
    struct TUsekZaznam
    {
        // Where its text ends in the byte stream (40 bits); it starts where the last one ended.
        uint32_t konecNizko = 0;
        uint16_t barva = 0; // 0 none, else the colour table's index + 1
        uint8_t konecVysoko = 0;
        bool tucne = false;
        uint64_t Konec() const { return uint64_t(konecVysoko) << 32 | konecNizko; }
    };

    void PridejText(const QByteArray& utf8);
    QString Text(uint64_t od, uint64_t konec) const;
    size_t PrvniUsek(size_t odstavec) const;

    std::deque<TOdstavecZaznam> m_odstavce;
    std::deque<TUsekZaznam> m_useky;
    // The byte stream in blocks of one size, so it never moves as it grows.
    std::vector<std::unique_ptr<char[]>> m_bloky;
    uint64_t m_bajtu = 0;
    std::vector<TBarva> m_barvy;
    QHash<quint32, uint16_t> m_indexBarev;
    // Pictures are rare: beside the paragraphs, in their order.
    std::vector<std::pair<size_t, TObrazek>> m_obrazky;
    // Sizes and indents outside a record's range keep their value here.
    std::vector<std::pair<size_t, std::pair<int, int>>> m_mimoRozsah;
};
