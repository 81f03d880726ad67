#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
struct TRelace;
struct TZarunTyp;

// One question for a name: what the name dialog shows.
struct TDotazNaNazev
{
    QString titulek;      // window caption
    QString popisek;      // label text without the colon
    QString navrh;        // proposed name
    QStringList nabidka;  // favourites offered, in slot order
    QString tlacitko;     // caption of the confirming button
    bool obrazek = false; // a picture name, which never holds "-"

    friend bool operator==(const TDotazNaNazev&, const TDotazNaNazev&) = default;
};

// The name dialog: a proposed name in an editable box that also offers the favourites.
class TFrmPridat : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPridat(QWidget* rodic = nullptr);

    void Priprav(const TDotazNaNazev& dotaz);
    QString Nazev() const;

private:
    QLabel* m_lblPopis = nullptr;
    QComboBox* m_cmbox = nullptr;
    QPushButton* m_btnPridat = nullptr;
    QPushButton* m_btnZrusit = nullptr;
};

// How a name is asked for. The program shows TFrmPridat; tests install scripted answers
// (TNazvySkriptovane), so no test waits on a modal window.
class TZadavaniNazvu
{
public:
    virtual ~TZadavaniNazvu() = default;
    // The confirmed text (possibly empty), or nothing when cancelled.
    virtual std::optional<QString> Zadej(QWidget* rodic, const TDotazNaNazev& dotaz) = 0;

    // Installs the way for the whole program and returns the previous one.
    static std::unique_ptr<TZadavaniNazvu> Nastav(std::unique_ptr<TZadavaniNazvu> zadavani);
    // The installed way; the real dialog when none was installed.
    static TZadavaniNazvu& Aktualni();
};

class TZadavaniNazvuQt : public TZadavaniNazvu
{
public:
    std::optional<QString> Zadej(QWidget* rodic, const TDotazNaNazev& dotaz) override;
};

// Asks `dotaz` with the favourites of list `seznam` of the diary type, `velikost` slots big, as
// its offer. A confirmed name that was not offered is remembered. Throws VesnorChyba when the
// settings file cannot be written.
std::optional<QString> ZadejNazev(QWidget* rodic, const TRelace& relace, const TZarunTyp& typ,
                                  TDotazNaNazev dotaz, const QString& seznam, int velikost);
