#include "import/CiziDeniky.h"

#include "storage/VesnorChyba.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

#include <yaml.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace {

[[noreturn]] void Chyba(const QString& text)
{
    throw VesnorChyba(text, TDruhChyby::Data);
}

QByteArray PrectiSoubor(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        Chyba(QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(cesta, soubor.errorString()));
    return soubor.readAll();
}

QString DatumVeZprave(int rok, int mesic, int den)
{
    return QStringLiteral("%1-%2-%3")
        .arg(rok, 4, 10, QLatin1Char('0'))
        .arg(mesic, 2, 10, QLatin1Char('0'))
        .arg(den, 2, 10, QLatin1Char('0'));
}

// Only the four-digit years our day files can be named by.
QDate PlatneDatum(int rok, int mesic, int den)
{
    const QDate datum(rok, mesic, den);
    return datum.isValid() && rok >= 1 && rok <= 9999 ? datum : QDate();
}

QString Radky(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// ---- RedNotebook ----

const QRegularExpression& VzorMesice()
{
    static const QRegularExpression vzor(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})\\.txt")));
    return vzor;
}

struct TYamlParser
{
    yaml_parser_t parser;
    TYamlParser() { yaml_parser_initialize(&parser); }
    ~TYamlParser() { yaml_parser_delete(&parser); }
    TYamlParser(const TYamlParser&) = delete;
    TYamlParser& operator=(const TYamlParser&) = delete;
};

struct TYamlDokument
{
    yaml_document_t dokument{};
    bool nacten = false;
    ~TYamlDokument()
    {
        if (nacten)
            yaml_document_delete(&dokument);
    }
    yaml_node_t* Uzel(int index) { return yaml_document_get_node(&dokument, index); }
};

QString Skalar(const yaml_node_t* uzel)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(uzel->data.scalar.value),
                             qsizetype(uzel->data.scalar.length));
}

// A plain null ("null", "~" or nothing): YAML's null, which the loader leaves as text.
bool JeNull(const yaml_node_t* uzel)
{
    if (uzel->type != YAML_SCALAR_NODE || uzel->data.scalar.style != YAML_PLAIN_SCALAR_STYLE)
        return false;
    const QString text = Skalar(uzel);
    return text.isEmpty() || text == QLatin1String("~") ||
           text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

// The texts of a category's value: the keys of a map ({entry: null}), the items of a list, or
// one text.
QStringList PolozkyKategorie(TYamlDokument& dokument, yaml_node_t* hodnota)
{
    QStringList polozky;
    const auto pridej = [&](yaml_node_t* uzel) {
        if (uzel && uzel->type == YAML_SCALAR_NODE && !JeNull(uzel))
            polozky.append(Skalar(uzel));
    };
    if (!hodnota)
        return polozky;
    if (hodnota->type == YAML_MAPPING_NODE) {
        for (yaml_node_pair_t* par = hodnota->data.mapping.pairs.start; par < hodnota->data.mapping.pairs.top;
             ++par)
            pridej(dokument.Uzel(par->key));
    } else if (hodnota->type == YAML_SEQUENCE_NODE) {
        for (yaml_node_item_t* polozka = hodnota->data.sequence.items.start;
             polozka < hodnota->data.sequence.items.top; ++polozka)
            pridej(dokument.Uzel(*polozka));
    } else {
        pridej(hodnota);
    }
    return polozky;
}

bool JeZnakStitku(QChar znak)
{
    return znak.isLetterOrNumber() || znak.isMark() || znak == QLatin1Char('_') || znak == QLatin1Char('-');
}

// A link as RedNotebook's text holds it, bare or inside its link markup: its "#" is a part of
// the address, never a tag.
bool JeOdkaz(QStringView slovo)
{
    return slovo.contains(u"://") || slovo.contains(u"www.", Qt::CaseInsensitive) ||
           slovo.contains(u"mailto:", Qt::CaseInsensitive);
}

// ---- Almanah ----

// One connection of our own for each reading, so readings on several threads never meet.
class TSpojeniAlmanahu
{
public:
    explicit TSpojeniAlmanahu(const QString& soubor)
        : m_nazev(QStringLiteral("vesnor-almanah-%1").arg(s_citac.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nazev);
        db.setDatabaseName(soubor);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            Chyba(
                QStringLiteral("Databázi Almanah „%1“ nelze otevřít: %2").arg(soubor, db.lastError().text()));
    }
    ~TSpojeniAlmanahu()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nazev, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nazev);
    }
    TSpojeniAlmanahu(const TSpojeniAlmanahu&) = delete;
    TSpojeniAlmanahu& operator=(const TSpojeniAlmanahu&) = delete;

    QSqlDatabase Db() const { return QSqlDatabase::database(m_nazev, false); }

