#include "rendering/DokumentQt.h"

#include "analysis/RtfZapis.h"

#include <QColor>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

namespace {
// A text document measures indents in pixels of 1/96 inch (scaled to the printer when printed,
// written as "px" into HTML); the model's indents are points, as in the RTF.
constexpr qreal kPixeluNaBod = 96.0 / 72.0;
} // namespace

void PrevedDokument(const TDokument& dokument, QTextDocument& cil)
{
    // A view that only shows text needs no undo history, and one edit block lays the text out
    // once instead of after every paragraph.
    cil.setUndoRedoEnabled(false);
    cil.clear();
    QTextCursor kurzor(&cil);
    kurzor.beginEditBlock();
    QTextList* seznam = nullptr;
    bool prvni = true;
    int obrazku = 0;
    for (const TOdstavec& odstavec : dokument.odstavce) {
        QTextBlockFormat blok;
        blok.setAlignment(odstavec.zarovnani == TZarovnani::Nastred ? Qt::AlignHCenter : Qt::AlignLeft);
        blok.setTextIndent(odstavec.odsazeni * kPixeluNaBod);
        // The block's own character format gives an empty paragraph its height.
        QTextCharFormat znaky;
        znaky.setFontPointSize(odstavec.velikost);
        znaky.setFontWeight(QFont::Normal);
        if (prvni) {
            kurzor.setBlockFormat(blok);
            kurzor.setBlockCharFormat(znaky);
            prvni = false;
        } else {
            kurzor.insertBlock(blok, znaky);
        }
        if (!odstavec.odrazka) {
            seznam = nullptr;
        } else if (seznam) {
            seznam->add(kurzor.block());
        } else {
            QTextListFormat format;
            format.setStyle(QTextListFormat::ListDisc);
            seznam = kurzor.createList(format);
        }
        for (const TUsek& usek : odstavec.useky) {
            QTextCharFormat format = znaky;
            format.setFontWeight(usek.tucne ? QFont::Bold : QFont::Normal);
            if (usek.barva)
                format.setForeground(QColor(usek.barva->r, usek.barva->g, usek.barva->b));
            kurzor.insertText(usek.text, format);
        }
        if (odstavec.obrazek) {
            const QImage obraz = QImage::fromData(odstavec.obrazek->png, "PNG");
            if (!obraz.isNull()) {
                const QUrl nazev(QStringLiteral("obrazek:%1").arg(++obrazku));
                cil.addResource(QTextDocument::ImageResource, nazev, obraz);
                const auto [sirka, vyska] = odstavec.obrazek->Zmensenina();
                QTextImageFormat format;
                format.setName(nazev.toString());
                format.setWidth(sirka);
                format.setHeight(vyska);
                kurzor.insertText(QString(QChar::LineSeparator), znaky);
                kurzor.insertImage(format);
            }
        }
    }
    kurzor.endEditBlock();
}

QMimeData* MimeDokumentu(const TDokument& dokument)
{
    QTextDocument html;
    PrevedDokument(dokument, html);
    auto* data = new QMimeData;
    const QByteArray rtf = DoRtf(dokument);
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("text/richtext"), rtf);
    data->setHtml(html.toHtml());
    data->setText(dokument.ProstyText());
    return data;
}
