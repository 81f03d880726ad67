#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <functional>

class QToolButton;
class TEditor;
class TObsluhaObrazku;
struct TRelace;
struct TZarunTyp;

// An item box: an editable drop-down box whose field shows either the summary
// " > Počet položek: N < " or the item the user has just picked. Typing adds nothing.
// Insert, Delete and F2 ask for adding, deleting and renaming.
class TPolozkovyBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TPolozkovyBox(QWidget* rodic = nullptr);

    static QString Souhrn(int pocet);

    void NastavPolozky(const QStringList& polozky); // then shows the summary
    QStringList Polozky() const;
    void UkazSouhrn();
    void UkazPolozku(int index);
    bool UkazujeSouhrn() const;
    void ObnovNapovedu();       // the hint lists the items
    int VybranaPolozka() const; // -1 while the summary is shown

Q_SIGNALS:
    void Pridat();
    void Smazat();
    void Prejmenovat();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void keyPressEvent(QKeyEvent* udalost) override;

private:
    bool ObsluzKlavesu(int klavesa);
};

// A small button of the writing tab; its hint is also its accessible name.
QToolButton* TlacitkoSNapovedou(QWidget* rodic, const QString& nazev, const QString& text,
                                const QString& napoveda);

// Names of one list's controls and the hints of its buttons.
struct TPopisSeznamu
{
    QString box;
    QString pridat, napovedaPridat;
    QString smazat, napovedaSmazat;
    QString prejmenovat;
};

// One list of the open experience on the writing tab: its item box, the add and delete
// buttons and the hidden rename button, and what they do. The items live in the editor's
// fields and change through its operations; pictures are drawn through TObsluhaObrazku.
// The handlers throw VesnorChyba when the day cannot be saved.
class TSeznamPolozek
{
public:
    struct TProstredi
    {
        QWidget* okno = nullptr; // parent of the dialogs
        const TRelace* relace = nullptr;
        TEditor* editor = nullptr;
        std::function<const TZarunTyp&()> typ;
        std::function<int()> velikostOblibenych;
        std::function<TObsluhaObrazku*()> obsluhaObrazku;
    };

    TSeznamPolozek(int seznam, const TPopisSeznamu& popis, QWidget* rodic, TProstredi prostredi);

    int Cislo() const { return m_seznam; }
    bool JeObrazky() const;
    QString Slovo() const; // the active type's singular word for this list
    TPolozkovyBox* Box() const { return m_box; }
    QToolButton* BtnPridat() const { return m_pridat; }
    QToolButton* BtnSmazat() const { return m_smazat; }
    QToolButton* BtnPrejmenovat() const { return m_prejmenovat; }

    // The box gets the editor's items and shows the summary.
    void Zobraz();

    void BtnPolozkaPridatClick();
    void BtnPolozkaSmazatClick();
    void BtnPolozkaPrejmenovatClick();
    void BtnObrazekUpravitClick();

private:
    QStringList& Polozky();
    void Chyba(const QString& titulek, const QString& text, bool varovani = false) const;

    int m_seznam;
    TProstredi m_prostredi;
    TPolozkovyBox* m_box = nullptr;
    QToolButton* m_pridat = nullptr;
    QToolButton* m_smazat = nullptr;
    QToolButton* m_prejmenovat = nullptr;
};
