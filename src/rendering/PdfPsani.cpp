#include "rendering/PdfPsani.h"

#include "rendering/PdfPismo.h"

#include <QIODevice>
#include <QPainterPath>
#include <QRawFont>
#include <QThread>
#include <QThreadPool>

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <unordered_map>

namespace {
// Numbers as PDF writes them: fixed point, at most `mist` decimals, no trailing zeros.
template <typename TCil> void Cislo(TCil& cil, double hodnota, int mist = 3)
{
    // Integer arithmetic: a page holds thousands of numbers, and a float's to_chars costs more.
    static constexpr int64_t kMocniny[] = {1, 10, 100, 1000, 10000};
    mist = std::clamp(mist, 0, 4);
    if (!std::isfinite(hodnota) || std::abs(hodnota) > 1e12)
        hodnota = 0;
    int64_t n = std::llround(hodnota * double(kMocniny[mist]));
    char buf[40];
    char* konec = buf;
    if (n < 0) {
        *konec++ = '-';
        n = -n;
    }
    konec = std::to_chars(konec, buf + sizeof buf, n / kMocniny[mist]).ptr;
    int64_t zbytek = n % kMocniny[mist];
    if (zbytek != 0) {
        char cifry[4];
        for (int i = mist - 1; i >= 0; --i, zbytek /= 10)
            cifry[i] = char('0' + zbytek % 10);
        int delka = mist;
        while (delka > 0 && cifry[delka - 1] == '0')
            --delka;
        *konec++ = '.';
        std::memcpy(konec, cifry, size_t(delka));
        konec += delka;
    }
    cil.append(buf, konec - buf);
}

template <typename TCil> void Cele(TCil& cil, qint64 hodnota)
{
    char buf[24];
    const auto vysledek = std::to_chars(buf, buf + sizeof buf, hodnota);
    cil.append(buf, vysledek.ptr - buf);
}

template <typename TCil> void Hex4(TCil& cil, uint32_t hodnota)
{
    static const char cislice[] = "0123456789ABCDEF";
    const char hex[4] = {cislice[(hodnota >> 12) & 0xf], cislice[(hodnota >> 8) & 0xf],
                         cislice[(hodnota >> 4) & 0xf], cislice[hodnota & 0xf]};
    cil.append(hex, 4);
}

// A glyph's two bytes inside a literal string: the delimiters and the backslash escaped, and
// the line ends too, which a reader would otherwise take for one end of line.
void Kod(std::string& cil, uint32_t glyf)
{
    const auto zvlastni = [](char bajt) {
        return bajt == '(' || bajt == ')' || bajt == '\\' || bajt == '\r' || bajt == '\n';
    };
    const char bajty[2] = {char((glyf >> 8) & 0xff), char(glyf & 0xff)};
    if (!zvlastni(bajty[0]) && !zvlastni(bajty[1])) {
        cil.append(bajty, 2);
        return;
    }
    for (const char bajt : {char((glyf >> 8) & 0xff), char(glyf & 0xff)}) {
        switch (bajt) {
        case '(':
        case ')':
        case '\\':
            cil += '\\';
            cil += bajt;
            break;
        case '\r':
            cil += "\\r";
            break;
        case '\n':
            cil += "\\n";
            break;
        default:
            cil += bajt;
        }
    }
}

// A text string of the file's metadata: UTF-16BE in hex, so no character of it can end the string.
QByteArray HexText(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (const QChar znak : text)
        Hex4(hex, znak.unicode());
    return hex + '>';
}

template <typename TData> QByteArray Stlac(const TData& data)
{
    uLongf delka = compressBound(uLong(data.size()));
    QByteArray vystup(qsizetype(delka), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(vystup.data()), &delka,
                  reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), 6) != Z_OK)
        throw std::bad_alloc();
    vystup.truncate(qsizetype(delka));
    return vystup;
}

template <typename TCil> void Barva(TCil& cil, const QColor& barva)
{
    Cislo(cil, barva.redF());
    cil += ' ';
    Cislo(cil, barva.greenF());
    cil += ' ';
    Cislo(cil, barva.blueF());
    cil += " rg\n";
}

