#include "DenikJson.h"

#include "ZapisJson.h"

#include "storage/DenniSoubor.h"
#include "storage/Relace.h"
#include "storage/VesnorChyba.h"
#include "writing/PorovnaniTextu.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {
const QString kDatum = QStringLiteral("datum");
const QString kPocet = QStringLiteral("pocet");
const QString kZazitky = QStringLiteral("zazitky");
const QString kNazev = QStringLiteral("nazev");
const QString kKategorie = QStringLiteral("kategorie");
const QString kWebId = QStringLiteral("webid");

// The lists of an experience as they appear in JSON: the stored key in lower case.
struct TPoleSeznamu
{
    QString klic;
    // A pointer to member lets one loop fill the lists of a TZaznam: zaznam.*pole.seznam picks the
    // list.
    QStringList TZaznam::*seznam;
    bool radky; // the two texts, one line per item
};

// Built once from PoleZaznamu, so a list field added there is accepted by the import without a
// change here.
const std::vector<TPoleSeznamu>& Seznamy()
{
    static const std::vector<TPoleSeznamu> seznamy = [] {
        std::vector<TPoleSeznamu> vysledek;
        for (const TPoleZaznamu& pole : PoleZaznamu())
            if (pole.JeSeznam())
                vysledek.push_back({pole.klic.toLower(), pole.seznam, pole.druh == TDruhPole::Radky});
        return vysledek;
    }();
    return seznamy;
}

QStringList ZnamaPoleZaznamu()
{
    QStringList znama = {kNazev, kKategorie};
    for (const TPoleSeznamu& pole : Seznamy())
        znama.append(pole.klic);
    znama.append(kWebId);
    return znama;
}

// Does not return, and the callers count on it: after a failed check they go straight on to use
// the value, such as *cislo.
[[noreturn]] void Chyba(const QString& misto, const QString& text)
{
    throw VesnorChyba(misto.isEmpty() ? text : misto + QStringLiteral(": ") + text, TDruhChyby::Data);
}

// A text for a message with its control characters written out, so a line break shows.
QString Viditelne(const QString& text)
{
    QString vysledek;
    for (const QChar znak : text) {
        if (znak == QLatin1Char('\n'))
            vysledek += QStringLiteral("\\n");
        else if (znak == QLatin1Char('\r'))
            vysledek += QStringLiteral("\\r");
        else if (znak.category() == QChar::Other_Control)
            vysledek += QStringLiteral("\\u%1").arg(znak.unicode(), 4, 16, QLatin1Char('0'));
        else
            vysledek += znak;
    }
    return vysledek;
}

// Refuses unknown fields instead of skipping them, so a misspelt name cannot lose data unnoticed.
// The comparison respects case: „Nazev“ is unknown.
void OverZnamaPole(const QJsonObject& objekt, const QStringList& znama, const QString& misto)
{
    for (const QString& klic : objekt.keys())
        if (!znama.contains(klic))
            Chyba(misto, QStringLiteral("neznámé pole „%1“ (známá pole: %2).")
                             .arg(klic, znama.join(QStringLiteral(", "))));
}

