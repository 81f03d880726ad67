#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The index of the written days of the active diary: calendar marks, ascending list of day
// file stems, list of days with keywords (display dates) and the day and experience counts.
class TIndexDnu
{
public:
    // Rebuilds everything from the day files of the folder, reading each file once and
    // deciphering nothing.
    void ProhledejDny(const QString& slozkaDeniku);
    // Recounts the day count and the experience total only.
    void PrepocitejDny(const QString& slozkaDeniku);
    void Vycisti();

    const QSet<QDate>& Oznacene() const { return m_oznacene; }
    const QStringList& ZapsaneDny() const { return m_zapsane; }       // stems, ascending
    const QStringList& DnySKlicovymi() const { return m_sKlicovymi; } // DD.MM.YYYY
    int PocetDnu() const { return m_pocetDnu; }
    int PocetZaznamu() const { return m_pocetZaznamu; }

    // Incremental changes made by the editor.
    void OznacDen(const QDate& den);
    void PridejZapsanyDen(const QDate& den);    // at its place; nothing when already there
    void PridejDenSKlicovymi(const QDate& den); // appended unless already there
    void OdeberDen(const QDate& den);           // from the marks and both lists

    // Navigation over the written days; empty when there is nowhere to go.
    std::optional<QDate> Prvni() const;
    std::optional<QDate> Posledni() const;
    std::optional<QDate> Predchozi(const QDate& od) const; // latest written day before `od`
    std::optional<QDate> Dalsi(const QDate& od) const;     // earliest written day after `od`

private:
    QSet<QDate> m_oznacene;
    QStringList m_zapsane;
    QStringList m_sKlicovymi;
    int m_pocetDnu = 0;
    int m_pocetZaznamu = 0;
};
