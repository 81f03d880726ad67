#include "MinulaLeta.h"

#include "IndexDnu.h"

#include "storage/DenniSoubor.h"
#include "storage/VesnorChyba.h"

namespace {
constexpr qsizetype kDelkaRadku = 80;
}

QString TZazitekMinulehoRoku::Popisek() const
{
    QString text = QString::number(den.year()) + QStringLiteral(": ") + nazev;
    if (!prvniRadek.isEmpty())
        text += QStringLiteral(" – ") + prvniRadek;
    return text;
}

std::vector<QDate> DnyMinulychLet(const TIndexDnu& index, const QDate& den)
{
    std::vector<QDate> dny;
    const std::optional<QDate> prvni = index.Prvni();
    if (!prvni || !den.isValid())
        return dny;
    for (int rok = den.year() - 1; rok >= prvni->year() && rok > 0; --rok) {
        const QDate tehdy(rok, den.month(), den.day());
        if (tehdy.isValid() && index.Oznacene().contains(tehdy))
            dny.push_back(tehdy);
    }
    return dny;
}

std::vector<TZazitekMinulehoRoku> TentoDenVMinulychLetech(const TRelace& relace, const TIndexDnu& index,
                                                          const QDate& den)
{
    std::vector<TZazitekMinulehoRoku> zazitky;
    for (const QDate& tehdy : DnyMinulychLet(index, den)) {
        TDen obsah;
        try {
            obsah = NactiCelyDen(relace, RozeberDatum(tehdy));
        } catch (const VesnorChyba&) {
            continue;
        }
        for (const TZaznam& zaznam : obsah.zaznamy) {
            QString radek;
            for (const QString& r : zaznam.obsah)
                if (!r.trimmed().isEmpty()) {
                    radek = r.trimmed();
                    break;
                }
            if (radek.size() > kDelkaRadku)
                radek = radek.left(kDelkaRadku - 1) + QChar(0x2026);
            zazitky.push_back({tehdy, zaznam.nazev, radek});
        }
    }
    return zazitky;
}
