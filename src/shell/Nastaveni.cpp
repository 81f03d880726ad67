#include "Nastaveni.h"

#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"

#include <algorithm>

namespace {

const QString kKontrolaVerze = QStringLiteral("KontrolaVerze");
const QString kObnovStavRadek = QStringLiteral("ObnovStavŘádek");
const QString kZalohovat = QStringLiteral("Zálohovat");
const QString kSplashscreen = QStringLiteral("Splashscreen");
const QString kPozice = QStringLiteral("Pozice");
const QString kVzdyNavrchu = QStringLiteral("VždyNavrchu");
const QString kSystrayHeslo = QStringLiteral("SystrayHeslo");
const QString kZalohaCislo = QStringLiteral("ZálohaČíslo");
const QString kSystrayMin = QStringLiteral("SystrayMin");
const QString kSystrayVzdy = QStringLiteral("SystrayVždy");
const QString kPamatovatDenik = QStringLiteral("PamatovatDeník");
const QString kSrvUzivatel = QStringLiteral("SrvUživatel");
const QString kSrvHeslo = QStringLiteral("SrvHeslo");
const QString kPruhlednost = QStringLiteral("Průhlednost");
const QString kOblibenychPolozek = QStringLiteral("OblíbenýchPoložek");
const QString kPoziceL = QStringLiteral("PoziceL");
const QString kPoziceT = QStringLiteral("PoziceT");
const QString kPoziceW = QStringLiteral("PoziceW");
const QString kPoziceH = QStringLiteral("PoziceH");

constexpr int kMaxOblibenych = 100;

// citatel / jmenovatel to the nearest integer, halves to the even one; both non-negative.
int ZaokrouhliPodil(int citatel, int jmenovatel)
{
    const int podil = citatel / jmenovatel;
    // Doubling the remainder compares it with half the divisor without fractions. 2550 / 100 gives
    // 25 and an exact half, and as 25 is odd the result is 26; 7650 / 100 stays at the even 76.
    const int zbytek2 = 2 * (citatel % jmenovatel);
    if (zbytek2 > jmenovatel || (zbytek2 == jmenovatel && podil % 2 == 1))
        return podil + 1;
    return podil;
}

} // namespace

TNastaveni TNastaveni::Nacti(const TIniSoubor& ini, const TRelace& relace)
{
    // An untouched object supplies the fallbacks for the flags, the opacity and the list size, so
    // those defaults are changed only in the struct's initialisers.
    const TNastaveni v;
    TNastaveni n;
    const auto logicka = [&ini](const QString& klic, bool vychozi) {
        return ini.CtiLogickou(kSekceNastaveni, klic, vychozi);
    };
    n.kontrolaVerze = logicka(kKontrolaVerze, v.kontrolaVerze);
    n.obnovStavRadek = logicka(kObnovStavRadek, v.obnovStavRadek);
    n.zalohovat = logicka(kZalohovat, v.zalohovat);
    n.splashscreen = logicka(kSplashscreen, v.splashscreen);
    n.pozice = logicka(kPozice, v.pozice);
    n.vzdyNavrchu = logicka(kVzdyNavrchu, v.vzdyNavrchu);
    n.systrayHeslo = logicka(kSystrayHeslo, v.systrayHeslo);
    n.systrayMin = logicka(kSystrayMin, v.systrayMin);
    n.systrayVzdy = logicka(kSystrayVzdy, v.systrayVzdy);
    n.pamatovatDenik = logicka(kPamatovatDenik, v.pamatovatDenik);

    n.srvUzivatel = ini.CtiText(kSekceNastaveni, kSrvUzivatel);
    n.srvHeslo = Desifruj(relace, ini.CtiText(kSekceNastaveni, kSrvHeslo));

    // The window takes the opacity of the track bar position the value maps to.
    n.pruhlednost =
        PruhlednostZPozice(PoziceZPruhlednosti(ini.CtiCislo(kSekceNastaveni, kPruhlednost, v.pruhlednost)));
    n.oblibenychPolozek =
        std::clamp(ini.CtiCislo(kSekceNastaveni, kOblibenychPolozek, v.oblibenychPolozek), 0, kMaxOblibenych);

    // Bounds far beyond any screen would overflow the rectangle's arithmetic; UmistiOkno then
    // puts the window on a screen.
    const auto souradnice = [&](const QString& klic, int vychozi) {
        return std::clamp(ini.CtiCislo(kSekceNastaveni, klic, vychozi), -kMezPozice, kMezPozice);
    };
    // A negative or tiny width or height gets through here; UmistiOkno raises it to the minimum
    // once it has a screen to fit.
    n.poziceOkna =
        QRect(souradnice(kPoziceL, kVychoziPozice.left()), souradnice(kPoziceT, kVychoziPozice.top()),
              souradnice(kPoziceW, kVychoziPozice.width()), souradnice(kPoziceH, kVychoziPozice.height()));
    return n;
}

