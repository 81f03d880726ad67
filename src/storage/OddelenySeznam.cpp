#include "OddelenySeznam.h"

#include <QRegularExpression>

namespace {
const QChar kUvozovka = QLatin1Char('"');
const QChar kCarka = QLatin1Char(',');

bool JeOddelovac(QChar znak)
{
    return znak.unicode() >= 1 && znak.unicode() <= 32;
}

bool PotrebujeUvozovky(const QString& polozka)
{
    return std::any_of(polozka.begin(), polozka.end(),
                       [](QChar z) { return JeOddelovac(z) || z == kUvozovka || z == kCarka; });
}
} // namespace

QString SpojSeznam(const QStringList& polozky)
{
    // A plain join would give an empty text both for no items and for one empty item. The pair of
    // quotes keeps them apart, and RozdelSeznam reads it as one empty item.
    if (polozky.size() == 1 && polozky.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList zapsane;
    zapsane.reserve(polozky.size());
    for (const QString& polozka : polozky) {
        if (PotrebujeUvozovky(polozka)) {
            QString zdvojene = polozka;
            // Quotes inside are doubled before the outer pair is added: say "x" becomes "say
            // ""x""".
            zdvojene.replace(kUvozovka, QStringLiteral("\"\""));
            zapsane.append(kUvozovka + zdvojene + kUvozovka);
        } else {
            zapsane.append(polozka);
        }
    }
    return zapsane.join(kCarka);
}

QStringList RozdelSeznam(const QString& celyText)
{
    const QString text = celyText.left(celyText.indexOf(QChar(0))); // a zero byte ends the text
    QStringList polozky;
    const qsizetype delka = text.size();
    if (delka > 0)
        polozky.reserve(QStringView(text).count(kCarka) + 1); // nearly always the number of items
    qsizetype i = 0;
    auto preskocOddelovace = [&] {
        while (i < delka && JeOddelovac(text[i]))
            ++i;
    };
    preskocOddelovace();
    while (i < delka) {
        QString polozka;
        if (text[i] == kUvozovka) {
            // Copied in runs between quotes; a doubled quote stands for one.
            qsizetype zacatek = ++i;
            for (;;) {
                const qsizetype uvozovka = text.indexOf(kUvozovka, i);
                const QStringView usek =
                    QStringView(text).mid(zacatek, (uvozovka < 0 ? delka : uvozovka) - zacatek);
                if (polozka.isNull())
                    polozka = usek.toString(); // one allocation of the right size
                else
                    polozka += usek;
                if (uvozovka < 0) {
                    i = delka;
                    break;
                }
                i = uvozovka + 1;
                if (i < delka && text[i] == kUvozovka) {
                    polozka += kUvozovka;
                    zacatek = ++i;
                    continue;
                }
                break; // closing quote
            }
        } else {
            const qsizetype zacatek = i;
            while (i < delka && text[i].unicode() > 32 && text[i] != kCarka)
                ++i;
            polozka = text.mid(zacatek, i - zacatek);
        }
        polozky.append(std::move(polozka));
        preskocOddelovace();
        if (i < delka && text[i] == kCarka) {
            if (i == delka - 1)
                polozky.append(QString());
            ++i;
            preskocOddelovace();
        }
    }
    return polozky;
}

TPolozkySeznamu::TPolozkySeznamu(QStringView text) : m_text(text.left(text.indexOf(QChar(0))))
{
    PreskocOddelovace();
}

void TPolozkySeznamu::PreskocOddelovace()
{
    while (m_i < m_text.size() && JeOddelovac(m_text[m_i]))
        ++m_i;
}

bool TPolozkySeznamu::Dalsi(QStringView& polozka)
{
    const qsizetype delka = m_text.size();
    if (m_prazdnaNaKonci) {
        m_prazdnaNaKonci = false;
        polozka = {};
        return true;
    }
    if (m_i >= delka)
        return false;
    if (m_text[m_i] == kUvozovka) {
        const qsizetype zacatek = ++m_i;
        const qsizetype uvozovka = m_text.indexOf(kUvozovka, m_i);
        if (uvozovka < 0) {
            polozka = m_text.mid(zacatek);
            m_i = delka;
        } else if (uvozovka + 1 >= delka || m_text[uvozovka + 1] != kUvozovka) {
            polozka = m_text.mid(zacatek, uvozovka - zacatek);
            m_i = uvozovka + 1;
        } else {
            // Runs between doubled quotes, joined with one quote each.
            m_spojena.truncate(0);
            qsizetype usek = zacatek;
            for (qsizetype dalsi = uvozovka;;) {
                m_spojena += m_text.mid(usek, (dalsi < 0 ? delka : dalsi) - usek);
                if (dalsi < 0) {
                    m_i = delka;
                    break;
                }
                m_i = dalsi + 1;
                if (m_i < delka && m_text[m_i] == kUvozovka) {
                    m_spojena += kUvozovka;
                    usek = ++m_i;
                    dalsi = m_text.indexOf(kUvozovka, m_i);
                    continue;
                }
                break;
            }
            polozka = m_spojena;
        }
    } else {
        const qsizetype zacatek = m_i;
        while (m_i < delka && m_text[m_i].unicode() > 32 && m_text[m_i] != kCarka)
            ++m_i;
        polozka = m_text.mid(zacatek, m_i - zacatek);
    }
    PreskocOddelovace();
    if (m_i < delka && m_text[m_i] == kCarka) {
        if (m_i == delka - 1)
            m_prazdnaNaKonci = true;
        ++m_i;
        PreskocOddelovace();
    }
    return true;
}

int PocetPolozekSeznamu(QStringView text)
{
    int pocet = 0;
    TPolozkySeznamu polozky(text);
    for (QStringView polozka; polozky.Dalsi(polozka);)
        ++pocet;
    return pocet;
}

QStringList RozdelNaRadky(const QString& text)
{
    // CR LF stands first in the pattern; otherwise the pair would count as two breaks and add an
    // empty line.
    static const QRegularExpression konecRadku(QStringLiteral("\r\n|\r|\n"));
    if (text.isEmpty())
        return {};
    QStringList radky = text.split(konecRadku);
    if (radky.back().isEmpty())
        radky.removeLast(); // a break at the very end starts no further line
    return radky;
}

QString SpojRadky(const QStringList& radky)
{
    QString text;
    for (const QString& radek : radky)
        text += radek + QStringLiteral("\r\n");
    return text;
}
