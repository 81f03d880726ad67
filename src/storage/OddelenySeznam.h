#pragma once

#include <QString>
#include <QStringList>

// The one stored form of every list and multi-line text: comma-separated items, quoted when
// they hold a space, a control character, a comma or a double quote.
QString SpojSeznam(const QStringList& polozky);
QStringList RozdelSeznam(const QString& text);

// The items of RozdelSeznam one after another without a list: each a view into the text, or
// into the walker itself where a doubled quote stands for one (valid until the next item).
class TPolozkySeznamu
{
public:
    explicit TPolozkySeznamu(QStringView text);
    bool Dalsi(QStringView& polozka); // false after the last item

private:
    void PreskocOddelovace();

    QStringView m_text;
    qsizetype m_i = 0;
    bool m_prazdnaNaKonci = false; // a comma at the very end: one empty item follows
    QString m_spojena;
};

// How many items RozdelSeznam makes of the list, none of them made.
int PocetPolozekSeznamu(QStringView text);

// Lines of a multi-line text (split at CR LF, CR or LF; a final break starts no line) and back
// (every line followed by CR LF).
QStringList RozdelNaRadky(const QString& text);
QString SpojRadky(const QStringList& radky);
