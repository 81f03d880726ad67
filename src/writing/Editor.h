#pragma once

#include "storage/DenniSoubor.h"
#include "storage/Hlaseni.h"
#include "writing/DenikEditoru.h"
#include "writing/ZarunTyp.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The five lists of an experience in the order of their item boxes: the four item lists
// (ZANRY, OSOBY, OBLASTI, KLICOVE) and the pictures (OBRAZKY, index kSeznamObrazku).
inline constexpr int kPocetSeznamu = 5;
QStringList& SeznamZaznamu(TZaznam& zaznam, int seznam);
const QStringList& SeznamZaznamu(const TZaznam& zaznam, int seznam);

// A multi-line text box's text and the stored lines of a text (every line followed by a break,
// so empty lines at the end survive the round trip).
QString TextZRadku(const QStringList& radky);

// The answer to a new experience name.
enum class TKontrolaNazvu { Prijat, NelzePouzit, Existuje };

// Texts of the editor's messages.
extern const QString kTextNazevNelzePouzit; // "Tento název nelze použít!"
extern const QString kTextZazitekExistuje;  // "Zážitek s tímto názvem již existuje, zadejte jiný!"
// A refused name; an empty text for Prijat.
THlaseni HlaseniKontrolyNazvu(TKontrolaNazvu kontrola);

// Which controls of the writing tab are enabled.
struct TStavOvladani
{
    bool kategorie = false;                 // CmboxVeci
    std::array<bool, kPocetSeznamu> boxy{}; // the five item boxes
    bool tlacitkaSeznamu = false;           // add and delete buttons of the five lists
    bool upravaObrazku = false;             // BtnObrazekUpravit
    bool smazaniDne = false;                // BtnSmazDen
    bool texty = false;                     // MemoObsah, MemoPoznamky
    bool ulozeni = false;                   // menu item "Uložit (pro jistotu)"
    bool smazaniZaznamu = false;            // BtnSmazZaznam
    bool prejmenovaniZaznamu = false;       // BtnPrejZaznam
    bool webUlozit = false;                 // MDUlozit
    bool webOtevrit = false;                // MDOtevrit
    bool webSmazInfo = false;               // MDSmazInfo

    friend bool operator==(const TStavOvladani&, const TStavOvladani&) = default;
};

// The entry editor: one day of the active diary, its experiences and the fields of the open
// one, written automatically whenever the user leaves them. No window is needed: the writing
// tab keeps the fields here up to date (Pole()) and shows what the editor holds.
//
// Storage errors come as VesnorChyba. A failed save leaves the changed flag and the fields as
// they are and ends the calling operation, so nothing typed is lost.
class TEditor
{
public:
    // Written and deleted days are told to the session, which keeps the index of written days.
    explicit TEditor(TDenikEditoru& sezeni, const QDate& den);

    // Whether a save recounts the whole diary for the status bar; on when not set.
    void NastavPrepocitavani(std::function<bool()> zapnuto);

    const QDate& AktualniDen() const { return m_den; }
    const QStringList& Zaznamy() const { return m_zaznamy; }
    int AktualniIndex() const { return m_index; }
    int Pocet() const { return int(m_zaznamy.size()); }
    bool JeOtevreny() const { return m_index >= 0 && m_index < m_zaznamy.size(); }
    QString NazevOtevreneho() const { return JeOtevreny() ? m_zaznamy[m_index] : QString(); }
    bool Zmeneno() const { return m_zmeneno; }
    void OznacZmenu() { m_zmeneno = true; }

    // The fields of the open experience (the name is the list item, not Pole().nazev).
    TZaznam& Pole() { return m_pole; }
    const TZaznam& Pole() const { return m_pole; }
    // Changes whenever the fields are loaded or emptied, so a window knows when to show them anew.
    int VerzePoli() const { return m_verzePoli; }

    const TIndexDnu& Index() const { return m_sezeni.Index(); }

    // Writes the open experience when it has changes, then updates the index.
    void UlozDen();
    // Saves, then lists the day and opens its first experience. Throws after listing the day
    // again when the day file disappeared on the way.
    void JdiNaDen(const QDate& den);
    // Lists the current day again and opens its first experience, without saving first.
    void NactiDenZnovu();
    void VyberZaznam(int index);
    void VycistiEditor(bool sSeznamem);

    // The name was entered already; an empty name is the caller's business.
    TKontrolaNazvu PridejZaznam(const QString& nazev);
    TKontrolaNazvu PrejmenujZaznam(const QString& nazev);
    void SmazZaznam();
    // The day counts as deleted even when its file stays; the error is thrown at the end.
    void SmazDen();

    // The lists of the open experience (kPocetSeznamu of them, pictures last). Pictures name files:
    // their names differ in any letter case, a picture's file takes a new name before the list
    // does, a deleted picture takes its file along, and the day is written at once, so the list
    // in the day file and the files agree. Other lists change in memory until the next save.
    bool ObrazekExistuje(const QString& nazev, int krome = -1) const;
    // A picture is added after its file was written.
    void PridejPolozku(int seznam, const QString& nazev);
    // An empty or unchanged picture name changes nothing. Throws VesnorChyba("Chyba při
    // přejmenování obrázku!") and keeps the list when the picture's file cannot get the name.
    void PrejmenujPolozku(int seznam, int index, const QString& nazev);
    // Index -1 deletes every item of the list.
    void SmazPolozku(int seznam, int index);

    TStavOvladani ObnovOvladani() const;

private:
    // The open day belongs to the diary it was opened in, even after the active diary changed.
    TRelace RelaceDne() const;
    TDatumDne Datum() const { return RozeberDatum(m_den); }
    void VypisDen();
    void NactiOtevreny();
    void OdeberDen();
    void Prepocitej();

    TDenikEditoru& m_sezeni;
    QString m_slozkaDne;
    QDate m_den;
    QStringList m_zaznamy;
    int m_index = -1;
    bool m_zmeneno = false;
    TZaznam m_pole;
    int m_verzePoli = 0;
    std::function<bool()> m_prepocitavat;
};
