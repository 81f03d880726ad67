#pragma once

#include <QString>
#include <QStringList>

struct TZarunTyp;

// Names of the favourites lists.
extern const QString kOblibeneZazitky;         // "Oblíbené zážitky"
QString OblibenePolozky(const QString& slovo); // "Oblíbené - " + slovo

// The favourites ring of one list of one diary type, kept in the profile's settings file
// (section prefix + list name, keys "Oblíbené0" … and "Poslední"). N is the ring size of
// the settings page. The file is read on construction and written by Zapamatuj().
class TOblibene
{
public:
    TOblibene(QString cestaNastaveni, const TZarunTyp& typ, const QString& seznam, int velikost);

    // The names to offer: the non-empty slots 0 … N-1 in slot order.
    const QStringList& Nabidka() const { return m_nabidka; }

    // Stores a confirmed name in the slot after "Poslední" (wrapping at N), unless it is
    // already offered (exact comparison). Returns whether it was stored. Throws VesnorChyba
    // when the settings file cannot be written.
    bool Zapamatuj(const QString& nazev);

private:
    QString m_cesta;
    QString m_sekce;
    int m_velikost;
    QStringList m_nabidka;
};
