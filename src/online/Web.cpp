/*
 * Judges the web service's replies and builds page addresses from an experience's type, id and
 * name. Upload and category replies arrive split into lines: the first is ignored, the second
 * decides between a problem, a message to show and success, and later lines are read only on
 * success. No function keeps state between calls.
 */
#include "online/Web.h"

#include <QLatin1Char>

#include <limits>

namespace {

bool JeProblem(const QStringList& radky)
{
    // A second line that opens with "<" is markup, such as an HTML error page, so it is never
    // passed on as the service's message.
    return radky.size() < 2 || radky.at(1).startsWith(QLatin1Char('<'));
}

} // namespace

TOdpovedNahrani VyhodnotNahrani(const QStringList& radky)
{
    TOdpovedNahrani odpoved;
    if (JeProblem(radky))
        return odpoved;
    if (radky.at(1) != kNahraniUspesne) {
        odpoved.druh = TOdpovedNahrani::Zprava;
        odpoved.zprava = radky.at(1);
        return odpoved;
    }
    // The upload counts as stored even when no usable id follows; webId then stays empty.
    odpoved.druh = TOdpovedNahrani::Ulozeno;
    if (radky.size() > 2) {
        bool ok = false;
        const qint64 id = radky.at(2).trimmed().toLongLong(&ok);
        // An id is an Integer of the day file; anything else is not an id the service gave.
        if (ok && id >= 0 && id <= std::numeric_limits<qint32>::max())
            odpoved.webId = id;
    }
    return odpoved;
}

TOdpovedKategorii VyhodnotKategorie(const QStringList& radky)
{
    TOdpovedKategorii odpoved;
    if (JeProblem(radky))
        return odpoved;
    if (radky.at(1) != QLatin1String("OK!")) {
        odpoved.druh = TOdpovedKategorii::Zprava;
        odpoved.zprava = radky.at(1);
        return odpoved;
    }
    odpoved.druh = TOdpovedKategorii::Seznam;
    for (qsizetype i = 2; i < radky.size(); ++i) {
        const QString& radek = radky.at(i);
        // Only the first hyphen splits: "12-Sny-noc" gives number 12 and text "Sny-noc". Without a
        // hyphen the number stays 0.
        const qsizetype pomlcka = radek.indexOf(QLatin1Char('-'));
        tkategorie kategorie;
        if (pomlcka < 0) {
            kategorie.Popis = radek;
        } else {
            kategorie.Cislo = radek.left(pomlcka).toInt(); // 0 when unreadable
            kategorie.Popis = radek.mid(pomlcka + 1);
        }
        odpoved.kategorie.push_back(kategorie);
    }
    return odpoved;
}

bool HlaseniPrijato(const QString& spojeno)
{
    return spojeno.trimmed() == kHlaseniPrijato;
}

QString NazevVAdrese(const QString& nazev)
{
    QString cast = nazev;
    for (const QChar znak : QStringLiteral(",.:?! +*/()"))
        cast.replace(znak, QLatin1Char('-'), Qt::CaseInsensitive);
    // The two strings pair up by index and must stay equally long. Matching ignores case, so "Š"
    // also becomes a lower-case "s".
    const QString z = QStringLiteral("ěščřžýáíéóůúýďňť");
    const QString na = QStringLiteral("escrzyaieouuydnt");
    for (qsizetype i = 0; i < z.size(); ++i)
        cast.replace(z.at(i), na.at(i), Qt::CaseInsensitive);
    for (const QChar znak : QStringLiteral("#\"&'"))
        cast.replace(znak, QLatin1Char('-'), Qt::CaseInsensitive);
    cast.replace(QStringLiteral("---"), QStringLiteral("-"));
    // Each pass roughly halves a run of hyphens: seven become three in the line above, then two,
    // then one.
    for (int i = 0; i < 4; ++i)
        cast.replace(QStringLiteral("--"), QStringLiteral("-"));
    return cast;
}

QString SlozkaTypuNaWebu(int cisloTypu)
{
    static const QString kSlozky[] = {QStringLiteral("astralni/"), QStringLiteral("bezny/"),
                                      QStringLiteral("magicky/"), QStringLiteral("lunaret/")};
    return cisloTypu >= 0 && cisloTypu < 4 ? kSlozky[cisloTypu] : QString();
}

QString AdresaZazitku(const QString& webovaSluzba, int cisloTypu, const QString& webId, const QString& nazev)
{
    QString hostitel = webovaSluzba;
    while (hostitel.endsWith(QLatin1Char('/')))
        hostitel.chop(1);
    // Type 1, id 25 and the name "Můj sen" give a page path of "/bezny/25-Muj-sen.html".
    return hostitel + QLatin1Char('/') + SlozkaTypuNaWebu(cisloTypu) + webId + QLatin1Char('-') +
           NazevVAdrese(nazev) + QStringLiteral(".html");
}
