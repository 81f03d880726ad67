#pragma once

// A second reader of day files, written apart from the program's storage and analysis code, so
// that the figures of search, statistics and charts can be checked against a count of its own.
// It knows only what the generated diaries need: CR LF lines, "[section]", "key=value", the
// header DEN, PC1 cipher letters and quoted comma lists. The cipher loop is plain C++ with no Qt
// on the way; the benchmark takes it as the least work a whole-diary scan must do.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nezavisle {

// PC1 deciphering of letters "a" to "p" with a key of up to 16 bytes; stops at a zero byte.
// Writes into `vystup` (cleared first) so a caller can reuse its memory. The mixing step of the
// cipher, its exchanges resolved, comes to: d = w * 0x015A + (x + i) * 0x4E35 + s, then
// s = w * 0x015A, the word becomes w * 0x4E35 + 1, x = d and the step's result is word ^ d. The
// key's 16 bytes are kept as its 8 big-endian words, so mixing a plain byte into every key byte
// is one XOR of each word with the byte doubled.
inline void Pc1Desifruj(std::string_view klic, std::string_view sifra, std::string& vystup)
{
    vystup.clear();
    vystup.reserve(sifra.size() / 2);
    uint8_t bajty[16] = {};
    for (size_t i = 0; i < klic.size() && i < 16 && klic[i] != '\0'; ++i)
        bajty[i] = uint8_t(klic[i]);
    uint16_t k[8];
    for (unsigned i = 0; i < 8; ++i)
        k[i] = uint16_t(bajty[2 * i] << 8 | bajty[2 * i + 1]);
    uint16_t x = 0;
    uint16_t s = 0;
    for (size_t n = 0; n + 1 < sifra.size(); n += 2) {
        uint16_t slovo = 0;
        uint16_t a = 0;
        for (uint16_t i = 0; i < 8; ++i) {
            const uint16_t w = i == 0 ? k[0] : uint16_t(slovo ^ k[i]);
            const auto d = uint16_t(w * 0x015A + uint16_t(x + i) * 0x4E35 + s);
            s = uint16_t(w * 0x015A);
            slovo = uint16_t(w * 0x4E35 + 1);
            x = d;
            a ^= uint16_t(slovo ^ d);
        }
        const auto c = uint8_t((uint8_t(sifra[n] - 'a') & 0x0F) << 4 | (uint8_t(sifra[n + 1] - 'a') & 0x0F));
        const auto p = uint8_t(c ^ ((a >> 8) ^ (a & 0xFF)));
        const auto dvojice = uint16_t(p << 8 | p);
        for (uint16_t& slovoKlice : k)
            slovoKlice ^= dvojice;
        if (p == 0)
            break;
        vystup.push_back(char(p));
    }
}

struct TZazitek
{
    QString nazev;
    QMap<QString, QString> hodnoty; // deciphered, by key
    int Lucidita() const
    {
        return hodnoty.value(QStringLiteral("LUCIDITA")).isEmpty()
                   ? -1
                   : hodnoty.value(QStringLiteral("LUCIDITA")).toInt();
    }
};

struct TDen
{
    QString kmen;
    QDate datum;
    int pocet = 0;
    std::vector<TZazitek> zazitky;
};

// Items of a stored list: quoted items with doubled quotes, otherwise split at commas and spaces.
inline QStringList Polozky(const QString& text)
{
    QStringList polozky;
    qsizetype i = 0;
    auto mezery = [&] {
        while (i < text.size() && text[i].unicode() <= 32)
            ++i;
    };
    mezery();
    while (i < text.size()) {
        QString polozka;
        if (text[i] == QLatin1Char('"')) {
            for (++i; i < text.size(); ++i) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                        polozka += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                polozka += text[i];
            }
        } else {
            while (i < text.size() && text[i].unicode() > 32 && text[i] != QLatin1Char(','))
                polozka += text[i++];
        }
        polozky.append(polozka);
        mezery();
        if (i < text.size() && text[i] == QLatin1Char(',')) {
            if (i == text.size() - 1)
                polozky.append(QString());
            ++i;
            mezery();
        }
    }
    return polozky;
}

inline std::vector<TDen> NactiDenik(const QString& slozka, const QByteArray& heslo)
{
    const std::string klic(heslo.constData(), size_t(heslo.size()));
    auto desifruj = [&](const std::string& sifra) {
        QStringDecoder dekoder("windows-1250");
        if (klic.empty())
            return QString(dekoder.decode(QByteArrayView(sifra.data(), qsizetype(sifra.size()))));
        std::string otevreny;
        Pc1Desifruj(klic, sifra, otevreny);
        return QString(dekoder.decode(QByteArrayView(otevreny.data(), qsizetype(otevreny.size()))));
    };
    std::vector<TDen> dny;
    const QStringList nazvy = QDir(slozka).entryList({QStringLiteral("*.sdn")}, QDir::Files, QDir::Name);
    for (const QString& nazev : nazvy) {
        QFile soubor(QDir(slozka).filePath(nazev));
        if (!soubor.open(QIODevice::ReadOnly) || soubor.size() == 0)
            continue;
        TDen den;
        den.kmen = nazev.left(10);
        den.datum = QDate::fromString(den.kmen, QStringLiteral("yyyy-MM-dd"));
        bool vHlavicce = false;
        for (const QByteArray& surovy : soubor.readAll().split('\n')) {
            const std::string radek = surovy.trimmed().toStdString();
            if (radek.empty())
                continue;
            if (radek.front() == '[') {
                const std::string sekce = radek.substr(1, radek.size() - 2);
                vHlavicce = sekce == "DEN";
                if (!vHlavicce)
                    den.zazitky.push_back({desifruj(sekce), {}});
                continue;
            }
            const size_t rovnitko = radek.find('=');
            const QString klicHodnoty = QString::fromStdString(radek.substr(0, rovnitko));
            const std::string hodnota = radek.substr(rovnitko + 1);
            if (vHlavicce)
                den.pocet = std::stoi(hodnota);
            else
                den.zazitky.back().hodnoty.insert(klicHodnoty, desifruj(hodnota));
        }
        dny.push_back(std::move(den));
    }
    return dny;
}

} // namespace nezavisle