// What one page needs written, built on a worker.
struct THotovaStrana
{
    struct TObraz
    {
        int sirka = 0;
        int vyska = 0;
        QByteArray rgb;  // deflated
        QByteArray alfa; // deflated; empty for an opaque picture
    };
    QByteArray obsah;       // the deflated content stream
    std::vector<int> pisma; // the fonts /F0, /F1, ... of the page (indexes of TPsani's fonts)
    std::vector<std::vector<std::pair<uint32_t, QString>>> texty; // the glyphs' texts, per font
    std::vector<TObraz> obrazy;
};

// A run whose font cannot be embedded: its glyphs drawn as outlines (no text to copy, but no
// text lost from the page either).
struct TObrys
{
    QPainterPath cesta;
    QColor barva;
};

struct TZadani
{
    TStrana strana;
    std::vector<int> pismoBehu;              // per run: the font's index, -1 for outlines
    std::vector<const TPdfPismo*> pismaBehu; // per run
    std::vector<TObrys> obrysy;
    QSizeF velikostBodu;
    QRectF oblastBodu;
};

class TObsah
{
public:
    TObsah(const TZadani& zadani) : m_z(zadani)
    {
        const QSizeF velikost = zadani.strana.velikost;
        const QRectF oblast =
            zadani.oblastBodu.isEmpty() ? QRectF(QPointF(), zadani.velikostBodu) : zadani.oblastBodu;
        m_sx = velikost.width() > 0 ? oblast.width() / velikost.width() : 1;
        m_sy = velikost.height() > 0 ? oblast.height() / velikost.height() : 1;
        m_x0 = oblast.left();
        m_vyska = zadani.velikostBodu.height() - oblast.top();
    }

    THotovaStrana Sestav()
    {
        THotovaStrana hotova;
        m_data.reserve(64 * 1024);
        for (const TStrana::TObrazek& obrazek : m_z.strana.obrazky)
            Obrazek(obrazek, hotova);
        for (const TStrana::TTecka& tecka : m_z.strana.tecky)
            Tecka(tecka);
        for (const TObrys& obrys : m_z.obrysy)
            Obrys(obrys);
        for (size_t i = 0; i < m_z.strana.texty.size(); ++i)
            if (m_z.pismoBehu[i] >= 0)
                Text(m_z.strana.texty[i], m_z.pismoBehu[i], *m_z.pismaBehu[i], hotova);
        if (m_vTextu)
            m_data += "ET\n";
        hotova.obsah = Stlac(m_data);
        return hotova;
    }

private:
    double X(double x) const { return m_x0 + x * m_sx; }
    double Y(double y) const { return m_vyska - y * m_sy; }
    void Bod(double x, double y)
    {
        Cislo(m_data, X(x));
        m_data += ' ';
        Cislo(m_data, Y(y));
        m_data += ' ';
    }
    void Vyplneni(const QColor& barva)
    {
        if (m_vTextu) {
            m_data += "ET\n";
            m_vTextu = false;
        }
        if (barva != m_barva) {
            Barva(m_data, barva);
            m_barva = barva;
        }
    }