private:
    static inline QAtomicInteger<int> s_citac{0};
    QString m_nazev;
};

constexpr char kHlavickaSqlite[] = "SQLite format 3";
constexpr char kHlavickaGtk[] = "GTKTEXTBUFFERCONTENTS-0001";

// ---- Lifeograph ----

constexpr char kHlavickaLifeographu[] = "LIFEOGRAPHDB";
constexpr int kPrvniNepodporovanaVerze = 2000;

} // namespace

QString NazevFormatu(TCiziFormat format)
{
    switch (format) {
    case TCiziFormat::RedNotebook:
        return QStringLiteral("RedNotebook");
    case TCiziFormat::Almanah:
        return QStringLiteral("Almanah");
    case TCiziFormat::Lifeograph:
        return QStringLiteral("Lifeograph");
    }
    return {};
}

std::optional<TCiziFormat> PoznejFormat(const QString& cesta)
{
    const QFileInfo info(cesta);
    if (info.isDir()) {
        const QStringList mesice = QDir(cesta).entryList({QStringLiteral("*.txt")}, QDir::Files);
        for (const QString& nazev : mesice)
            if (VzorMesice().match(nazev).hasMatch())
                return TCiziFormat::RedNotebook;
        return std::nullopt;
    }
    if (!info.isFile())
        return std::nullopt;
    if (VzorMesice().match(info.fileName()).hasMatch())
        return TCiziFormat::RedNotebook;
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray zacatek = soubor.read(32);
    if (zacatek.startsWith(QByteArrayView(kHlavickaSqlite, sizeof kHlavickaSqlite)))
        return TCiziFormat::Almanah;
    if (zacatek.startsWith(kHlavickaLifeographu))
        return TCiziFormat::Lifeograph;
    return std::nullopt;
}

TCtenyDenik CtiCiziDenik(TCiziFormat format, const QString& cesta)
{
    switch (format) {
    case TCiziFormat::RedNotebook:
        return CtiRedNotebook(cesta);
    case TCiziFormat::Almanah:
        return CtiAlmanah(cesta);
    case TCiziFormat::Lifeograph:
        if (!QFileInfo(cesta).isFile())
            Chyba(QStringLiteral("Soubor „%1“ neexistuje.").arg(cesta));
        return RozeberLifeograph(PrectiSoubor(cesta));
    }
    return {};
}

TCtenyDenik CtiRedNotebook(const QString& cesta)
{
    const QFileInfo info(cesta);
    const QString slozka = info.isFile() ? info.path() : cesta;
    if (!QFileInfo(slozka).isDir())
        Chyba(QStringLiteral("Složka „%1“ neexistuje.").arg(cesta));
    TCtenyDenik vysledek;
    // Names sort in calendar order: four-digit year, two-digit month.
    const QStringList soubory = QDir(slozka).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    bool nejakyMesic = false;
    for (const QString& nazev : soubory) {
        const QRegularExpressionMatch shoda = VzorMesice().match(nazev);
        if (!shoda.hasMatch())
            continue;
        nejakyMesic = true;
        TCtenyDenik mesic =
            RozeberMesicRedNotebook(PrectiSoubor(QDir(slozka).filePath(nazev)), shoda.captured(1).toInt(),
                                    shoda.captured(2).toInt(), nazev);
        for (TCiziZapis& zapis : mesic.zapisy)
            vysledek.zapisy.push_back(std::move(zapis));
        vysledek.vynechano += mesic.vynechano;
    }
    if (!nejakyMesic)
        Chyba(QStringLiteral("Ve složce „%1“ není žádný měsíční soubor RedNotebooku (RRRR-MM.txt).")
                  .arg(slozka));
    return vysledek;
}

