#pragma once

#include "ui/common/OtevrenyZazitek.h"
#include "ui/common/ZalozkaOkna.h"
#include "ui/writing/RozvrzeniPsani.h"
#include "writing/Editor.h"
#include "writing/ZarunTyp.h"

#include <QDate>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class TKontrolaPravopisu;
class TSezeni;

// The writing tab: one day of the active diary with its experiences, the fields of the open
// experience, and the calendar of written days. The editor state and its rules live in
// TEditor; this widget shows them and turns clicks into its operations. Every command runs
// through the general error handler.
class TZalozkaPsani : public TZalozkaOkna, public TOtevrenyZazitek
{
    Q_OBJECT

public:
    // Without a picture handler in the environment, pictures can be listed and deleted but not
    // drawn: add and edit are hidden.
    explicit TZalozkaPsani(TProstrediZalozky& prostredi, QWidget* rodic = nullptr);
    ~TZalozkaPsani() override;

    // Writes the open experience when it has changes; throws VesnorChyba when it cannot.
    void UlozDen();

    // What the web commands see of the open experience.
    bool JeOtevreny() const override { return m_editor.JeOtevreny(); }
    QDate DenZazitku() const override { return m_editor.AktualniDen(); }
    QString NazevZazitku() const override { return m_editor.NazevOtevreneho(); }
    const TZaznam& PoleZazitku() const override { return m_editor.Pole(); }
    void UlozZazitek() override { UlozDen(); }
    void NastavWebId(std::optional<int> id) override;
    void NastavNazevWebu(const QString& nazev) override;
    void JdiNaDen(const QDate& den);
    // Opens the day and in it the experience of that name (the first one when there is none).
    void OtevriZazitek(const QDate& den, const QString& nazev);
    // Lists the current day again and opens its first experience, without saving before.
    void ZobrazAktualniDen();
    void UlozProJistotu();
    bool Zmeneno() const { return m_editor.Zmeneno(); }
    const TIndexDnu& Index() const { return m_editor.Index(); }

    const TEditor& Editor() const { return m_editor; }
    // The spell check of the text and notes boxes, with its switch and personal word list.
    TKontrolaPravopisu& Pravopis() { return *m_pravopis; }

Q_SIGNALS:
    void UlozeniPovoleno(bool povoleno);
    // The open experience got changes that are not saved yet (true) or was saved (false).
    void ZmenaOznacena(bool zmeneno);
    // The web commands of the tab.
    void UlozitNaWeb();
    void OtevritNaWebu();
    void SmazatWebInfo();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void ZobrazMinulaLeta();
    // Takes over the type's labels and categories and opens the current date in the new diary.
    // The caller saved the open experience into the diary it came from.
    void NaDenikPrepnut();
    // Lays out the controls and binds them to the editor.
    void Vytvor();

    // Runs a command through the general error handler and shows the editor's state after
    // it, whether it ended or not. Renaming an item leaves the item shown (no summaries).
    bool Prikaz(const std::function<void()>& prikaz, bool souhrny = true);
    void ObnovZobrazeni(bool souhrny = true);
    void OznamZmenu();
    void ZobrazPole();
    void ZobrazTyp();
    void ObnovOvladani(bool souhrny);
    void ZobrazStav();
    void ZobrazWebId();
    void ZobrazKalendar();
    void OtevriDen(const QDate& den);

    bool BtnNovyZaznamClick(); // whether an experience was added
    void BtnSmazZaznamClick();
    void BtnPrejZaznamClick();
    void BtnSmazDenClick();
    void KalendarSelect();
    void PrejdiNa(const std::function<std::optional<QDate>()>& cil);
    void TextZmenen(QPlainTextEdit* memo, QStringList& radky);

    // The size of the favourite lists as the settings page shows it.
    int VelikostOblibenych() const;

    TProstrediZalozky& m_prostredi;
    TSezeni& m_sezeni;
    TZarunTyp m_typ;
    TEditor m_editor;
    std::unique_ptr<TKontrolaPravopisu> m_pravopis;

    int m_zobrazenaVerze = -1;
    bool m_nacitani = false;
    bool m_denOtevren = false;
    std::optional<bool> m_oznamenaZmena;
    QSet<QDate> m_tucneDny;

    TOvladaniPsani m_ui;
    // "Tento den v minulých letech" and the day and version of the index it shows.
    QDate m_minulaLetaDen;
    bool m_minulaLetaZastarala = true;
};
