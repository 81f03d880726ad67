#pragma once

#include "ui/common/Dialogy.h"

#include <QDialog>
#include <QImage>

#include <optional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QPushButton;

// Pictures are small drawings; a larger image is refused before it is decoded, so a damaged
// or hostile file cannot make the program allocate gigabytes.
inline constexpr int kNejvetsiStranaObrazku = 4096;

// The picture a new drawing starts from: white, 278 × 199 points.
QImage PrazdnyObrazek();

// PNG bytes to an opaque picture. Throws VesnorChyba with a Czech reason when the data are
// damaged or the declared size is over kNejvetsiStranaObrazku.
QImage DekodujPng(const QByteArray& png);
QByteArray KodujPng(const QImage& obrazek);

// Any image file Qt can read, or a picture file of ours, with the same size guard; throws
// VesnorChyba when it cannot be read.
QImage NactiObrazekZeSouboru(const QString& cesta);

// The picture of a picture file for editing. A file that is not ours or is damaged gives the
// blank picture after a message that says why.
QImage NactiObrazekNeboPrazdny(QWidget* rodic, const QString& cesta);

// The drawing area: one picture, drawn on with the left mouse button.
class TPlatno : public QWidget
{
    Q_OBJECT

public:
    explicit TPlatno(const QImage& obrazek, QWidget* rodic = nullptr);

    const QImage& Obrazek() const { return m_obrazek; }
    void NastavBarvu(const QColor& barva) { m_barva = barva; }
    void NastavTloustku(int tloustka) { m_tloustka = tloustka; }
    void NastavGumu(bool guma) { m_guma = guma; }

    // Each of these can be taken back with Zpet.
    void Vymaz();
    void VlozObrazek(const QImage& obrazek);
    void Zpet();
    bool LzeVratit() const { return !m_historie.empty(); }
    std::size_t KrokuZpet() const { return m_historie.size(); }

Q_SIGNALS:
    void ZmenilaSeHistorie(bool lzeVratit);

protected:
    void paintEvent(QPaintEvent* udalost) override;
    void mousePressEvent(QMouseEvent* udalost) override;
    void mouseMoveEvent(QMouseEvent* udalost) override;
    void mouseReleaseEvent(QMouseEvent* udalost) override;

private:
    void ZapamatujProZpet();
    void NastavObrazek(QImage obrazek);
    void Kresli(const QPoint& od, const QPoint& kam);

    QImage m_obrazek;
    std::vector<QImage> m_historie;
    qsizetype m_bajtuHistorie = 0;
    QColor m_barva = Qt::black;
    int m_tloustka = 3;
    bool m_guma = false;
    bool m_kresli = false;
    QPoint m_posledni;
};

// The picture window: a small drawing editor for one picture. Closing it (the close button,
// Escape, "Zavřít") asks whether to save; Cancel keeps it open.
class TFrmObrazek : public QDialog
{
    Q_OBJECT

public:
    TFrmObrazek(const QString& nazev, const QImage& obrazek, QWidget* rodic = nullptr);

    QImage Obrazek() const;
    // Ano or Ne once the window closed; Zrusit while it is open.
    TOdpoved Vysledek() const { return m_vysledek; }

    void reject() override; // Escape asks like every other way of closing

protected:
    void closeEvent(QCloseEvent* udalost) override;

private:
    void NactiZeSouboru();

    TPlatno* m_platno = nullptr;
    QButtonGroup* m_barvy = nullptr;
    QComboBox* m_tloustka = nullptr;
    QPushButton* m_btnZpet = nullptr;
    TOdpoved m_vysledek = TOdpoved::Zrusit;
};

// Runs the picture window modally: the picture to save after Yes, nothing after No.
std::optional<QImage> SpustOknoObrazku(QWidget* rodic, const QString& nazev, const QImage& obrazek);
