#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The small formatted-text model behind the reading view, the exports and the dictionary
// entries. One writer turns it into RTF, another into the view's document.

struct TBarva
{
    int r = 0;
    int g = 0;
    int b = 0;

    friend bool operator==(const TBarva&, const TBarva&) = default;
};

// A run of text in one character format; without a colour it takes the reader's default.
struct TUsek
{
    QString text;
    bool tucne = false;
    std::optional<TBarva> barva;

    friend bool operator==(const TUsek&, const TUsek&) = default;
};

enum class TZarovnani { Vlevo, Nastred };

// A picture as PNG bytes with its size in pixels, read from the PNG's header.
struct TObrazek
{
    QByteArray png;
    int sirka = 0;
    int vyska = 0;

    // Nothing when the bytes are no PNG with a size.
    static std::optional<TObrazek> ZPng(const QByteArray& png);
    // The size at which it is shown: at most 160 × 120 pixels, never enlarged.
    std::pair<int, int> Zmensenina() const;

    friend bool operator==(const TObrazek&, const TObrazek&) = default;
};

struct TOdstavec
{
    TZarovnani zarovnani = TZarovnani::Vlevo;
    int velikost = 8; // points
    bool odrazka = false;
    int odsazeni = 0; // first-line indent in points
    std::vector<TUsek> useky;
    std::optional<TObrazek> obrazek; // shown small under the text, in the same paragraph

    QString Text() const; // the runs joined
    friend bool operator==(const TOdstavec&, const TOdstavec&) = default;
};

struct TDokument
{
    std::vector<TOdstavec> odstavce;

    bool JePrazdny() const { return odstavce.empty(); }
    void Vycisti() { odstavce.clear(); }
    void Pripoj(const TDokument& dalsi);
    // Paragraphs one a line, bullets as "• ": the plain-text form for the clipboard.
    QString ProstyText() const;

    friend bool operator==(const TDokument&, const TDokument&) = default;
};

// Builders for the common shapes of a paragraph.
TOdstavec Odstavec(const QString& text, int velikost = 8, bool tucne = false,
                   TZarovnani zarovnani = TZarovnani::Vlevo);
TOdstavec PrazdnyOdstavec(int velikost = 8);