void TNastaveni::Zapis(TIniSoubor& ini, const TRelace& relace, const QString& aktivniDenik) const
{
    ini.ZapisLogickou(kSekceNastaveni, kPozice, pozice);
    ini.ZapisLogickou(kSekceNastaveni, kKontrolaVerze, kontrolaVerze);
    ini.ZapisLogickou(kSekceNastaveni, kObnovStavRadek, obnovStavRadek);
    ini.ZapisLogickou(kSekceNastaveni, kZalohovat, zalohovat);
    ini.ZapisLogickou(kSekceNastaveni, kSplashscreen, splashscreen);
    ini.ZapisLogickou(kSekceNastaveni, kVzdyNavrchu, vzdyNavrchu);
    ini.ZapisLogickou(kSekceNastaveni, kSystrayVzdy, systrayVzdy);
    ini.ZapisLogickou(kSekceNastaveni, kSystrayMin, systrayMin);
    ini.ZapisLogickou(kSekceNastaveni, kSystrayHeslo, systrayHeslo);
    ini.ZapisText(kSekceNastaveni, kSrvUzivatel, srvUzivatel);
    ini.ZapisText(kSekceNastaveni, kSrvHeslo, Sifruj(relace, srvHeslo));
    ini.ZapisCislo(kSekceNastaveni, kPruhlednost, pruhlednost);
    ini.ZapisCislo(kSekceNastaveni, kOblibenychPolozek, oblibenychPolozek);
    ini.ZapisLogickou(kSekceNastaveni, kPamatovatDenik, pamatovatDenik);
    // NactiUzivatele reads this key as the user's default diary. With the option off it keeps its
    // earlier value.
    if (pamatovatDenik)
        ini.ZapisText(kSekceProfil, QStringLiteral("vychozi"), aktivniDenik);
}

void TNastaveni::ZapisPozici(TIniSoubor& ini, const QRect& pozice)
{
    // The size is stored instead of the right and bottom edges because Nacti rebuilds the
    // rectangle from a size, and QRect::right() is left + width − 1.
    ini.ZapisCislo(kSekceNastaveni, kPoziceL, pozice.left());
    ini.ZapisCislo(kSekceNastaveni, kPoziceT, pozice.top());
    ini.ZapisCislo(kSekceNastaveni, kPoziceW, pozice.width());
    ini.ZapisCislo(kSekceNastaveni, kPoziceH, pozice.height());
}

quint8 TNastaveni::NactiCisloZalohy(const TIniSoubor& ini)
{
    return static_cast<quint8>(ini.CtiCislo(kSekceNastaveni, kZalohaCislo, 0) & 0xFF);
}

void TNastaveni::ZapisPriZavreni(TIniSoubor& ini, quint8 cisloZalohy, const std::optional<QRect>& pozice)
{
    ini.ZapisCislo(kSekceNastaveni, kZalohaCislo, cisloZalohy);
    if (pozice)
        ZapisPozici(ini, *pozice);
}

int PruhlednostZPozice(int pozice)
{
    const int p = std::clamp(pozice, 0, kMaxPozicePruhlednosti);
    // Position 10 gives 25.5, rounded to 26, so opacity 229. The last position, 90, still leaves
    // an opacity of 25, so the window never becomes fully invisible.
    return TNastaveni::kNeprusvitna - ZaokrouhliPodil(p * 255, 100);
}

