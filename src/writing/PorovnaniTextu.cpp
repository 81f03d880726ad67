#include "PorovnaniTextu.h"

#include <algorithm>

namespace {
// What one UTF-16 code unit folds into: one code unit (the common case), nothing (a combining
// mark without its letter), or a longer text kept aside.
constexpr char16_t kVypustit = 0xFFFE;
constexpr char16_t kSlozite = 0xFFFD;

struct TTabulka
{
    std::vector<char16_t> jeden = std::vector<char16_t>(0x10000);
    std::vector<std::pair<char16_t, QString>> delsi; // sorted by code unit
};

bool JeZnamenko(QChar znak)
{
    const QChar::Category druh = znak.category();
    return druh == QChar::Mark_NonSpacing || druh == QChar::Mark_SpacingCombining ||
           druh == QChar::Mark_Enclosing;
}

QString SlozZnak(char16_t kod, int druh)
{
    QString text(QChar{kod});
    if (druh & 2) {
        const QString rozlozeny = text.normalized(QString::NormalizationForm_D);
        text.clear();
        for (QChar znak : rozlozeny)
            if (!JeZnamenko(znak))
                text += znak;
    }
    if (druh & 1)
        text = text.toUpper();
    return text;
}

TTabulka Postav(int druh)
{
    TTabulka t;
    for (char32_t kod = 0; kod < 0x10000; ++kod) {
        const auto znak = char16_t(kod);
        if (QChar::isSurrogate(kod) || kod == kSlozite || kod == kVypustit) {
            t.jeden[kod] = znak;
            continue;
        }
        const QString slozeny = SlozZnak(znak, druh);
        if (slozeny.size() == 1 && slozeny.front().unicode() != kSlozite &&
            slozeny.front().unicode() != kVypustit)
            t.jeden[kod] = slozeny.front().unicode();
        else if (slozeny.isEmpty())
            t.jeden[kod] = kVypustit;
        else {
            t.jeden[kod] = kSlozite;
            t.delsi.emplace_back(znak, slozeny);
        }
    }
    return t;
}

// Each table is built on its first use (once, also when threads ask at the same time).
const TTabulka& Tabulka(int druh)
{
    switch (druh) {
    case 1: {
        static const TTabulka velikost = Postav(1);
        return velikost;
    }
    case 2: {
        static const TTabulka diakritika = Postav(2);
        return diakritika;
    }
    default: {
        static const TTabulka obe = Postav(3);
        return obe;
    }
    }
}

const QString& Delsi(const TTabulka& tabulka, char16_t kod)
{
    const auto it = std::lower_bound(tabulka.delsi.begin(), tabulka.delsi.end(), kod,
                                     [](const auto& polozka, char16_t k) { return polozka.first < k; });
    return it->second;
}
} // namespace

bool TPravidloPorovnani::Sloz(QStringView text, QString& slozeny, std::vector<qsizetype>* puvod) const
{
    const int druh = Druh();
    if (puvod)
        puvod->clear();
    if (druh == 0) {
        slozeny = text.toString();
        return true;
    }
    const TTabulka& tabulka = Tabulka(druh);
    slozeny.resize(text.size());
    char16_t* cil = reinterpret_cast<char16_t*>(slozeny.data());
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t znak = tabulka.jeden[text[i].unicode()];
        if (znak == kVypustit || znak == kSlozite)
            break;
        cil[i] = znak;
    }
    if (i == text.size())
        return true;
    // The slow path from the first code unit that does not fold one to one.
    slozeny.truncate(i);
    if (puvod)
        for (qsizetype j = 0; j < i; ++j)
            puvod->push_back(j);
    for (; i < text.size(); ++i) {
        const char16_t znak = tabulka.jeden[text[i].unicode()];
        if (znak == kVypustit)
            continue;
        if (znak == kSlozite) {
            const QString& delsi = Delsi(tabulka, text[i].unicode());
            slozeny += delsi;
            if (puvod)
                puvod->insert(puvod->end(), size_t(delsi.size()), i);
            continue;
        }
        slozeny += QChar(znak);
        if (puvod)
            puvod->push_back(i);
    }
    return false;
}

QString TPravidloPorovnani::Sloz(QStringView text) const
{
    QString slozeny;
    Sloz(text, slozeny, nullptr);
    return slozeny;
}

bool TPravidloPorovnani::Stejne(QStringView a, QStringView b) const
{
    return Druh() == 0 ? a == b : Sloz(a) == Sloz(b);
}

bool TPravidloPorovnani::Obsahuje(QStringView text, QStringView hledany) const
{
    if (Druh() == 0)
        return text.contains(hledany);
    return QStringView(Sloz(text)).contains(QStringView(Sloz(hledany)));
}

std::vector<std::pair<qsizetype, qsizetype>> TPravidloPorovnani::Vyskyty(QStringView text,
                                                                         const QStringList& slova) const
{
    QString slozeny;
    std::vector<qsizetype> puvod;
    const bool presne = Sloz(text, slozeny, &puvod);
    auto vPuvodnim = [&](qsizetype i) { return presne ? i : puvod[size_t(i)]; };
    std::vector<std::pair<qsizetype, qsizetype>> useky; // start and end in `text`
    for (const QString& slovo : slova) {
        const QString hledany = Sloz(slovo);
        if (hledany.isEmpty())
            continue;
        for (qsizetype od = slozeny.indexOf(hledany); od >= 0; od = slozeny.indexOf(hledany, od + 1)) {
            const qsizetype posledni = od + hledany.size() - 1;
            useky.emplace_back(vPuvodnim(od), vPuvodnim(posledni) + 1);
        }
    }
    std::sort(useky.begin(), useky.end());
    std::vector<std::pair<qsizetype, qsizetype>> vyskyty;
    for (const auto& [zacatek, konec] : useky) {
        if (!vyskyty.empty() && zacatek <= vyskyty.back().first + vyskyty.back().second)
            vyskyty.back().second = std::max(vyskyty.back().second, konec - vyskyty.back().first);
        else
            vyskyty.emplace_back(zacatek, konec - zacatek);
    }
    return vyskyty;
}

QStringList SlovaHledani(const QString& text)
{
    QStringList slova;
    QString slovo;
    bool vUvozovkach = false;
    auto dokonci = [&] {
        if (!slovo.trimmed().isEmpty())
            slova.append(slovo.trimmed());
        slovo.clear();
    };
    for (QChar znak : text) {
        if (znak == QLatin1Char('"')) {
            dokonci();
            vUvozovkach = !vUvozovkach;
        } else if (!vUvozovkach && (znak.isSpace() || znak.unicode() < 32)) {
            dokonci();
        } else {
            slovo += znak;
        }
    }
    dokonci();
    return slova;
}