// JSON numbers arrive as doubles. 3.0 passes as 3, while 1.5 and texts do not. The range is
// checked before the cast because converting a double that does not fit an int is undefined
// behaviour.
std::optional<int> CeleCislo(const QJsonValue& hodnota)
{
    if (!hodnota.isDouble())
        return std::nullopt;
    const double cislo = hodnota.toDouble();
    if (cislo != std::floor(cislo) || cislo < std::numeric_limits<int>::min() ||
        cislo > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(cislo);
}

bool MaZalomeni(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Texts are compared and stored in NFC, the form in which the storage writes them anyway.
QString Nfc(const QString& text)
{
    // An e followed by a combining accent becomes one é. Without this, equal names could pass the
    // duplicate check, and the read-back in ImportujDny could differ from the input.
    return text.normalized(QString::NormalizationForm_C);
}

// A missing field is an empty list, but null is refused like anything else that is not an array.
// Positions in the messages start at 1.
QStringList SeznamTextu(const QJsonObject& objekt, const TPoleSeznamu& pole, const QString& misto)
{
    const QJsonValue hodnota = objekt.value(pole.klic);
    if (hodnota.isUndefined())
        return {};
    if (!hodnota.isArray())
        Chyba(misto, QStringLiteral("„%1“ musí být pole textů.").arg(pole.klic));
    QStringList texty;
    const QJsonArray polozky = hodnota.toArray();
    for (qsizetype n = 0; n < polozky.size(); ++n) {
        if (!polozky[n].isString())
            Chyba(
                misto,
                QStringLiteral("„%1“ musí být pole textů, položka %2 není text.").arg(pole.klic).arg(n + 1));
        const QString text = polozky[n].toString();
        // A line break inside an item would come back from storage as two lines. Other lists are
        // not checked here; what storage does not return unchanged is caught by the read-back in
        // ImportujDny.
        if (pole.radky && MaZalomeni(text))
            Chyba(misto,
                  QStringLiteral("řádek %1 v „%2“ obsahuje zalomení řádku; každý řádek patří do vlastní "
                                 "položky pole.")
                      .arg(n + 1)
                      .arg(pole.klic));
        texty.append(Nfc(text));
    }
    return texty;
}

TZaznam ZaznamZJson(const QJsonValue& hodnota, const QString& misto)
{
    if (!hodnota.isObject())
        Chyba(misto, QStringLiteral("zážitek musí být objekt."));
    const QJsonObject objekt = hodnota.toObject();
    OverZnamaPole(objekt, ZnamaPoleZaznamu(), misto);

    TZaznam zaznam;
    const QJsonValue nazev = objekt.value(kNazev);
    if (!nazev.isString())
        Chyba(misto, QStringLiteral("chybí název zážitku („nazev“ jako text)."));
    zaznam.nazev = Nfc(nazev.toString());
    if (zaznam.nazev.trimmed().isEmpty())
        Chyba(misto, QStringLiteral("název zážitku je prázdný."));
    if (MaZalomeni(zaznam.nazev))
        Chyba(misto, QStringLiteral("název zážitku obsahuje zalomení řádku."));
    // The day's header section has this name; the lookup of sections ignores case.
    if (zaznam.nazev.trimmed().compare(QLatin1String("DEN"), Qt::CaseInsensitive) == 0)
        Chyba(
            misto,
            QStringLiteral("název „%1“ nelze použít, patří hlavičce dne.").arg(NazevVeZprave(zaznam.nazev)));

    const QJsonValue kategorie = objekt.value(kKategorie);
    if (!kategorie.isUndefined()) {
        const auto cislo = CeleCislo(kategorie);
        if (!cislo || *cislo < -1)
            Chyba(misto, QStringLiteral("„kategorie“ musí být celé číslo od -1 (bez kategorie) výš."));
        zaznam.kategorie = *cislo;
    }
    for (const TPoleSeznamu& pole : Seznamy())
        zaznam.*pole.seznam = SeznamTextu(objekt, pole, misto);

    const QJsonValue webId = objekt.value(kWebId);
    if (!webId.isUndefined() && !webId.isNull()) {
        const auto cislo = CeleCislo(webId);
        if (!cislo)
            Chyba(misto, QStringLiteral("„webid“ musí být celé číslo nebo null."));
        zaznam.webId = *cislo;
    }
    return zaznam;
}

TDatumDne DatumZJson(const QJsonValue& hodnota, const QString& misto)
{
    // Anchored at the very ends: "$" alone also matches before a final line break.
    static const QRegularExpression tvar(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    if (!hodnota.isString())
        Chyba(misto, QStringLiteral("chybí datum („datum“ jako text RRRR-MM-DD)."));
    const QString text = hodnota.toString();
    if (!tvar.match(text).hasMatch())
        Chyba(misto,
              QStringLiteral("datum „%1“ není ve tvaru RRRR-MM-DD.").arg(NazevVeZprave(Viditelne(text))));
    try {
        return RozeberDatum(text);
    } catch (const VesnorChyba& chyba) {
        Chyba(misto, chyba.text());
    }
}

TDenImportu DenZJson(const QJsonValue& hodnota, qsizetype poradi, QSet<QString>& videneDny)
{
    QString misto = QStringLiteral("%1. den").arg(poradi);
    if (!hodnota.isObject())
        Chyba(misto, QStringLiteral("den musí být objekt."));
    const QJsonObject objekt = hodnota.toObject();
    OverZnamaPole(objekt, {kDatum, kPocet, kZazitky}, misto);

    TDenImportu den;
    den.datum = DatumZJson(objekt.value(kDatum), misto);
    misto = QStringLiteral("Den %1").arg(den.datum.kmen);
    if (videneDny.contains(den.datum.kmen))
        Chyba(misto, QStringLiteral("tento den je ve vstupu dvakrát."));
    videneDny.insert(den.datum.kmen);
    // The count is written from the experiences themselves; a given one only has to be a number.
    const QJsonValue pocet = objekt.value(kPocet);
    if (!pocet.isUndefined() && !CeleCislo(pocet))
        Chyba(misto, QStringLiteral("„pocet“ musí být celé číslo."));

    const QJsonValue zazitky = objekt.value(kZazitky);
    if (!zazitky.isArray() || zazitky.toArray().isEmpty())
        Chyba(misto, QStringLiteral("„zazitky“ musí být neprázdné pole zážitků."));
    const QJsonArray pole = zazitky.toArray();
    for (qsizetype n = 0; n < pole.size(); ++n) {
        TZaznam zaznam = ZaznamZJson(pole[n], misto + QStringLiteral(", %1. zážitek").arg(n + 1));
        // The editor's rule for names of a day ("Straße" is "STRASSE").
        for (const TZaznam& predchozi : den.zaznamy)
            if (TPravidloPorovnani{}.Stejne(predchozi.nazev, zaznam.nazev))
                Chyba(misto,
                      QStringLiteral("zážitek „%1“ je v tomto dni dvakrát (na velikosti písmen nezáleží).")
                          .arg(NazevVeZprave(zaznam.nazev)));
        den.zaznamy.push_back(std::move(zaznam));
    }
    return den;
}

QString RadekASloupec(const QByteArray& text, qsizetype pozice)
{
    const QByteArray pred = text.left(pozice);
    return QStringLiteral("řádek %1, sloupec %2")
        .arg(pred.count('\n') + 1)
        .arg(pozice - pred.lastIndexOf('\n'));
}

// The first backslash of a string whose escape JSON does not know ("\x41"), or -1. The parser
// would take the letter as it stands and store "x41".
qsizetype NeplatnaEscape(const QByteArray& json)
{
    bool vRetezci = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char znak = json[i];
        if (!vRetezci) {
            vRetezci = znak == '"';
            continue;
        }
        if (znak == '"') {
            vRetezci = false;
        } else if (znak == '\\') {
            const char dalsi = i + 1 < json.size() ? json[i + 1] : '\0';
            if (dalsi == 'u') {
                for (qsizetype k = i + 2; k < i + 6; ++k)
                    if (k >= json.size() || !std::isxdigit(static_cast<unsigned char>(json[k])))
                        return i;
            } else if (!std::strchr("\"\\/bfnrt", dalsi) || dalsi == '\0') {
                // strchr also finds the zero that ends its list, so a zero byte, which here also
                // stands for the end of the input, needs its own test.
                return i;
            }
            // Steps over the escaped character, so an escaped quote does not end the string and
            // the second of two backslashes does not begin another escape.
            ++i;
        }
    }
    return -1;
}
} // namespace

void ExportujDenik(const TRelace& relace, QIODevice& vystup)
{
    const auto zapis = [&](const QByteArray& bajty) {
        if (vystup.write(bajty) != bajty.size())
            throw VesnorChyba(QStringLiteral("Výstup nelze zapsat: %1").arg(vystup.errorString()),
                              TDruhChyby::Zapis);
    };
    // A few days at a time, so the whole diary never stands in memory at once and the cipher has
    // many values to work on side by side.
    constexpr size_t kDnuNaJednou = 16;
    QByteArray kus = "[\n";
    bool prvni = true;
    const std::vector<TSouborDne> soubory = SouboryDnu(relace.CestaDeniku());
    std::vector<TDatumDne> dny;
    for (size_t zacatek = 0; zacatek < soubory.size(); zacatek += kDnuNaJednou) {
        dny.clear();
        for (size_t n = zacatek; n < std::min(soubory.size(), zacatek + kDnuNaJednou); ++n)
            dny.push_back(RozeberDatum(soubory[n].datum));
        size_t dalsi = zacatek;
        NactiCeleDny(relace, dny, [&](TDen& den) {
            if (!prvni)
                kus += ",\n";
            prvni = false;
            PridejDenJakoJson(kus, soubory[dalsi++].kmen, den);
            if (kus.size() > (1 << 16)) {
                zapis(kus);
                kus.truncate(0);
            }
        });
    }
    kus += prvni ? "]\n" : "\n]\n";
    zapis(kus);
}

QByteArray ExportujDenik(const TRelace& relace)
{
    QByteArray vysledek;
    QBuffer vystup(&vysledek);
    vystup.open(QIODevice::WriteOnly);
    ExportujDenik(relace, vystup);
    return vysledek;
}

std::vector<TDenImportu> RozeberImport(const QByteArray& json)
{
    if (json.trimmed().isEmpty())
        Chyba({}, QStringLiteral("Vstup je prázdný, očekává se JSON pole dnů."));
    QJsonParseError chyba;
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &chyba);
    if (chyba.error != QJsonParseError::NoError)
        Chyba({}, QStringLiteral("Vstup není platný JSON (%1: %2).")
                      .arg(RadekASloupec(json, chyba.offset), chyba.errorString()));
    // Runs after the parser has accepted the text, since the scan relies on quotes that pair up.
    if (const qsizetype escape = NeplatnaEscape(json); escape >= 0)
        Chyba({}, QStringLiteral("Vstup není platný JSON (%1: neplatná sekvence „%2“ v textu).")
                      .arg(RadekASloupec(json, escape), QString::fromUtf8(json.mid(escape, 2))));
    if (!dokument.isArray())
        Chyba({}, QStringLiteral("Vstup musí být JSON pole dnů."));

    std::vector<TDenImportu> dny;
    QSet<QString> videneDny;
    const QJsonArray pole = dokument.array();
    for (qsizetype n = 0; n < pole.size(); ++n)
        dny.push_back(DenZJson(pole[n], n + 1, videneDny));
    return dny;
}