int PoziceZPruhlednosti(int pruhlednost)
{
    // 100 − opacity ÷ 2.55 is the inverse; rounded it is always a nearest position.
    const int o = std::clamp(pruhlednost, 0, TNastaveni::kNeprusvitna);
    // Opacity 200 gives 78.4, hence position 22, which maps back to 199; that value then stays the
    // same through later loads. Opacity 0 would be position 100 and is held at 90.
    return std::clamp(100 - ZaokrouhliPodil(o * 100, 255), 0, kMaxPozicePruhlednosti);
}

bool PovolenyZnakUctu(QChar znak)
{
    // Plain ASCII ranges are compared because QChar::isLetter and isDigit would also accept "š" or
    // digits of other scripts. Backspace is in the list so that a filter on typed keys does not
    // block deleting.
    const char16_t z = znak.unicode();
    return z == u'\b' || z == u' ' || z == u'-' || z == u'.' || z == u'_' || (z >= u'0' && z <= u'9') ||
           (z >= u'A' && z <= u'Z') || (z >= u'a' && z <= u'z');
}

QString OdfiltrujZnakyUctu(const QString& text)
{
    // Unwanted characters are dropped without notice and the rest keep their order: "Příkl@d-1"
    // becomes "Pkld-1".
    QString vysledek;
    vysledek.reserve(text.size());
    for (const QChar znak : text)
        if (znak != QLatin1Char('\b') && PovolenyZnakUctu(znak))
            vysledek.append(znak);
    return vysledek;
}

QUrl AdresaRegistrace(const QString& webovaSluzba, const QString& login, const QString& heslo)
{
    QUrl adresa(webovaSluzba.trimmed());
    QString cesta = adresa.path();
    // Trailing slashes go first so that "/web/" gives "/web/registrace.php" with a single slash;
    // an empty path gives "/registrace.php".
    while (cesta.endsWith(QLatin1Char('/')))
        cesta.chop(1);
    adresa.setPath(cesta + QStringLiteral("/registrace.php"));
    // Works on the UTF-8 bytes, so "a&b" becomes "a%26b" and "š" becomes "%C5%A1"; the result is
    // pure ASCII.
    const auto hodnota = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    adresa.setQuery(QStringLiteral("login=") + hodnota(login) + QStringLiteral("&heslo=") + hodnota(heslo),
                    QUrl::StrictMode);
    // Together with setQuery this discards any query or fragment that the configured address
    // carried.
    adresa.setFragment({});
    return adresa;
}

QRect UmistiOkno(const QRect& ulozene, const QList<QRect>& obrazovky)
{
    if (obrazovky.isEmpty())
        return ulozene;
    // The screen that holds most of the stored window, else the first (primary) one.
    QRect obrazovka = obrazovky.front();
    qint64 nejvic = 0;
    for (const QRect& o : obrazovky) {
        const QRect spolecne = o.intersected(ulozene);
        // Widened before multiplying so that a large area cannot overflow int. A screen that does
        // not touch the window has area 0 and, with the strict comparison below, never wins; on a
        // tie the earlier screen stays.
        const qint64 plocha = qint64(spolecne.width()) * spolecne.height();
        if (plocha > nejvic) {
            nejvic = plocha;
            obrazovka = o;
        }
    }
    // std::clamp needs its lower bound not to exceed the upper. On a screen 160 wide the minimum
    // of 200 would break that, so the minimum shrinks to the screen.
    const int sirka =
        std::clamp(ulozene.width(), std::min(kNejmensiOkno.width(), obrazovka.width()), obrazovka.width());
    const int vyska = std::clamp(ulozene.height(), std::min(kNejmensiOkno.height(), obrazovka.height()),
                                 obrazovka.height());
    // Needs the final size: as it never exceeds the screen, the upper bound cannot fall below the
    // left edge. On a screen from 0 to 1920, a window 560 wide stored at x 1800 moves to 1360.
    const int x = std::clamp(ulozene.x(), obrazovka.left(), obrazovka.left() + obrazovka.width() - sirka);
    const int y = std::clamp(ulozene.y(), obrazovka.top(), obrazovka.top() + obrazovka.height() - vyska);
    return QRect(x, y, sirka, vyska);
}
