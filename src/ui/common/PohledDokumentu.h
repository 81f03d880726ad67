#pragma once

#include "analysis/SbalenyDokument.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>

#include <compare>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

// A read-only view of a document of any length that lays out only what is on view: the document
// is cut into parts of a few hundred paragraphs, a part becomes a text document of its own when
// it scrolls into view and is freed again when it has been out of view for a while. Parts never
// laid out count with the height their paragraphs are likely to take, learnt from the parts laid
// out so far, so the scroll bar spans the whole document from the start. The parts look as one
// text document of the whole (the same converter, the margin once around it all). Text is selected
// with the mouse or Ctrl+A across parts, laid out or not, and Ctrl+C copies it as plain text, as
// the text view's copy gives it.
class TPohledDokumentu : public QAbstractScrollArea
{
public:
    TPohledDokumentu(TSbalenyDokument dokument, const QFont& pismo, QWidget* rodic = nullptr,
                     size_t odstavcuNaCast = 400);
    TPohledDokumentu(const TDokument& dokument, const QFont& pismo, QWidget* rodic = nullptr,
                     size_t odstavcuNaCast = 400);
    ~TPohledDokumentu() override;

    // The whole document unpacked (tests).
    TDokument Dokument() const { return m_dokument.Cely(); }
    // Hands the document back and shows nothing from then on.
    TSbalenyDokument VezmiDokument();
    // Tests: how many parts there are and how many are laid out now.
    size_t PocetCasti() const { return m_casti.size(); }
    size_t RozlozenychCasti() const;

    // A place in the text: a paragraph and a character of it.
    struct TMisto
    {
        size_t odstavec = 0;
        int znak = 0;
        friend auto operator<=>(const TMisto&, const TMisto&) = default;
    };
    void VyberVse();
    bool MaVyber() const { return m_kotva != m_konec; }
    // The selection as plain text: paragraphs one a line, no bullets, as the text view copies it.
    QString VybranyText() const;
    // Puts the selection on the clipboard. `smiDoSchranky` (when given) hears its size in bytes
    // first and may refuse it; a large selection is made into text on a worker.
    void Kopiruj();
    void NastavKontroluSchranky(std::function<bool(qsizetype bajtu)> smiDoSchranky)
    {
        m_smiDoSchranky = std::move(smiDoSchranky);
    }

protected:
    void paintEvent(QPaintEvent* udalost) override;
    void resizeEvent(QResizeEvent* udalost) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* udalost) override;
    void mousePressEvent(QMouseEvent* udalost) override;
    void mouseMoveEvent(QMouseEvent* udalost) override;
    void mouseReleaseEvent(QMouseEvent* udalost) override;
    void timerEvent(QTimerEvent* udalost) override;

private:
    struct TCast
    {
        size_t od = 0;
        size_t pocet = 0;
        qreal vyska = 0; // laid out once at this width, else a guess
        bool zmerena = false;
        std::unique_ptr<QTextDocument> text;
        quint64 pouzita = 0; // the paint that last needed it
    };

    QTextDocument& Rozloz(TCast& cast);
    qreal OdhadVysky(const TCast& cast) const;
    void ObnovPosuvnik();
    void Uvolni();
    // The place under a point of the viewport; lays out the part there.
    TMisto MistoNa(QPointF bod);
    TMisto KonecDokumentu() const;
    void PosunVyber(QPointF bod);

    TSbalenyDokument m_dokument;
    QFont m_pismo;
    std::vector<TCast> m_casti;
    qreal m_sirka = 0;
    quint64 m_kresba = 0;
    // What the parts measured so far took per paragraph, for the guesses.
    qreal m_zmerenaVyska = 0;
    size_t m_zmerenychOdstavcu = 0;
    TMisto m_kotva;
    TMisto m_konec;
    bool m_vybira = false;
    QPointF m_mys;           // where the mouse is while it selects
    QBasicTimer m_posouvani; // scrolls while the mouse selects beyond the view
    std::function<bool(qsizetype)> m_smiDoSchranky;
};
