#include "writing/KontrolaPravopisu.h"

#include "storage/IniSoubor.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

#include <optional>

namespace {

const QString kSekce = QStringLiteral("Pravopis");
const QString kKlicKontrola = QStringLiteral("Kontrola");

std::optional<QStringList>& SlozkyProTesty()
{
    static std::optional<QStringList> slozky;
    return slozky;
}

bool JeApostrof(QChar znak)
{
    return znak == QLatin1Char('\'') || znak == QChar(0x2019);
}

bool JeSoucastSlova(QChar znak)
{
    return znak.isLetter() || znak.isMark() || znak.isDigit();
}

} // namespace

QList<TUsekSlova> SlovaKeKontrole(QStringView text)
{
    QList<TUsekSlova> slova;
    const qsizetype delka = text.size();
    qsizetype i = 0;
    while (i < delka) {
        if (!JeSoucastSlova(text[i])) {
            ++i;
            continue;
        }
        const qsizetype zacatek = i;
        bool cislice = false;
        bool malePismeno = false;
        while (i < delka) {
            const QChar znak = text[i];
            if (JeSoucastSlova(znak)) {
                cislice = cislice || znak.isDigit();
                malePismeno = malePismeno || znak.isLower();
                ++i;
            } else if (JeApostrof(znak) && i + 1 < delka && text[i + 1].isLetter()) {
                ++i;
            } else {
                break;
            }
        }
        const qsizetype delkaSlova = i - zacatek;
        // One capital is a word at a sentence start; more capitals only are an abbreviation.
        if (!cislice && (malePismeno || delkaSlova == 1))
            slova.append({zacatek, delkaSlova});
    }
    return slova;
}

// One dictionary read into memory, with the conversion of its code page.
struct TKontrolaPravopisu::TNacteny
{
    std::unique_ptr<Hunspell> hunspell;
    QByteArray kodovani;

    std::optional<std::string> Koduj(const QString& slovo) const
    {
        if (kodovani.isEmpty())
            return slovo.toStdString();
        QStringEncoder koder(kodovani.constData());
        const QByteArray bajty = koder.encode(slovo);
        if (koder.hasError())
            return std::nullopt;
        return bajty.toStdString();
    }

    QString Dekoduj(const std::string& bajty) const
    {
        if (kodovani.isEmpty())
            return QString::fromStdString(bajty);
        QStringDecoder dekoder(kodovani.constData());
        return dekoder.decode(QByteArrayView(bajty.data(), qsizetype(bajty.size())));
    }
};

QStringList TKontrolaPravopisu::VychoziSlozky()
{
    QStringList slozky;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        slozky << data + QStringLiteral("/hunspell");
    slozky << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell")
           << QStringLiteral("/usr/share/myspell/dicts");
    slozky.removeDuplicates();
    return slozky;
}

QStringList TKontrolaPravopisu::Jazyky(const QLocale& jazyk)
{
    QStringList jazyky{QStringLiteral("cs_CZ")};
    if (jazyk.language() == QLocale::English) {
        const QString nazev = jazyk.name();
        jazyky << nazev;
        for (const char* dalsi : {"en_US", "en_GB"})
            jazyky << QLatin1String(dalsi);
        jazyky.removeDuplicates();
    }
    return jazyky;
}

std::vector<TSlovnikPravopisu> TKontrolaPravopisu::NajdiSlovniky(const QStringList& slozky,
                                                                 const QStringList& jazyky)
{
    std::vector<TSlovnikPravopisu> slovniky;
    bool anglicky = false;
    for (const QString& jazyk : jazyky) {
        // One English dictionary is enough: the first of the user's variant, US, British.
        const bool jeAnglicky = jazyk.startsWith(QLatin1String("en"));
        if (jeAnglicky && anglicky)
            continue;
        for (const QString& slozka : slozky) {
            const QString aff = slozka + QLatin1Char('/') + jazyk + QStringLiteral(".aff");
            const QString dic = slozka + QLatin1Char('/') + jazyk + QStringLiteral(".dic");
            if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile()) {
                slovniky.push_back({aff, dic});
                anglicky = anglicky || jeAnglicky;
                break;
            }
        }
    }
    return slovniky;
}

void TKontrolaPravopisu::NastavSlozkyProTesty(std::optional<QStringList> slozky)
{
    SlozkyProTesty() = std::move(slozky);
}

std::unique_ptr<TKontrolaPravopisu> TKontrolaPravopisu::Vychozi(const QString& slozkaProfilu)
{
    const QStringList slozky = SlozkyProTesty().value_or(VychoziSlozky());
    return std::make_unique<TKontrolaPravopisu>(slozkaProfilu,
                                                NajdiSlovniky(slozky, Jazyky(QLocale::system())));
}

QString TKontrolaPravopisu::CestaSlovniku(const QString& slozkaProfilu)
{
    return slozkaProfilu + QStringLiteral("slovnik.txt");
}

QString TKontrolaPravopisu::CestaNastaveni(const QString& slozkaProfilu)
{
    return slozkaProfilu + QStringLiteral("pravopis.ini");
}

TKontrolaPravopisu::TKontrolaPravopisu(QString slozkaProfilu, std::vector<TSlovnikPravopisu> slovniky)
    : m_slozkaProfilu(std::move(slozkaProfilu)), m_slovniky(std::move(slovniky))
{
    // Unreadable files leave the defaults: checking on, no personal words.
    try {
        const TIniSoubor ini(CestaNastaveni(m_slozkaProfilu));
        m_zapnuta = ini.CtiLogickou(kSekce, kKlicKontrola, true);
    } catch (const VesnorChyba&) {
    }
    QFile soubor(CestaSlovniku(m_slozkaProfilu));
    if (soubor.open(QIODevice::ReadOnly)) {
        const QString text = DekodujSoubor(soubor.readAll());
        for (QStringView radek : QStringView(text).split(QLatin1Char('\n'))) {
            const QString slovo = radek.trimmed().toString();
            if (!slovo.isEmpty() && !m_znamaOsobni.contains(slovo)) {
                m_osobni << slovo;
                m_znamaOsobni.insert(slovo);
            }
        }
    }
}

