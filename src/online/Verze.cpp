#include "online/Verze.h"

#include "online/Http.h"

std::optional<TNabidkaVerze> RozeberVerzi(const QStringList& radky, int mistni)
{
    if (radky.isEmpty())
        return std::nullopt;
    bool ok = false;
    TNabidkaVerze nabidka;
    nabidka.cislo = radky.at(0).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (nabidka.cislo <= mistni)
        return nabidka;
    if (radky.size() < 3)
        return std::nullopt;
    nabidka.nazev = ZkratTextServeru(radky.at(1), 1, kNejvyseZnakuRadku);
    nabidka.adresa = radky.at(2).trimmed();
    for (qsizetype i = 3; i < radky.size(); ++i) {
        if (nabidka.zmeny.size() == kNejvyseZmen) {
            nabidka.zmeny.append(QString(QChar(0x2026)));
            break;
        }
        nabidka.zmeny.append(ZkratTextServeru(radky.at(i), 1, kNejvyseZnakuRadku));
    }
    return nabidka;
}

QString TextZmen(const QStringList& zmeny)
{
    QString text = QStringLiteral("Změny:");
    for (const QString& zmena : zmeny)
        text += QLatin1Char('\n') + zmena;
    return text;
}

QString OtazkaSnare(const QString& nazevMistni, const QString& datumMistni, const TNabidkaVerze& nabidka)
{
    return QStringLiteral("Vaše verze: ") + nazevMistni + QStringLiteral(" (") + datumMistni +
           QStringLiteral(")\nNová verze: ") + nabidka.nazev + QStringLiteral("\n\n") +
           TextZmen(nabidka.zmeny) + QStringLiteral("\n\nPřejete si stáhnout a aktualizovat snář?");
}

QString OtazkaProgramu(const TNabidkaVerze& nabidka)
{
    return QStringLiteral("Vaše verze: ") + kVerzeProgramu + QStringLiteral("\nNová verze: ") +
           nabidka.nazev + QStringLiteral("\n\n") + TextZmen(nabidka.zmeny) +
           QStringLiteral("\n\nPřejete si ji stáhnout a nainstalovat?");
}

QString OznameniBezKlice(const QString& mistniVerze, const TNabidkaVerze& nabidka)
{
    return QStringLiteral("Vaše verze: ") + mistniVerze + QStringLiteral("\nNová verze: ") + nabidka.nazev +
           QStringLiteral("\n\nNovou verzi nelze nainstalovat automaticky: tato instalace nemá klíč pro "
                          "ověření instalačních souborů (KlicAktualizaci), a neověřený program se "
                          "nestahuje. Novou verzi nainstalujte ručně.");
}

// kill -0 sends no signal; it just tests whether the process can still be signalled, so the script
// looks once a second until it cannot. The first arg fills %1 and the second fills both places of
// %2.
QString TextSkriptu(qint64 pid)
{
    // Names are relative: the script runs in the program folder, like the installer.
    return QStringLiteral("#!/bin/sh\n"
                          "cd \"$(dirname \"$0\")\" || exit 1\n"
                          "while kill -0 %1 2>/dev/null; do sleep 1; done\n"
                          "./%2\n"
                          "rm -f ./%2\n"
                          "rm -f -- \"$0\"\n")
        .arg(pid)
        .arg(kSouborProgramu);
}
