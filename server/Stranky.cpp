#include "Stranky.h"

#include "AdresaZazitku.h"

#include "storage/OddelenySeznam.h"
#include "writing/ZarunTyp.h"

#include <QLocale>
#include <QUrl>

namespace vesnorweb {

namespace {
const QString kNazevSluzby = QStringLiteral("Vesnor na webu");

QString Sablona(const QString& titulek, const QString& telo)
{
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>%1</title>\n"
               "<style>\n"
               "body{font-family:\"DejaVu "
               "Sans\",Verdana,sans-serif;margin:0;background:#f4f1ea;color:#222;}\n"
               "header{background:#2d3a5a;color:#fff;padding:0.8em 1.5em;}\n"
               "header a{color:#fff;text-decoration:none;margin-right:1.2em;}\n"
               "main{max-width:46em;margin:1.5em auto;background:#fff;padding:1.2em 1.8em;"
               "border-radius:6px;box-shadow:0 1px 4px rgba(0,0,0,.15);}\n"
               "h1{font-size:1.5em;margin-top:0;} .udaje{color:#555;font-size:.9em;}\n"
               ".text{white-space:pre-wrap;line-height:1.5;} "
               ".polozka{display:inline-block;background:#e8ecf5;"
               "border-radius:3px;padding:0 .4em;margin:0 .3em .3em 0;}\n"
               "ul.zazitky{list-style:none;padding:0;} ul.zazitky li{padding:.5em 0;border-bottom:1px solid "
               "#eee;}\n"
               ".chyba{color:#a00;font-weight:bold;} .hotovo{color:#060;font-weight:bold;}\n"
               "label{display:block;margin-top:.8em;} input{font-size:1em;padding:.2em;}\n"
               "</style>\n</head>\n<body>\n<header><a href=\"/\">%2</a><a "
               "href=\"/registrace.php\">Registrace</a>"
               "</header>\n<main>\n%3</main>\n</body>\n</html>\n")
        .arg(Escapuj(titulek), Escapuj(kNazevSluzby), telo);
}

QString Odkaz(const TZazitekWebu& z)
{
    // The name part may hold any character; the link carries it percent-encoded.
    return QString::fromLatin1(QUrl::toPercentEncoding(CestaZazitku(z.typ, z.id, z.nadpis), "/"));
}

QString Datum(const QDate& datum)
{
    return datum.toString(QStringLiteral("d. M. yyyy"));
}

QString NazevTypu(int typ)
{
    return typ >= 0 && typ < 4 ? ZarunTypy()[std::size_t(typ)].nazev : QString();
}

QString Hodnoceni(int hodnoceni)
{
    static const QStringList kNazvy{QStringLiteral("Žádné"),  QStringLiteral("Nejhorší"),
                                    QStringLiteral("Ujde"),   QStringLiteral("Normální"),
                                    QStringLiteral("Skvělý"), QStringLiteral("Nejlepší")};
    return hodnoceni >= 0 && hodnoceni < kNazvy.size()
               ? QStringLiteral("%1 %2").arg(hodnoceni).arg(kNazvy[hodnoceni])
               : QString();
}
} // namespace

QString Escapuj(const QString& text)
{
    QString vysledek;
    vysledek.reserve(text.size() + text.size() / 8);
    for (const QChar znak : text) {
        switch (znak.unicode()) {
        case u'<':
            vysledek += QLatin1String("&lt;");
            break;
        case u'>':
            vysledek += QLatin1String("&gt;");
            break;
        case u'&':
            vysledek += QLatin1String("&amp;");
            break;
        case u'"':
            vysledek += QLatin1String("&quot;");
            break;
        case u'\'':
            vysledek += QLatin1String("&#39;");
            break;
        default:
            vysledek += znak;
        }
    }
    return vysledek;
}

QByteArray StrankaDomu(const QList<TZazitekWebu>& zazitky)
{
    QString telo = QStringLiteral("<h1>Nejnovější zážitky</h1>\n");
    if (zazitky.isEmpty()) {
        telo += QStringLiteral("<p>Zatím tu není žádný veřejný zážitek.</p>\n");
    } else {
        telo += QStringLiteral("<ul class=\"zazitky\">\n");
        for (const TZazitekWebu& z : zazitky) {
            telo += QStringLiteral(
                        "<li><a href=\"%1\">%2</a><br><span class=\"udaje\">%3 · %4 · %5</span></li>\n")
                        .arg(Escapuj(Odkaz(z)), Escapuj(z.nadpis), Escapuj(NazevTypu(z.typ)),
                             Escapuj(Datum(z.datum)), Escapuj(z.login));
        }
        telo += QStringLiteral("</ul>\n");
    }
    telo += QStringLiteral("<p>Zážitky sem ukládá deník Vesnor z karty Web. Účet si založíte na stránce "
                           "<a href=\"/registrace.php\">Registrace</a>.</p>\n");
    return Sablona(kNazevSluzby, telo).toUtf8();
}

