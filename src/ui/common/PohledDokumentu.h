#pragma once

#include "analysis/Dokument.h"

#include <QAbstractScrollArea>
#include <QFont>

#include <memory>
#include <vector>

class QTextDocument;

// A read-only view of a document of any length that lays out only what is on view: the document
// is cut into parts of a few hundred paragraphs, a part becomes a text document of its own when
// it scrolls into view and is freed again when it has been out of view for a while. Parts never
// laid out count with the height their paragraphs are likely to take, learnt from the parts laid
// out so far, so the scroll bar spans the whole document from the start. The parts look as one
// text document of the whole (the same converter, the margin once around it all).
class TPohledDokumentu : public QAbstractScrollArea
{
public:
    TPohledDokumentu(TDokument dokument, const QFont& pismo, QWidget* rodic = nullptr,
                     size_t odstavcuNaCast = 400);
    ~TPohledDokumentu() override;

    const TDokument& Dokument() const { return m_dokument; }
    // Hands the document back and shows nothing from then on.
    TDokument VezmiDokument();
    // Tests: how many parts there are and how many are laid out now.
    size_t PocetCasti() const { return m_casti.size(); }
    size_t RozlozenychCasti() const;

protected:
    void paintEvent(QPaintEvent* udalost) override;
    void resizeEvent(QResizeEvent* udalost) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* udalost) override;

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

    TDokument m_dokument;
    QFont m_pismo;
    std::vector<TCast> m_casti;
    qreal m_sirka = 0;
    quint64 m_kresba = 0;
    // What the parts measured so far took per paragraph, for the guesses.
    qreal m_zmerenaVyska = 0;
    size_t m_zmerenychOdstavcu = 0;
};
