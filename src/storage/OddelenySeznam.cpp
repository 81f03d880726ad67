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
    if (polozky.size() == 1 && polozky.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList zapsane;
    zapsane.reserve(polozky.size());
    for (const QString& polozka : polozky) {
        if (PotrebujeUvozovky(polozka)) {
            QString zdvojene = polozka;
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
        polozky.append(polozka);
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

QStringList RozdelNaRadky(const QString& text)
{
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