QByteArray StrankaZazitku(const TZazitekWebu& z)
{
    const TZarunTyp& typ = ZarunTypy()[std::size_t(std::clamp(z.typ, 0, 3))];
    QString telo = QStringLiteral("<h1>%1</h1>\n<p class=\"udaje\">%2 · %3 · zapsal(a) %4</p>\n<dl>\n")
                       .arg(Escapuj(z.nadpis), Escapuj(typ.nazev), Escapuj(Datum(z.datum)), Escapuj(z.login));
    const auto radek = [&telo](const QString& popisek, const QString& hodnotaHtml) {
        telo += QStringLiteral("<dt>%1</dt><dd>%2</dd>\n").arg(Escapuj(popisek), hodnotaHtml);
    };
    radek(QStringLiteral("Kategorie:"),
          Escapuj(z.kategorie.isEmpty() ? QStringLiteral("Ostatní") : z.kategorie));
    if (z.hodnoceni >= 0)
        radek(QStringLiteral("Hodnocení:"), Escapuj(Hodnoceni(z.hodnoceni)));
    if (!z.cas.isEmpty())
        radek(QStringLiteral("Upřesnění času:"), Escapuj(z.cas));
    for (std::size_t i = 0; i < z.polozky.size(); ++i) {
        const QStringList polozky = RozdelSeznam(z.polozky[i]);
        if (polozky.isEmpty())
            continue;
        QString html;
        for (const QString& polozka : polozky)
            html += QStringLiteral("<span class=\"polozka\">%1</span>").arg(Escapuj(polozka));
        radek(typ.popiskySeznamu[i], html);
    }
    telo += QStringLiteral("</dl>\n<div class=\"text\">%1</div>\n").arg(Escapuj(z.obsah));
    if (!z.poznamky.trimmed().isEmpty())
        telo += QStringLiteral("<h2>Poznámky</h2>\n<div class=\"text\">%1</div>\n").arg(Escapuj(z.poznamky));
    return Sablona(z.nadpis + QStringLiteral(" – ") + kNazevSluzby, telo).toUtf8();
}

QByteArray StrankaRegistrace(const QString& login, const QString& heslo, const QString& zprava, bool chyba)
{
    QString telo = QStringLiteral("<h1>Registrace</h1>\n");
    if (!zprava.isEmpty())
        telo += QStringLiteral("<p class=\"%1\">%2</p>\n")
                    .arg(chyba ? QStringLiteral("chyba") : QStringLiteral("hotovo"), Escapuj(zprava));
    telo +=
        QStringLiteral(
            "<p>Účet slouží k ukládání zážitků z deníku Vesnor. Jméno i heslo smí obsahovat jen písmena "
            "bez diakritiky, číslice, mezeru a znaky - . _ (nejvýše 20 znaků); heslo má aspoň 6 znaků.</p>\n"
            "<form method=\"post\" action=\"/registrace.php\">\n"
            "<label for=\"login\">Uživatel:</label>\n"
            "<input id=\"login\" name=\"login\" maxlength=\"20\" required value=\"%1\">\n"
            "<label for=\"heslo\">Heslo:</label>\n"
            "<input id=\"heslo\" name=\"heslo\" type=\"password\" maxlength=\"20\" required "
            "autocomplete=\"new-password\" value=\"%2\">\n"
            "<label for=\"heslo2\">Heslo znovu:</label>\n"
            "<input id=\"heslo2\" name=\"heslo2\" type=\"password\" maxlength=\"20\" required "
            "autocomplete=\"new-password\" value=\"%2\">\n"
            "<p><button type=\"submit\">Registrovat</button></p>\n</form>\n"
            "<p>V programu pak zadejte stejné jméno a heslo v Nastavení, skupina "
            "„Údaje pro ukládání na server“.</p>\n")
            .arg(Escapuj(login), Escapuj(heslo));
    return Sablona(QStringLiteral("Registrace – ") + kNazevSluzby, telo).toUtf8();
}

QByteArray StrankaZalozenehoUctu(const QString& login)
{
    const QString telo =
        QStringLiteral("<h1>Registrace</h1>\n<p class=\"hotovo\">Účet %1 byl založen.</p>\n"
                       "<p>V programu Vesnor zadejte v Nastavení stejné jméno a heslo; zážitky "
                       "pak uložíte tlačítkem „Uložit na web“.</p>\n")
            .arg(Escapuj(login));
    return Sablona(QStringLiteral("Registrace – ") + kNazevSluzby, telo).toUtf8();
}

QByteArray StrankaChyby(const QString& nadpis, const QString& text)
{
    return Sablona(nadpis,
                   QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n<p><a href=\"/\">Zpět na úvodní stránku</a></p>\n")
                       .arg(Escapuj(nadpis), Escapuj(text)))
        .toUtf8();
}

} // namespace vesnorweb
