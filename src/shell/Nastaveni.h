#pragma once

#include <QChar>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

#include <optional>

class TIniSoubor;
struct TRelace;

// The settings of the settings page, as section "Nastavení" of the profile's settings file holds
// them. Values that are missing or do not convert read as the defaults below.
struct TNastaveni
{
    static constexpr int kNeprusvitna = 255; // opaque: blending off
    static constexpr QRect kVychoziPozice{0, 0, 560, 540};

    bool kontrolaVerze = true;
    bool obnovStavRadek = true;
    bool zalohovat = true;
    bool splashscreen = true;
    bool pozice = false;
    bool vzdyNavrchu = false;
    bool systrayHeslo = false;
    bool systrayMin = false;
    bool systrayVzdy = false;
    bool pamatovatDenik = true;
    QString srvUzivatel;
    QString srvHeslo;                  // plain; stored enciphered with the profile password
    int pruhlednost = kNeprusvitna;    // window opacity 0…255
    int oblibenychPolozek = 10;        // size of the favourite lists
    QRect poziceOkna = kVychoziPozice; // used only when `pozice` is on

    static TNastaveni Nacti(const TIniSoubor& ini, const TRelace& relace);
    // Writes every setting of the page (not the window bounds); with `pamatovatDenik` also the
    // profile's default diary type. The caller updates the file.
    void Zapis(TIniSoubor& ini, const TRelace& relace, const QString& aktivniDenik) const;
    // The window bounds, written only when the window closes.
    static void ZapisPozici(TIniSoubor& ini, const QRect& pozice);
    // The backup number of the profile: only the low 8 bits of the stored value count.
    static quint8 NactiCisloZalohy(const TIniSoubor& ini);
    // What the window writes when it closes: the backup number, and the bounds when they are
    // remembered. The caller updates the file.
    static void ZapisPriZavreni(TIniSoubor& ini, quint8 cisloZalohy, const std::optional<QRect>& pozice);

    friend bool operator==(const TNastaveni&, const TNastaveni&) = default;
};

// Stored window bounds are read within these limits.
constexpr int kMezPozice = 100000;
constexpr QSize kNejmensiOkno{200, 150};

// Stored window bounds made to fit: on the screen (available area) that holds most of the
// window, else on the first one, no larger than that screen and not smaller than a usable window.
QRect UmistiOkno(const QRect& ulozene, const QList<QRect>& obrazovky);

// The transparency track bar runs from 0 (opaque) to 90.
constexpr int kMaxPozicePruhlednosti = 90;
constexpr int kKrokPruhlednosti = 5;

// Opacity of a track bar position: 255 − p × 2.55, halves to the even neighbour.
int PruhlednostZPozice(int pozice);
// The track bar position whose opacity is nearest to `pruhlednost` (a hand-edited value snaps
// to the nearest position; values outside 0…255 count as their nearer end).
int PoziceZPruhlednosti(int pruhlednost);

// Characters the web account fields accept: letters A–Z and a–z, digits, space, "-", ".", "_"
// and Backspace.
bool PovolenyZnakUctu(QChar znak);
QString OdfiltrujZnakyUctu(const QString& text);

// The web service's registration page for the typed account. Every value is percent-encoded,
// so no typed character can add a key or end the query.
QUrl AdresaRegistrace(const QString& webovaSluzba, const QString& login, const QString& heslo);