TKontrolaPravopisu::~TKontrolaPravopisu()
{
    if (m_vlakno.joinable())
        m_vlakno.join();
}

QString TKontrolaPravopisu::Duvod() const
{
    if (Dostupna())
        return {};
    return QStringLiteral("Kontrola pravopisu je vypnutá: nebyl nalezen český slovník Hunspell "
                          "(balíček hunspell-cs).");
}

void TKontrolaPravopisu::Zapni(bool zapnout)
{
    if (zapnout == m_zapnuta)
        return;
    TIniSoubor ini(CestaNastaveni(m_slozkaProfilu));
    ini.ZapisLogickou(kSekce, kKlicKontrola, zapnout);
    ini.Uloz();
    m_zapnuta = zapnout;
    Q_EMIT Zmeneno();
}

void TKontrolaPravopisu::ZacniNacitat() const
{
    if (m_stav != TStav::Nenacteno || !Dostupna())
        return;
    m_stav = TStav::Nacita;
    m_vlakno = std::thread([this, slovniky = m_slovniky] {
        TNactene nactene;
        for (const TSlovnikPravopisu& slovnik : slovniky) {
            auto nacteny = std::make_unique<TNacteny>();
            nacteny->hunspell = std::make_unique<Hunspell>(QFile::encodeName(slovnik.aff).constData(),
                                                           QFile::encodeName(slovnik.dic).constData());
            QByteArray kodovani =
                QByteArray::fromStdString(nacteny->hunspell->get_dict_encoding()).trimmed().toUpper();
            if (kodovani.startsWith("ISO8859"))
                kodovani.insert(3, '-'); // Hunspell's spelling of the ISO code pages
            if (kodovani != "UTF-8" && kodovani != "UTF8") {
                if (!QStringEncoder(kodovani.constData()).isValid())
                    continue; // a code page we cannot speak: its words would all look wrong
                nacteny->kodovani = kodovani;
            }
            nactene.push_back(std::move(nacteny));
        }
        {
            const std::lock_guard zamceno(m_zamek);
            m_hotove = std::move(nactene);
        }
        // Runs on the object's thread, and not at all once the object is gone.
        QMetaObject::invokeMethod(
            const_cast<TKontrolaPravopisu*>(this), [this] { Prevezmi(); }, Qt::QueuedConnection);
    });
}

void TKontrolaPravopisu::Prevezmi() const
{
    {
        const std::lock_guard zamceno(m_zamek);
        if (!m_hotove)
            return;
        m_nactene = std::move(*m_hotove);
        m_hotove.reset();
    }
    if (m_vlakno.joinable())
        m_vlakno.join();
    for (const auto& slovnik : m_nactene)
        for (const QString& slovo : m_osobni)
            if (const auto bajty = slovnik->Koduj(slovo))
                slovnik->hunspell->add(*bajty);
    m_stav = TStav::Nacteno;
    m_vysledky.clear();
    Q_EMIT const_cast<TKontrolaPravopisu*>(this)->Zmeneno();
}

void TKontrolaPravopisu::PockejNaSlovniky() const
{
    ZacniNacitat();
    if (m_vlakno.joinable())
        m_vlakno.join();
    Prevezmi();
}

bool TKontrolaPravopisu::JeZname(const QString& slovo) const
{
    if (m_ignorovana.contains(slovo) || m_znamaOsobni.contains(slovo))
        return true;
    const auto nalezeny = m_vysledky.constFind(slovo);
    if (nalezeny != m_vysledky.cend())
        return *nalezeny;
    if (m_stav != TStav::Nacteno) {
        ZacniNacitat();
        return true;
    }
    bool zname = m_nactene.empty();
    for (const auto& slovnik : m_nactene) {
        const auto bajty = slovnik->Koduj(slovo);
        if (bajty && slovnik->hunspell->spell(*bajty)) {
            zname = true;
            break;
        }
    }
    m_vysledky.insert(slovo, zname);
    return zname;
}

QStringList TKontrolaPravopisu::Navrhy(const QString& slovo) const
{
    ZacniNacitat();
    QStringList navrhy;
    for (const auto& slovnik : m_nactene)
        if (const auto bajty = slovnik->Koduj(slovo))
            for (const std::string& navrh : slovnik->hunspell->suggest(*bajty))
                navrhy << slovnik->Dekoduj(navrh);
    navrhy.removeDuplicates();
    return navrhy;
}

void TKontrolaPravopisu::PridejDoSlovniku(const QString& slovo)
{
    if (slovo.isEmpty() || m_znamaOsobni.contains(slovo))
        return;
    QStringList osobni = m_osobni;
    osobni << slovo;
    // Windows-1250 like every other file of the profile; a word the diary can hold always fits.
    ZapisSouboru(CestaSlovniku(m_slozkaProfilu),
                 KodujText1250(osobni.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    m_osobni = osobni;
    m_znamaOsobni.insert(slovo);
    for (const auto& slovnik : m_nactene)
        if (const auto bajty = slovnik->Koduj(slovo))
            slovnik->hunspell->add(*bajty);
    m_vysledky.clear();
    Q_EMIT Zmeneno();
}

void TKontrolaPravopisu::Ignoruj(const QString& slovo)
{
    if (slovo.isEmpty() || m_ignorovana.contains(slovo))
        return;
    m_ignorovana.insert(slovo);
    Q_EMIT Zmeneno();
}