    void Obrazek(const TStrana::TObrazek& obrazek, THotovaStrana& hotova)
    {
        if (obrazek.obraz.isNull())
            return;
        THotovaStrana::TObraz obraz;
        obraz.sirka = obrazek.obraz.width();
        obraz.vyska = obrazek.obraz.height();
        const bool alfa = obrazek.obraz.hasAlphaChannel();
        const QImage rgb = obrazek.obraz.convertToFormat(QImage::Format_RGB888);
        QByteArray radky;
        radky.reserve(qsizetype(obraz.sirka) * obraz.vyska * 3);
        for (int y = 0; y < obraz.vyska; ++y)
            radky.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(obraz.sirka) * 3);
        obraz.rgb = Stlac(radky);
        if (alfa) {
            const QImage a = obrazek.obraz.convertToFormat(QImage::Format_Alpha8);
            QByteArray pruhlednost;
            for (int y = 0; y < obraz.vyska; ++y)
                pruhlednost.append(reinterpret_cast<const char*>(a.constScanLine(y)), obraz.sirka);
            obraz.alfa = Stlac(pruhlednost);
        }
        const QRectF r = obrazek.obdelnik;
        m_data += "q ";
        Cislo(m_data, r.width() * m_sx);
        m_data += " 0 0 ";
        Cislo(m_data, r.height() * m_sy);
        m_data += ' ';
        Bod(r.left(), r.bottom());
        m_data += "cm /Im";
        Cele(m_data, qint64(hotova.obrazy.size()));
        m_data += " Do Q\n";
        hotova.obrazy.push_back(std::move(obraz));
    }

    void Tecka(const TStrana::TTecka& tecka)
    {
        Vyplneni(tecka.barva);
        // An ellipse as four cubic Béziers.
        const QRectF r = tecka.obdelnik;
        const double k = 0.5522847498;
        const double cx = r.center().x(), cy = r.center().y(), rx = r.width() / 2, ry = r.height() / 2;
        Bod(cx + rx, cy);
        m_data += "m\n";
        const auto krivka = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
            Bod(x1, y1);
            Bod(x2, y2);
            Bod(x3, y3);
            m_data += "c\n";
        };
        krivka(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
        krivka(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
        krivka(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
        krivka(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
        m_data += "f\n";
    }

    void Obrys(const TObrys& obrys)
    {
        Vyplneni(obrys.barva);
        for (const QPolygonF& mnohouhelnik : obrys.cesta.toFillPolygons()) {
            for (qsizetype i = 0; i < mnohouhelnik.size(); ++i) {
                Bod(mnohouhelnik[i].x(), mnohouhelnik[i].y());
                m_data += i == 0 ? "m\n" : "l\n";
            }
            m_data += "h\n";
        }
        m_data += "f\n";
    }

    void Text(const TStrana::TText& text, int pismo, const TPdfPismo& data, THotovaStrana& hotova)
    {
        const QList<quint32> glyfy = text.beh.glyphIndexes();
        const QList<QPointF> pozice = text.beh.positions();
        if (glyfy.isEmpty() || pozice.size() != glyfy.size())
            return;
        const auto mistni = std::find(hotova.pisma.begin(), hotova.pisma.end(), pismo);
        const auto cislo = size_t(mistni - hotova.pisma.begin());
        if (mistni == hotova.pisma.end()) {
            hotova.pisma.push_back(pismo);
            hotova.texty.emplace_back();
        }
        if (m_videne.size() <= cislo)
            m_videne.resize(cislo + 1);
        MapujGlyfy(data, glyfy, text.text, m_videne[cislo], hotova.texty[cislo]);

        if (!m_vTextu) {
            m_data += "BT\n";
            m_vTextu = true;
            m_pismo = -1;
        }
        if (text.barva != m_barva) {
            Barva(m_data, text.barva);
            m_barva = text.barva;
        }
        const double velikost = text.beh.rawFont().pixelSize() * m_sx;
        if (int(cislo) != m_pismo || velikost != m_velikost) {
            m_data += "/F";
            Cele(m_data, qint64(cislo));
            m_data += ' ';
            Cislo(m_data, velikost);
            m_data += " Tf\n";
            m_pismo = int(cislo);
            m_velikost = velikost;
        }
        if (velikost <= 0)
            return;
        // Each glyph where the layout put it: the advance from the font's widths, the rest as
        // a TJ adjustment (in thousandths of the text size, subtracted from the pen).
        double pero = 0;
        double radek = 0;
        bool vRetezci = false;
        const double naDesetiny = 10000.0 / velikost; // tenths of a thousandth of the em
        const double naBody = velikost / 1000.0;
        for (qsizetype i = 0; i < glyfy.size(); ++i) {
            const double x = X(pozice[i].x()), y = Y(pozice[i].y());
            if (i == 0 || std::abs(y - radek) > 0.001) {
                if (i > 0)
                    m_data += vRetezci ? ")] TJ\n" : "] TJ\n";
                m_data += "1 0 0 1 ";
                Cislo(m_data, x);
                m_data += ' ';
                Cislo(m_data, y);
                m_data += " Tm [(";
                vRetezci = true;
                pero = x;
                radek = y;
            } else {
                // Under half a thousandth of the em (0.004 pt at 8 pt) the pen stays: the error
                // does not add up, since the pen is followed exactly and corrected once it grows.
                const double odchylka = (pero - x) * naDesetiny;
                if (std::abs(odchylka) >= 4.5) {
                    const auto desetiny = int64_t(std::llround(odchylka));
                    if (vRetezci)
                        m_data += ')';
                    Cislo(m_data, double(desetiny) / 10.0, 1);
                    m_data += '(';
                    vRetezci = true;
                    pero -= double(desetiny) / naDesetiny;
                } else if (!vRetezci) {
                    m_data += '(';
                    vRetezci = true;
                }
            }
            Kod(m_data, glyfy[i]);
            pero += data.Sirka(glyfy[i]) * naBody;
        }
        m_data += vRetezci ? ")] TJ\n" : "] TJ\n";
    }

    const TZadani& m_z;
    std::string m_data;                      // small appends are cheaper here than in a QByteArray
    std::vector<std::vector<bool>> m_videne; // per font of the page: the glyphs already mapped
    double m_sx = 1, m_sy = 1, m_x0 = 0, m_vyska = 0;
    bool m_vTextu = false;
    QColor m_barva = Qt::black;
    int m_pismo = -1;
    double m_velikost = 0;
};

struct TPismoSouboru
{
    std::unique_ptr<TPdfPismo> data;
    int objekt = 0; // the Type0 font's object, once a page uses it
    std::map<uint32_t, QString> texty;
};
} // namespace

struct TPdfPsani::TData
{
    TData(QIODevice& zarizeni, TVolby v) : cil(zarizeni), volby(std::move(v))
    {
        int vlaken = volby.vlaken;
        if (vlaken <= 0)
            vlaken = std::clamp(QThread::idealThreadCount(), 1, 4);
        bazen.setMaxThreadCount(vlaken);
        naCeste = size_t(vlaken) * 3;
        pozice.assign(4, 0);
    }

    void Zapis(const QByteArray& data)
    {
        if (chyba)
            return;
        vyrovnavac += data;
        posun += data.size();
        if (vyrovnavac.size() >= 1 << 20)
            Vyprazdni();
    }
    void Vyprazdni()
    {
        if (chyba || vyrovnavac.isEmpty())
            return;
        if (cil.write(vyrovnavac) != vyrovnavac.size())
            chyba = true;
        vyrovnavac.clear();
    }
    int NovyObjekt()
    {
        pozice.push_back(0);
        return int(pozice.size() - 1);
    }
    void ZacniObjekt(int cislo)
    {
        pozice[size_t(cislo)] = posun;
        QByteArray hlava;
        Cele(hlava, cislo);
        Zapis(hlava + " 0 obj\n");
    }
    void Objekt(int cislo, const QByteArray& slovnik)
    {
        ZacniObjekt(cislo);
        Zapis(slovnik + "\nendobj\n");
    }
    void Proud(int cislo, QByteArray slovnik, const QByteArray& data)
    {
        ZacniObjekt(cislo);
        slovnik += " /Length ";
        Cele(slovnik, data.size());
        Zapis("<<" + slovnik + " >>\nstream\n");
        Zapis(data);
        Zapis("\nendstream\nendobj\n");
    }

    int Pismo(const QRawFont& raw)
    {
        for (const auto& [znamy, cislo] : znamaPisma)
            if (znamy == raw)
                return cislo;
        const QByteArray klic = TPdfPismo::Klic(raw);
        auto nalezene = podleKlice.find(klic);
        if (nalezene == podleKlice.end()) {
            auto data = std::make_unique<TPdfPismo>(raw);
            const int cislo = data->Pouzitelne() ? int(pisma.size()) : -1;
            if (cislo >= 0)
                pisma.push_back({std::move(data), 0, {}});
            nalezene = podleKlice.emplace(klic, cislo).first;
        }
        if (znamaPisma.size() >= 64)
            znamaPisma.clear();
        znamaPisma.emplace_back(raw, nalezene->second);
        return nalezene->second;
    }

    void ZapisStranu(THotovaStrana strana)
    {
        const int obsah = NovyObjekt();
        Proud(obsah, " /Filter /FlateDecode", strana.obsah);
        QByteArray zdroje = "/Resources <<";
        if (!strana.pisma.empty()) {
            zdroje += " /Font <<";
            for (size_t i = 0; i < strana.pisma.size(); ++i) {
                TPismoSouboru& pismo = pisma[size_t(strana.pisma[i])];
                if (pismo.objekt == 0)
                    pismo.objekt = NovyObjekt();
                for (auto& [glyf, text] : strana.texty[i]) {
                    QString& znamy = pismo.texty[glyf];
                    if (znamy.isEmpty())
                        znamy = std::move(text);
                }
                zdroje += " /F";
                Cele(zdroje, qint64(i));
                zdroje += ' ';
                Cele(zdroje, pismo.objekt);
                zdroje += " 0 R";
            }
            zdroje += " >>";
        }
        if (!strana.obrazy.empty()) {
            zdroje += " /XObject <<";
            for (size_t i = 0; i < strana.obrazy.size(); ++i) {
                const THotovaStrana::TObraz& obraz = strana.obrazy[i];
                int maska = 0;
                QByteArray rozmery = " /Width ";
                Cele(rozmery, obraz.sirka);
                rozmery += " /Height ";
                Cele(rozmery, obraz.vyska);
                rozmery += " /BitsPerComponent 8 /Filter /FlateDecode";
                if (!obraz.alfa.isEmpty()) {
                    maska = NovyObjekt();
                    Proud(maska, " /Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + rozmery,
                          obraz.alfa);
                }
                const int cislo = NovyObjekt();
                QByteArray slovnik = " /Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + rozmery;
                if (maska) {
                    slovnik += " /SMask ";
                    Cele(slovnik, maska);
                    slovnik += " 0 R";
                }
                Proud(cislo, slovnik, obraz.rgb);
                zdroje += " /Im";
                Cele(zdroje, qint64(i));
                zdroje += ' ';
                Cele(zdroje, cislo);
                zdroje += " 0 R";
            }
            zdroje += " >>";
        }
        zdroje += " >>";
        const int stranka = NovyObjekt();
        QByteArray slovnik = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        Cislo(slovnik, volby.velikostBodu.width());
        slovnik += ' ';
        Cislo(slovnik, volby.velikostBodu.height());
        slovnik += "] " + zdroje + " /Contents ";
        Cele(slovnik, obsah);
        slovnik += " 0 R >>";
        Objekt(stranka, slovnik);
        stranky.push_back(stranka);
    }

    // Writes the pages whose content is ready, in order; with `vsechny`, waits for all of them,
    // otherwise only until few enough are under way.
    void Odeber(bool vsechny)
    {
        while (!fronta.empty()) {
            std::future<THotovaStrana>& prvni = fronta.front();
            const bool hotova = prvni.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (!vsechny && !hotova && fronta.size() <= naCeste)
                return;
            THotovaStrana strana = prvni.get();
            fronta.pop_front();
            if (!chyba)
                ZapisStranu(std::move(strana));
        }
    }

    void ZapisPismo(const TPismoSouboru& pismo)
    {
        const TPdfPismo& data = *pismo.data;
        const int cid = NovyObjekt(), popis = NovyObjekt(), soubor = NovyObjekt(), unicode = NovyObjekt();
        std::vector<uint32_t> glyfy;
        glyfy.reserve(pismo.texty.size());
        for (const auto& [glyf, text] : pismo.texty)
            glyfy.push_back(glyf);
        const QByteArray program = data.Program(glyfy);
        // A subset is named with a tag of six capitals before its face's name.
        QByteArray jmeno = "/";
        if (!data.JeCff()) {
            uint32_t soucet = 2166136261u;
            for (const uint32_t glyf : glyfy)
                soucet = (soucet ^ glyf) * 16777619u;
            for (int i = 0; i < 6; ++i, soucet /= 26)
                jmeno += char('A' + soucet % 26);
            jmeno += '+';
        }
        jmeno += data.Jmeno();
        QByteArray typ0 =
            "<< /Type /Font /Subtype /Type0 /BaseFont " + jmeno + " /Encoding /Identity-H /DescendantFonts [";
        Cele(typ0, cid);
        typ0 += " 0 R] /ToUnicode ";
        Cele(typ0, unicode);
        typ0 += " 0 R >>";
        Objekt(pismo.objekt, typ0);

        QByteArray cidFont = "<< /Type /Font /Subtype ";
        cidFont += data.JeCff() ? "/CIDFontType0" : "/CIDFontType2";
        cidFont +=
            " /BaseFont " + jmeno +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
        Cele(cidFont, popis);
        cidFont += " 0 R /DW 1000 /W [";
        for (const auto& [glyf, text] : pismo.texty) {
            Cele(cidFont, glyf);
            cidFont += " [";
            Cislo(cidFont, data.Sirka(glyf), 1);
            cidFont += "] ";
        }
        cidFont += ']';
        if (!data.JeCff())
            cidFont += " /CIDToGIDMap /Identity";
        cidFont += " >>";
        Objekt(cid, cidFont);

        QByteArray popisovac = "<< /Type /FontDescriptor /FontName " + jmeno + " /Flags 32 /FontBBox [";
        for (int i = 0; i < 4; ++i) {
            Cele(popisovac, data.ramecek[i]);
            popisovac += i < 3 ? " " : "] /ItalicAngle ";
        }
        Cislo(popisovac, data.sklon, 2);
        popisovac += " /Ascent ";
        Cele(popisovac, data.vzestup);
        popisovac += " /Descent ";
        Cele(popisovac, data.sestup);
        popisovac += " /CapHeight ";
        Cele(popisovac, data.vyskaVerzalek);
        popisovac += " /StemV 80 ";
        popisovac += data.JeCff() ? "/FontFile3 " : "/FontFile2 ";
        Cele(popisovac, soubor);
        popisovac += " 0 R >>";
        Objekt(popis, popisovac);

        QByteArray slovnik = data.JeCff() ? " /Subtype /OpenType" : " /Length1 ";
        if (!data.JeCff())
            Cele(slovnik, program.size());
        Proud(soubor, slovnik + " /Filter /FlateDecode", Stlac(program));

        std::vector<std::pair<uint32_t, QString>> texty(pismo.texty.begin(), pismo.texty.end());
        Proud(unicode, " /Filter /FlateDecode", Stlac(ToUnicodeCMap(texty)));
    }

    QIODevice& cil;
    TVolby volby;
    QThreadPool bazen;
    std::deque<std::future<THotovaStrana>> fronta;
    size_t naCeste = 4;

    QByteArray vyrovnavac;
    qint64 posun = 0;
    bool chyba = false;
    bool zacato = false;
    bool dokonceno = false;
    std::vector<qint64> pozice; // by object number; 1 catalog, 2 page tree, 3 information
    std::vector<int> stranky;

    std::vector<TPismoSouboru> pisma;
    std::unordered_map<QByteArray, int> podleKlice;
    // Font engines met so far; bounded, since layouts on new threads bring engines of their own.
    std::vector<std::pair<QRawFont, int>> znamaPisma;
};

TPdfPsani::TPdfPsani(QIODevice& cil, TVolby volby) : d(std::make_unique<TData>(cil, std::move(volby)))
{
    // The binary comment tells transfer programs the file is not text.
    d->Zapis("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
}

TPdfPsani::~TPdfPsani()
{
    // Pages still being built are finished, not written: their workers use the fonts of d.
    for (std::future<THotovaStrana>& strana : d->fronta)
        strana.wait();
    d->bazen.waitForDone();
}

bool TPdfPsani::Pridej(TStrana strana)
{
    if (d->chyba || d->dokonceno)
        return false;
    auto zadani = std::make_shared<TZadani>();
    zadani->velikostBodu = d->volby.velikostBodu;
    zadani->oblastBodu = d->volby.oblastBodu;
    zadani->pismoBehu.reserve(strana.texty.size());
    for (TStrana::TText& text : strana.texty) {
        const QRawFont raw = text.beh.rawFont();
        const int pismo = raw.isValid() ? d->Pismo(raw) : -1;
        zadani->pismoBehu.push_back(pismo);
        zadani->pismaBehu.push_back(pismo >= 0 ? d->pisma[size_t(pismo)].data.get() : nullptr);
        if (pismo < 0 && raw.isValid()) {
            // Outlines are taken here, on the thread whose layout the font belongs to.
            TObrys obrys{{}, text.barva};
            const QList<quint32> glyfy = text.beh.glyphIndexes();
            const QList<QPointF> pozice = text.beh.positions();
            for (qsizetype i = 0; i < glyfy.size() && i < pozice.size(); ++i)
                obrys.cesta.addPath(raw.pathForGlyph(glyfy[i]).translated(pozice[i]));
            zadani->obrysy.push_back(std::move(obrys));
        }
    }
    zadani->strana = std::move(strana);
    auto ukol =
        std::make_shared<std::packaged_task<THotovaStrana()>>([zadani] { return TObsah(*zadani).Sestav(); });
    d->fronta.push_back(ukol->get_future());
    d->bazen.start([ukol] { (*ukol)(); });
    d->Odeber(false);
    return !d->chyba;
}

bool TPdfPsani::Dokonci()
{
    if (d->dokonceno)
        return !d->chyba;
    d->Odeber(true);
    if (d->stranky.empty() && !d->chyba) {
        TStrana prazdna;
        prazdna.velikost = d->volby.velikostBodu;
        TZadani zadani{std::move(prazdna), {}, {}, {}, d->volby.velikostBodu, {}};
        d->ZapisStranu(TObsah(zadani).Sestav());
    }
    d->dokonceno = true;
    for (const TPismoSouboru& pismo : d->pisma)
        if (pismo.objekt != 0)
            d->ZapisPismo(pismo);

    QByteArray deti = "<< /Type /Pages /Kids [";
    for (const int stranka : d->stranky) {
        Cele(deti, stranka);
        deti += " 0 R ";
    }
    deti += "] /Count ";
    Cele(deti, qint64(d->stranky.size()));
    d->Objekt(2, deti + " >>");
    d->Objekt(3, "<< /Title " + HexText(d->volby.nazev) + " /Creator " + HexText(QStringLiteral("Vesnor")) +
                     " /Producer " + HexText(QStringLiteral("Vesnor")) + " >>");
    d->Objekt(1, "<< /Type /Catalog /Pages 2 0 R >>");

    const qint64 tabulka = d->posun;
    QByteArray xref = "xref\n0 ";
    Cele(xref, qint64(d->pozice.size()));
    xref += "\n0000000000 65535 f \n";
    for (size_t i = 1; i < d->pozice.size(); ++i) {
        char radek[32];
        std::snprintf(radek, sizeof radek, "%010lld 00000 n \n", static_cast<long long>(d->pozice[i]));
        xref += radek;
    }
    xref += "trailer\n<< /Size ";
    Cele(xref, qint64(d->pozice.size()));
    xref += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
    Cele(xref, tabulka);
    xref += "\n%%EOF\n";
    d->Zapis(xref);
    d->Vyprazdni();
    return !d->chyba;
}

int TPdfPsani::Stran() const
{
    return int(d->stranky.size());
}
