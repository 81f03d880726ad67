/*
 * Builds paragraphs from runs of text, joins documents and flattens them to plain text.
 */
#include "Dokument.h"

QString TOdstavec::Text() const
{
    QString text;
    for (const TUsek& usek : useky)
        text += usek.text;
    return text;
}

void TDokument::Pripoj(const TDokument& dalsi)
{
    odstavce.insert(odstavce.end(), dalsi.odstavce.begin(), dalsi.odstavce.end());
}

QString TDokument::ProstyText() const
{
    QString text;
    for (const TOdstavec& odstavec : odstavce) {
        if (odstavec.odrazka)
            text += QStringLiteral("• ");
        text += odstavec.Text();
        // The last paragraph gets its line end too, so joined texts stay separated.
        text += QLatin1Char('\n');
    }
    return text;
}

TOdstavec Odstavec(const QString& text, int velikost, bool tucne, TZarovnani zarovnani)
{
    TOdstavec odstavec;
    odstavec.zarovnani = zarovnani;
    odstavec.velikost = velikost;
    // Empty text adds no run, which makes the result equal to PrazdnyOdstavec when size and
    // alignment match.
    if (!text.isEmpty())
        odstavec.useky.push_back(TUsek{text, tucne, std::nullopt});
    return odstavec;
}

TOdstavec PrazdnyOdstavec(int velikost)
{
    TOdstavec odstavec;
    odstavec.velikost = velikost;
    return odstavec;
}