TCtenyDenik RozeberMesicRedNotebook(const QByteArray& obsah, int rok, int mesic, const QString& soubor)
{
    TCtenyDenik vysledek;
    TYamlParser parser;
    yaml_parser_set_input_string(&parser.parser, reinterpret_cast<const unsigned char*>(obsah.constData()),
                                 size_t(obsah.size()));
    TYamlDokument dokument;
    if (!yaml_parser_load(&parser.parser, &dokument.dokument))
        Chyba(QStringLiteral("Soubor „%1“ není platný YAML (řádek %2: %3).")
                  .arg(soubor)
                  .arg(parser.parser.problem_mark.line + 1)
                  .arg(QString::fromUtf8(parser.parser.problem ? parser.parser.problem : "")));
    dokument.nacten = true;
    yaml_node_t* koren = yaml_document_get_root_node(&dokument.dokument);
    if (!koren || JeNull(koren))
        return vysledek; // an empty month
    if (koren->type != YAML_MAPPING_NODE)
        Chyba(QStringLiteral("Soubor „%1“ nemá tvar měsíce RedNotebooku (mapa čísel dnů).").arg(soubor));

    // Days in calendar order, whatever order the file keeps.
    std::map<int, TCiziZapis> dny;
    for (yaml_node_pair_t* par = koren->data.mapping.pairs.start; par < koren->data.mapping.pairs.top;
         ++par) {
        yaml_node_t* klic = dokument.Uzel(par->key);
        yaml_node_t* hodnota = dokument.Uzel(par->value);
        bool cislo = false;
        const int den = klic && klic->type == YAML_SCALAR_NODE ? Skalar(klic).trimmed().toInt(&cislo) : 0;
        const QDate datum = cislo ? PlatneDatum(rok, mesic, den) : QDate();
        if (!datum.isValid()) {
            vysledek.vynechano.append(QStringLiteral("%1: den „%2“ není platné datum.")
                                          .arg(soubor, klic && klic->type == YAML_SCALAR_NODE
                                                           ? Skalar(klic).left(20)
                                                           : QStringLiteral("?")));
            continue;
        }
        if (dny.count(den)) {
            vysledek.vynechano.append(
                QStringLiteral("%1: den %2 je v souboru dvakrát, druhý výskyt vynechán.")
                    .arg(soubor)
                    .arg(den));
            continue;
        }
        TCiziZapis zapis;
        zapis.den = datum;
        if (hodnota && hodnota->type == YAML_MAPPING_NODE) {
            for (yaml_node_pair_t* pole = hodnota->data.mapping.pairs.start;
                 pole < hodnota->data.mapping.pairs.top; ++pole) {
                yaml_node_t* nazev = dokument.Uzel(pole->key);
                yaml_node_t* obsahPole = dokument.Uzel(pole->value);
                if (!nazev || nazev->type != YAML_SCALAR_NODE)
                    continue;
                const QString kategorie = Skalar(nazev);
                if (kategorie == QLatin1String("text")) {
                    if (obsahPole && obsahPole->type == YAML_SCALAR_NODE && !JeNull(obsahPole))
                        zapis.text = Radky(Skalar(obsahPole));
                    continue;
                }
                const QStringList polozky = PolozkyKategorie(dokument, obsahPole);
                if (kategorie.compare(QLatin1String("tags"), Qt::CaseInsensitive) == 0) {
                    zapis.stitky += polozky;
                } else if (polozky.isEmpty()) {
                    zapis.stitky.append(kategorie);
                } else {
                    for (const QString& polozka : polozky)
                        zapis.stitky.append(kategorie + QStringLiteral(": ") + polozka);
                }
            }
        } else if (hodnota && hodnota->type == YAML_SCALAR_NODE && !JeNull(hodnota)) {
            zapis.text = Radky(Skalar(hodnota));
        }
        zapis.stitky += StitkyZTextuRedNotebook(zapis.text);
        dny.emplace(den, std::move(zapis));
    }
    for (auto& [den, zapis] : dny)
        vysledek.zapisy.push_back(std::move(zapis));
    return vysledek;
}

QStringList StitkyZTextuRedNotebook(const QString& text)
{
    QStringList stitky;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        qsizetype konec = i;
        while (konec < text.size() && !text[konec].isSpace())
            ++konec;
        const QStringView slovo = QStringView(text).mid(i, konec - i);
        if (!JeOdkaz(slovo)) {
            for (qsizetype k = 0; k < slovo.size(); ++k) {
                // "#" starts a tag only where no word goes on before it ("a#b", "##b" are none).
                if (slovo[k] != QLatin1Char('#') ||
                    (k > 0 && (JeZnakStitku(slovo[k - 1]) || slovo[k - 1] == QLatin1Char('#'))))
                    continue;
                qsizetype j = k + 1;
                while (j < slovo.size() && JeZnakStitku(slovo[j]))
                    ++j;
                QString stitek = slovo.mid(k + 1, j - k - 1).toString();
                while (stitek.endsWith(QLatin1Char('-')))
                    stitek.chop(1);
                // "#1" and "#2019" are numbers, not tags.
                const bool maPismeno =
                    std::any_of(stitek.cbegin(), stitek.cend(), [](QChar znak) { return znak.isLetter(); });
                if (maPismeno && !stitky.contains(stitek, Qt::CaseInsensitive))
                    stitky.append(stitek);
                k = j - 1;
            }
        }
        i = konec;
    }
    return stitky;
}

