#include "ZapisHtmlMd.h"

namespace {
QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

QString BarvaHtml(const TBarva& barva)
{
    return QStringLiteral("#%1%2%3")
        .arg(barva.r, 2, 16, QLatin1Char('0'))
        .arg(barva.g, 2, 16, QLatin1Char('0'))
        .arg(barva.b, 2, 16, QLatin1Char('0'));
}

bool CelyTucny(const TOdstavec& odstavec)
{
    if (odstavec.useky.empty())
        return false;
    for (const TUsek& usek : odstavec.useky)
        if (!usek.tucne && !usek.text.trimmed().isEmpty())
            return false;
    return true;
}

// The centred line of underscores between two days.
bool JeOddelovac(const TOdstavec& odstavec)
{
    const QString text = odstavec.Text().trimmed();
    return !text.isEmpty() && text.count(QLatin1Char('_')) == text.size();
}
} // namespace

THtmlZapis::THtmlZapis(const QString& titulek) : m_titulek(titulek) {}

void THtmlZapis::Pridej(const TDokument& dokument)
{
    QString html;
    for (const TOdstavec& odstavec : dokument.odstavce) {
        html += QStringLiteral("<p style=\"font-size:%1pt").arg(odstavec.velikost);
        if (odstavec.zarovnani == TZarovnani::Nastred)
            html += QStringLiteral(";text-align:center");
        if (odstavec.odsazeni != 0)
            html += QStringLiteral(";text-indent:%1pt").arg(odstavec.odsazeni);
        html += QStringLiteral("\">");
        if (odstavec.odrazka)
            html += QStringLiteral("&bull;&nbsp;");
        bool obsah = false;
        for (const TUsek& usek : odstavec.useky) {
            if (usek.text.isEmpty())
                continue;
            obsah = true;
            QString kus = Html(usek.text);
            if (usek.barva)
                kus = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(BarvaHtml(*usek.barva), kus);
            if (usek.tucne)
                kus = QStringLiteral("<b>") + kus + QStringLiteral("</b>");
            html += kus;
        }
        if (odstavec.obrazek) {
            const auto [sirka, vyska] = odstavec.obrazek->Zmensenina();
            html +=
                QStringLiteral("<br><img alt=\"\" width=\"%1\" height=\"%2\" src=\"data:image/png;base64,")
                    .arg(sirka)
                    .arg(vyska);
            html += QString::fromLatin1(odstavec.obrazek->png.toBase64()) + QStringLiteral("\">");
            obsah = true;
        }
        if (!obsah && !odstavec.odrazka)
            html += QStringLiteral("&nbsp;");
        html += QStringLiteral("</p>\n");
    }
    m_telo += html.toUtf8();
}

QByteArray THtmlZapis::Dokonci()
{
    QByteArray html = "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      Html(m_titulek).toUtf8() +
                      "</title>\n<style>body{font-family:Arial,Helvetica,sans-serif;margin:2em}"
                      "p{margin:0;white-space:pre-wrap}</style>\n</head>\n<body>\n";
    html += m_telo;
    html += "</body>\n</html>\n";
    m_telo.clear();
    return html;
}

QString TextMarkdown(const QString& text)
{
    static const QString zvlastni = QStringLiteral("\\`*_{}[]<>#|!~");
    QString vysledek;
    vysledek.reserve(text.size() + 8);
    for (QChar znak : text) {
        if (zvlastni.contains(znak))
            vysledek += QLatin1Char('\\');
        vysledek += znak.unicode() < 32 ? QLatin1Char(' ') : znak;
    }
    // A line that starts like a list item or a numbered item would become one.
    if (vysledek.startsWith(QLatin1Char('-')) || vysledek.startsWith(QLatin1Char('+')) ||
        vysledek.startsWith(QLatin1Char('=')))
        vysledek.prepend(QLatin1Char('\\'));
    qsizetype cislic = 0;
    while (cislic < vysledek.size() && vysledek[cislic].isDigit())
        ++cislic;
    if (cislic > 0 && cislic < vysledek.size() &&
        (vysledek[cislic] == QLatin1Char('.') || vysledek[cislic] == QLatin1Char(')')))
        vysledek.insert(cislic, QLatin1Char('\\'));
    return vysledek;
}

TMarkdownZapis::TMarkdownZapis(const QString& slozkaObrazku) : m_slozkaObrazku(slozkaObrazku) {}

void TMarkdownZapis::Pridej(const QString& nadpisDne, const TDokument& dokument)
{
    QString md = QStringLiteral("# ") + TextMarkdown(nadpisDne) + QStringLiteral("\n\n");
    bool vSeznamu = false;
    auto konecSeznamu = [&] {
        if (vSeznamu)
            md += QLatin1Char('\n');
        vSeznamu = false;
    };
    for (const TOdstavec& odstavec : dokument.odstavce) {
        const QString text = odstavec.Text().trimmed();
        if (JeOddelovac(odstavec) || (text.isEmpty() && !odstavec.obrazek)) {
            konecSeznamu();
            continue;
        }
        QString obrazek;
        if (odstavec.obrazek) {
            const QString cesta = QStringLiteral("%1/%2.png").arg(m_slozkaObrazku).arg(++m_pocetObrazku);
            m_obrazky.emplace_back(cesta, odstavec.obrazek->png);
            obrazek = QStringLiteral("![%1](<%2>)").arg(TextMarkdown(text), cesta);
        }
        if (odstavec.odrazka) {
            vSeznamu = true;
            md += QStringLiteral("- ") + TextMarkdown(text);
            if (!obrazek.isEmpty())
                md += QStringLiteral("  \n  ") + obrazek;
            md += QLatin1Char('\n');
            continue;
        }
        konecSeznamu();
        if (odstavec.zarovnani == TZarovnani::Nastred && CelyTucny(odstavec))
            md += QStringLiteral("## ") + TextMarkdown(text);
        else if (CelyTucny(odstavec))
            md += QStringLiteral("**") + TextMarkdown(text) + QStringLiteral("**");
        else {
            // A run in bold inside a line (the category's caption) stays bold.
            QString radek;
            for (const TUsek& usek : odstavec.useky) {
                const QString kus = TextMarkdown(usek.text.trimmed());
                if (kus.isEmpty())
                    continue;
                if (!radek.isEmpty())
                    radek += QLatin1Char(' ');
                radek += usek.tucne ? QStringLiteral("**") + kus + QStringLiteral("**") : kus;
            }
            md += radek;
        }
        if (!obrazek.isEmpty())
            md += QStringLiteral("\n\n") + obrazek;
        md += QStringLiteral("\n\n");
    }
    konecSeznamu();
    m_text += md.toUtf8();
}

QByteArray TMarkdownZapis::Dokonci()
{
    QByteArray text = std::move(m_text);
    m_text.clear();
    return text;
}

std::vector<std::pair<QString, QByteArray>> TMarkdownZapis::VezmiObrazky()
{
    return std::exchange(m_obrazky, {});
}
