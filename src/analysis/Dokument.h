#pragma once

#include <QString>

#include <optional>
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

struct TOdstavec
{
    TZarovnani zarovnani = TZarovnani::Vlevo;
    int velikost = 8; // points
    bool odrazka = false;
    int odsazeni = 0; // first-line indent in points
    std::vector<TUsek> useky;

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