QString TextAlmanahu(const QByteArray& obsah)
{
    if (!obsah.startsWith(kHlavickaGtk))
        return Radky(QString::fromUtf8(obsah));
    // The magic, a 32-bit big-endian length, then the markup; the text lies in its <text>.
    constexpr qsizetype kZacatek = sizeof kHlavickaGtk - 1 + 4;
    if (obsah.size() < kZacatek)
        Chyba(QStringLiteral("Formátovaný text zápisu je zkrácený."));
    const auto bajt = [&](qsizetype n) { return quint32(quint8(obsah[sizeof kHlavickaGtk - 1 + n])); };
    const quint32 delka = bajt(0) << 24 | bajt(1) << 16 | bajt(2) << 8 | bajt(3);
    if (delka > quint32(obsah.size() - kZacatek))
        Chyba(QStringLiteral("Formátovaný text zápisu je zkrácený."));
    QXmlStreamReader xml(obsah.mid(kZacatek, qsizetype(delka)));
    QString text;
    int hloubkaTextu = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (hloubkaTextu > 0 || xml.name() == QLatin1String("text"))
                ++hloubkaTextu;
            break;
        case QXmlStreamReader::EndElement:
            if (hloubkaTextu > 0)
                --hloubkaTextu;
            break;
        case QXmlStreamReader::Characters:
            if (hloubkaTextu > 0)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        Chyba(QStringLiteral("Formátovaný text zápisu nelze přečíst: %1").arg(xml.errorString()));
    return Radky(text);
}

TCtenyDenik CtiAlmanah(const QString& soubor)
{
    if (!QFileInfo(soubor).isFile())
        Chyba(QStringLiteral("Soubor „%1“ neexistuje.").arg(soubor));
    {
        QFile hlavicka(soubor);
        if (!hlavicka.open(QIODevice::ReadOnly))
            Chyba(QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(soubor, hlavicka.errorString()));
        if (!hlavicka.read(16).startsWith(QByteArrayView(kHlavickaSqlite, sizeof kHlavickaSqlite)))
            Chyba(QStringLiteral("Soubor „%1“ není nešifrovaná databáze Almanah (SQLite). Šifrovaný deník "
                                 "nejdřív v Almanahu dešifrujte.")
                      .arg(soubor));
    }

    TCtenyDenik vysledek;
    TSpojeniAlmanahu spojeni(soubor);
    {
        const QSqlDatabase db = spojeni.Db();
        if (!db.tables().contains(QStringLiteral("entries")))
            Chyba(QStringLiteral("Databáze „%1“ není deník Almanah: chybí tabulka entries.").arg(soubor));

        std::map<std::tuple<int, int, int>, QStringList> stitky;
        if (db.tables().contains(QStringLiteral("entry_tag"))) {
            QSqlQuery dotaz(db);
            if (!dotaz.exec(QStringLiteral("SELECT year, month, day, tag FROM entry_tag ORDER BY rowid")))
                Chyba(
                    QStringLiteral("Štítky deníku Almanah nelze přečíst: %1").arg(dotaz.lastError().text()));
            while (dotaz.next())
                stitky[{dotaz.value(0).toInt(), dotaz.value(1).toInt(), dotaz.value(2).toInt()}].append(
                    dotaz.value(3).toString());
        }

        QSqlQuery dotaz(db);
        if (!dotaz.exec(
                QStringLiteral("SELECT year, month, day, content FROM entries ORDER BY year, month, day")))
            Chyba(QStringLiteral("Zápisy deníku Almanah nelze přečíst: %1").arg(dotaz.lastError().text()));
        while (dotaz.next()) {
            const int rok = dotaz.value(0).toInt();
            const int mesic = dotaz.value(1).toInt();
            const int den = dotaz.value(2).toInt();
            const QDate datum = PlatneDatum(rok, mesic, den);
            if (!datum.isValid()) {
                vysledek.vynechano.append(QStringLiteral("Zápis s datem %1 není platné datum.")
                                              .arg(DatumVeZprave(rok, mesic, den)));
                continue;
            }
            TCiziZapis zapis;
            zapis.den = datum;
            try {
                zapis.text = TextAlmanahu(dotaz.value(3).toByteArray());
            } catch (const VesnorChyba& chyba) {
                Chyba(QStringLiteral("Den %1: %2").arg(datum.toString(Qt::ISODate), chyba.text()));
            }
            if (const auto nalezene = stitky.find({rok, mesic, den}); nalezene != stitky.end())
                zapis.stitky = nalezene->second;
            vysledek.zapisy.push_back(std::move(zapis));
        }
    }
    return vysledek;
}

TCtenyDenik RozeberLifeograph(const QByteArray& obsah)
{
    QList<QByteArray> radky = obsah.split('\n');
    for (QByteArray& radek : radky)
        if (radek.endsWith('\r'))
            radek.chop(1);
    if (radky.isEmpty() || radky.front() != kHlavickaLifeographu)
        Chyba(QStringLiteral("Soubor není deník Lifeograph (chybí úvodní řádek LIFEOGRAPHDB)."));

    // The header: up to the first element or the first empty line.
    qsizetype i = 1;
    std::optional<int> verze;
    for (; i < radky.size() && !radky[i].isEmpty() && !radky[i].startsWith("ID"); ++i) {
        const QByteArray& radek = radky[i];
        if (radek.startsWith("V ")) {
            bool cislo = false;
            verze = radek.mid(2).trimmed().toInt(&cislo);
            if (!cislo)
                verze.reset();
        } else if (radek.startsWith("E ")) {
            const QByteArray sifrovano = radek.mid(2).trimmed();
            if (sifrovano == "yes" || sifrovano == "y")
                Chyba(QStringLiteral("Deník Lifeograph je zašifrovaný. Uložte jej v Lifeographu bez hesla a "
                                     "importujte tu kopii."));
        }
    }
    if (!verze)
        Chyba(QStringLiteral("Deník Lifeograph nemá v hlavičce verzi souboru (řádek „V“)."));
    if (*verze >= kPrvniNepodporovanaVerze)
        Chyba(QStringLiteral("Verzi souboru Lifeograph %1 zatím neumím přečíst (umím verze nižší než %2).")
                  .arg(*verze)
                  .arg(kPrvniNepodporovanaVerze));

    TCtenyDenik vysledek;
    std::optional<TCiziZapis> zapis; // the entry being read
    bool bezData = false;            // the element being read is an entry without a date
    QStringList odstavce;
    qsizetype bezDataPocet = 0;
    const auto uzavri = [&] {
        if (zapis) {
            zapis->text = odstavce.join(QLatin1Char('\n'));
            zapis->nazev = odstavce.value(0).trimmed();
            vysledek.zapisy.push_back(std::move(*zapis));
        }
        zapis.reset();
        odstavce.clear();
        bezData = false;
    };
    static const QRegularExpression cisloNaKonci(QStringLiteral("([0-9]+)$"));
    for (; i < radky.size(); ++i) {
        const QByteArray& radek = radky[i];
        if (radek.startsWith("ID")) {
            uzavri();
            continue;
        }
        if (radek.startsWith('E')) {
            const QRegularExpressionMatch shoda = cisloNaKonci.match(QString::fromLatin1(radek));
            bool cislo = false;
            const quint64 hodnota = shoda.hasMatch() ? shoda.captured(1).toULongLong(&cislo) : 0;
            if (!cislo || hodnota > 0xFFFFFFFFu)
                continue;
            // Every entry starts with its date line, whether an element line came before or not.
            uzavri();
            const auto datum = quint32(hodnota);
            // The top bit marks an entry kept by order only (a topic or a list), with no day.
            if (datum & 0x80000000u) {
                ++bezDataPocet;
                bezData = true;
                continue;
            }
            const QDate den =
                PlatneDatum(int(datum >> 19), int((datum >> 15) & 0xF), int((datum >> 10) & 0x1F));
            if (!den.isValid()) {
                vysledek.vynechano.append(
                    QStringLiteral("Zápis s číslem data %1 nemá platné datum.").arg(datum));
                bezData = true;
                continue;
            }
            zapis = TCiziZapis{};
            zapis->den = den;
            continue;
        }
        if (radek.startsWith('P') && (zapis || bezData)) {
            if (zapis)
                odstavce.append(QString::fromUtf8(radek.mid(radek.startsWith("P ") ? 2 : 1)));
            continue;
        }
        if (radek.startsWith("T ") && zapis) {
            const QString stitek = QString::fromUtf8(radek.mid(2)).trimmed();
            if (!stitek.isEmpty())
                zapis->stitky.append(stitek);
        }
    }
    uzavri();
    if (bezDataPocet > 0)
        vysledek.vynechano.append(QStringLiteral("Zápisy bez data (témata, seznamy): %1.").arg(bezDataPocet));
    return vysledek;
}
