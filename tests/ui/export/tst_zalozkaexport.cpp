#include "../../analysis/DenikAnalyzy.h"
#include "analysis/Export.h"
#include "analysis/RtfZapis.h"
#include "analysis/VypisDen.h"
#include "DialogySkriptovane.h"
#include "HlavniOknoTestu.h"
#include "KurzorPriZapisu.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "rendering/DokumentQt.h"
#include "storage/DenniSoubor.h"
#include "storage/Hodiny.h"
#include "storage/ObrazekSoubor.h"
#include "TextPdf.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/common/PohledDokumentu.h"
#include "ui/export/ZalozkaExport.h"
#include "ui/main/UnitHlavni.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The export tab inside the real main window, over a dream diary of two written days with three
// experiences, Czech letters, lists and text.
class TestZalozkaExport : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Priprav(QDateTime(QDate(2010, 2, 14), QTime(18, 30)));
        m_otevrene.clear();
        NastavOtevirac([this](const QUrl& adresa) {
            m_otevrene << adresa;
            return true;
        });
        UlozDen(Relace(), "2010-02-13",
                {Zazitek(QStringLiteral("Let nad lesem"), 2, {QStringLiteral("Eva"), QStringLiteral("Řehoř")},
                         {QStringLiteral("Příliš žluťoučký kůň."), QStringLiteral("Konec.")}),
                 Zazitek(QStringLiteral("Zážitek 2"))});
        UlozDen(Relace(), "2010-02-14", {Zazitek(QStringLiteral("Šero"), 0)});
        Vytvor();
        m_export = qobject_cast<TZalozkaExport*>(m_hlavni->Zalozka(TZalozka::Export));
        QVERIFY(m_export);
    }

    void cleanup()
    {
        const QStringList chyby = Uklid();
        NastavOtevirac({});
        QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
    }

    // The controls at the start, and what every option enables.
    void povoleniOvladacu()
    {
        QVERIFY(Radio("RadBtnJeden")->isChecked());
        // All three dates come from the stopped clock: the single day and the end of the range are
        // today, 14.02.2010, and the range starts one month earlier, on 14.01.2010.
        QCOMPARE(Datum("ExpDen")->date(), QDate(2010, 2, 14));
        QCOMPARE(Datum("ExpOd")->date(), QDate(2010, 1, 14));
        QCOMPARE(Datum("ExpDo")->date(), QDate(2010, 2, 14));
        // Takes a snapshot in a fixed order: day, from, to, folder choice, file path, folder path,
        // output group. The last flag uses isHidden(), because isVisible() would be false for
        // every widget of a window that is never shown.
        auto stav = [this] {
            return QList<bool>{Datum("ExpDen")->isEnabled(),
                               Datum("ExpOd")->isEnabled(),
                               Datum("ExpDo")->isEnabled(),
                               Radio("RadBtnSlozka")->isEnabled(),
                               Pole("ExportSoubor")->isEnabled(),
                               Pole("ExportSlozka")->isEnabled(),
                               !Skupina("GrpBoxVystupExport")->isHidden()};
        };
        QCOMPARE(stav(), (QList<bool>{true, false, false, false, true, false, true}));
        // A range swaps the single date for the two range dates and allows the folder choice. The
        // file path stays enabled, as the output is still one file.
        Radio("RadBtnRozmezi")->click();
        QCOMPARE(stav(), (QList<bool>{false, true, true, true, true, false, true}));
        Radio("RadBtnSlozka")->click();
        QCOMPARE(stav(), (QList<bool>{false, true, true, true, false, true, true}));
        // All days need no date, while the folder chosen a step earlier stays in force, so its
        // path remains the enabled one.
        Radio("RadBtnVsechny")->click();
        QCOMPARE(stav(), (QList<bool>{false, false, false, true, false, true, true}));
        // This format needs no output path, so the whole group disappears. Going back to format 0
        // must bring it back, which the last flag of the next snapshot confirms.
        Radio("RadGrpFormatExport1")->click();
        QVERIFY(Skupina("GrpBoxVystupExport")->isHidden());
        Radio("RadGrpFormatExport0")->click();
        // One day goes back to one file and cannot choose the folder.
        Radio("RadBtnJeden")->click();
        QVERIFY(Radio("RadBtnSoubor")->isChecked());
        QCOMPARE(stav(), (QList<bool>{true, false, false, false, true, false, true}));
        QCOMPARE(m_export->findChild<QPushButton*>(QStringLiteral("BtnExport"))->toolTip(),
                 QStringLiteral("Spustit export"));
    }

    // No path has been filled in at this point, so the export must stop with an error message
    // instead of writing.
    void bezVystupu()
    {
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Export();
        QCOMPARE(m_dialogy->Zpravy().back(), (TZprava{QStringLiteral("Problém!"),
                                                      QStringLiteral("Musíte zvolit výstup exportu!"),
                                                      TIkona::Chyba,
                                                      TTlacitka::Ok,
                                                      {}}));
    }

    // One day into a file chosen through the browse button; "Ano" opens the file.
    void jedenDenDoSouboru()
    {
        QTemporaryDir cil;
        const QString soubor = cil.filePath(QStringLiteral("den.rtf"));
        Datum("ExpDen")->setDate(QDate(2010, 2, 13));
        // The file dialog opens inside the click on the browse button, so its answer must be
        // waiting before that click.
        m_dialogy->OcekavejUlozeni(soubor);
        m_export->findChild<QToolButton*>(QStringLiteral("ExportSouborProchazet"))->click();
        QCOMPARE(m_dialogy->Zobrazene().back().soubor.titulek, QStringLiteral("Procházet"));
        QCOMPARE(m_dialogy->Zobrazene().back().soubor.pripona, QStringLiteral("rtf"));
        QCOMPARE(Pole("ExportSoubor")->text(), soubor);

        // Yes makes the export hand the file to the opener installed in init(), which stores the
        // address in m_otevrene.
        m_dialogy->OcekavejZpravu(TOdpoved::Ano);
        Export();
        QCOMPARE(m_dialogy->Zpravy().back(),
                 (TZprava{QStringLiteral("Export dokončen!"),
                          QStringLiteral("Exportováno 2 zážitků!\n\nOtevřít výstupní soubor?"),
                          TIkona::Informace,
                          TTlacitka::AnoNe,
                          {}}));
        // The expected content is built directly from the stored day and compared byte for byte,
        // so any change in the RTF writer affects both sides alike; this checks that the tab chose
        // the right day and wrote it whole.
        TDokument den;
        VypisDen(den, Relace(), QStringLiteral("2010-02-13"));
        QCOMPARE(TProgramovaSlozka::Precti(soubor), DoRtf(den));
        QCOMPARE(m_otevrene, QList<QUrl>{QUrl::fromLocalFile(soubor)});

        // A day without a file is refused.
        Datum("ExpDen")->setDate(QDate(2010, 2, 12));
        // The output path is still filled in from the first export, so the refusal can come just
        // from the empty day.
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Export();
        QCOMPARE(m_dialogy->Zpravy().back().text, QStringLiteral("Zvolený den neobsahuje žádný zážitek!"));
    }

    // A range entered backwards into a folder: both days, one file each.
    void rozmeziDoSlozky()
    {
        QTemporaryDir cil;
        const QString slozka = cil.filePath(QStringLiteral("export"));
        Radio("RadBtnRozmezi")->click();
        // From the 14th to the 13th: the export has to take the bounds in either order, otherwise
        // it would not reach 2 + 1 = 3 entries.
        Datum("ExpOd")->setDate(QDate(2010, 2, 14));
        Datum("ExpDo")->setDate(QDate(2010, 2, 13));
        // Works just after the range was chosen: with a single day this button is disabled, and
        // click() on a disabled button does nothing.
        Radio("RadBtnSlozka")->click();
        m_dialogy->OcekavejSlozku(slozka);
        m_export->findChild<QToolButton*>(QStringLiteral("ExportSlozkaProchazet"))->click();
        // The question now speaks of a folder instead of a file; after a no the opener must not be
        // called, so m_otevrene stays empty.
        m_dialogy->OcekavejZpravu(TOdpoved::Ne);
        Export();
        QCOMPARE(m_dialogy->Zpravy().back().text,
                 QStringLiteral("Exportováno 3 zážitků!\n\nOtevřít výstupní složku?"));
        // Sorted by name, so the comparison does not depend on the order the file system returns.
        // Each file is named after its day.
        QCOMPARE(QDir(slozka).entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("13.02.2010.rtf"), QStringLiteral("14.02.2010.rtf")}));
        QVERIFY(m_otevrene.isEmpty());
    }

    // A failure of any kind keeps the export's caption; the folder is in the details.
    void slozkuNelzeVytvorit()
    {
        QTemporaryDir cil;
        const QString slozka = cil.filePath(QStringLiteral("chybi/export"));
        Radio("RadBtnVsechny")->click();
        Radio("RadBtnSlozka")->click();
        m_dialogy->OcekavejSlozku(slozka);
        m_export->findChild<QToolButton*>(QStringLiteral("ExportSlozkaProchazet"))->click();
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Export();
        QCOMPARE(m_dialogy->Zpravy().back(),
                 (TZprava{QStringLiteral("Problém!"), QStringLiteral("Nelze vytvořit složka pro export!"),
                          TIkona::Chyba, TTlacitka::Ok, QDir::toNativeSeparators(slozka)}));
        QVERIFY(!QFileInfo::exists(cil.filePath(QStringLiteral("chybi"))));
    }

    // Printed through the print dialog into a PDF whose text is the export's.
    void tiskDoPdf()
    {
        QTemporaryDir cil;
        const QString pdf = cil.filePath(QStringLiteral("tisk.pdf"));
        Radio("RadBtnVsechny")->click();
        Radio("RadGrpFormatExport1")->click();
        // The print dialog is answered with the path of the PDF to print into, and the report
        // follows once printing is done. It has just an OK button, as there is no output to offer
        // for opening.
        m_dialogy->OcekavejTisk(pdf);
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Export();
        QCOMPARE(m_dialogy->Zobrazene().front().druh, TDruhDialogu::Tisk);
        QCOMPARE(m_dialogy->Zobrazene().front().soubor.titulek, QStringLiteral("Lunaret"));
        QCOMPARE(m_dialogy->Zpravy().back(), (TZprava{QStringLiteral("Export dokončen!"),
                                                      QStringLiteral("Exportováno 3 zážitků!"),
                                                      TIkona::Informace,
                                                      TTlacitka::Ok,
                                                      {}}));
        const std::optional<QString> vytisk = TextPdf(pdf);
        // Skipping comes after the checks of the dialogs and the report, so those count even where
        // the tool is absent.
        if (!vytisk)
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString& text = *vytisk;
        for (const char* cast : {"13.02.2010 - Let nad lesem", "Lucidita: Úplná", "Osoby ve snu:", "Řehoř",
                                 "Příliš žluťoučký kůň.", "13.02.2010 - Zážitek 2", "14.02.2010 - Šero",
                                 "_____________________________________________"})
            QVERIFY2(text.contains(QString::fromUtf8(cast)), cast);
        // The days must be printed from the oldest to the newest.
        QVERIFY(text.indexOf(QStringLiteral("Let nad lesem")) < text.indexOf(QStringLiteral("Šero")));

        // A cancelled print dialog ends the export without a word.
        m_dialogy->OcekavejTisk(QString());
        Export();
        QCOMPARE(m_dialogy->Zpravy().size(), size_t(1));
    }

    // "Zrušit" while the pages are printed leaves nothing behind: no new file, a file of that name
    // as it was, and no file half written beside it; the next print is whole again.
    void tiskZrusenyNezanechaSoubor()
    {
        generovany::Generuj(Relace(), 60, QDate(2000, 1, 1));
        QTemporaryDir cil;
        const QString pdf = cil.filePath(QStringLiteral("tisk.pdf"));
        Radio("RadBtnVsechny")->click();
        Radio("RadGrpFormatExport1")->click();
        for (const QByteArray& stary : {QByteArray(), QByteArray("starý tisk")}) {
            if (!stary.isEmpty())
                TProgramovaSlozka::Zapis(pdf, stary);
            int zruseno = 0;
            NastavProdlevuPrubehu(0);
            NastavSledovaniPrubehu([&](QWidget& okno, const QString& text) {
                auto* zrusit = okno.findChild<QPushButton*>(QStringLiteral("BtnZrusit"));
                if (text.startsWith(QStringLiteral("Tisknu stranu")) && zrusit && zrusit->isEnabled()) {
                    ++zruseno;
                    QTest::mouseClick(zrusit, Qt::LeftButton);
                }
            });
            m_dialogy->OcekavejTisk(pdf);
            Export();
            NastavSledovaniPrubehu({});
            NastavProdlevuPrubehu(250);
            QCOMPARE(zruseno, 1);
            QVERIFY(m_dialogy->Zpravy().empty());
            if (stary.isEmpty())
                QVERIFY(!QFileInfo::exists(pdf));
            else
                QCOMPARE(TProgramovaSlozka::Precti(pdf), stary);
            QCOMPARE(QDir(cil.path()).entryList(QDir::Files | QDir::Hidden).size(), stary.isEmpty() ? 0 : 1);
        }
        m_dialogy->OcekavejTisk(pdf);
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Export();
        if (const std::optional<QString> vytisk = TextPdf(pdf))
            QVERIFY(vytisk->count(QLatin1Char('\f')) > 2);
        QCOMPARE(QDir(cil.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("tisk.pdf")});
    }

    // The export window: caption, a sizeable tool window, the text; no report afterwards.
    void zobrazeni()
    {
        Radio("RadBtnVsechny")->click();
        Radio("RadGrpFormatExport2")->click();
        QString titulek;
        QString text;
        bool nastroj = false;
        QSize velikost;
        // The handler gets the window while the export is waiting for it, so everything to be
        // checked is copied into local variables instead of keeping a pointer to the window.
        m_dialogy->OcekavejOkno([&](QDialog& okno) {
            titulek = okno.windowTitle();
            velikost = okno.size();
            // The window type is a group of shared bits, and Qt::Tool overlaps with other types,
            // so the flags are masked and compared as a whole; a plain bit test would also pass
            // for an ordinary window.
            nastroj = (okno.windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
            text = okno.findChild<QTextEdit*>(QStringLiteral("RichExport"))->toPlainText();
            return int(QDialog::Accepted);
        });
        Export();
        QCOMPARE(titulek, QStringLiteral("Lunaret - Export zážitků"));
        QVERIFY(nastroj);
        // The main window was never shown, so it has no frame around its geometry.
        QCOMPARE(velikost, m_hlavni->geometry().size() - QSize(14, 60));
        QVERIFY(text.startsWith(QStringLiteral("13.02.2010 - Let nad lesem\nLucidita: Úplná\n")));
        QVERIFY(text.contains(QStringLiteral("14.02.2010 - Šero")));
        QVERIFY(m_dialogy->Zpravy().empty());
    }

    // A diary too long for one text document: the window shows it in the view that lays out
    // only what is on view, the same paragraphs as the export's document.
    void zobrazeniDlouhehoDeniku()
    {
        generovany::Generuj(Relace(), 700, QDate(2000, 1, 1));
        Radio("RadBtnVsechny")->click();
        Radio("RadGrpFormatExport2")->click();
        TVolbyExportu volby = m_export->Volby();
        TDokument ocekavany;
        QVERIFY(::Exportuj(Relace(), volby, ocekavany).Uspech());
        QVERIFY(ocekavany.odstavce.size() > 20000);
        bool textovePole = true;
        TDokument zobrazeny;
        size_t rozlozenych = 0;
        m_dialogy->OcekavejOkno([&](QDialog& okno) {
            textovePole = okno.findChild<QTextEdit*>() != nullptr;
            auto* pohled = okno.findChild<TPohledDokumentu*>(QStringLiteral("RichExport"));
            if (pohled) {
                zobrazeny = pohled->Dokument();
                okno.show();
                pohled->viewport()->grab();
                rozlozenych = pohled->RozlozenychCasti();
            }
            return int(QDialog::Accepted);
        });
        Export();
        QVERIFY(!textovePole);
        QVERIFY(zobrazeny == ocekavany);
        QCOMPARE(rozlozenych, size_t(1));
        QVERIFY(m_dialogy->Zpravy().empty());
    }

    // In that view Ctrl+A and Ctrl+C put the whole text on the clipboard, as the text view's
    // copy of everything gives it.
    void kopieDlouhehoZobrazeni()
    {
        generovany::Generuj(Relace(), 700, QDate(2000, 1, 1));
        Radio("RadBtnVsechny")->click();
        Radio("RadGrpFormatExport2")->click();
        TDokument ocekavany;
        QVERIFY(::Exportuj(Relace(), m_export->Volby(), ocekavany).Uspech());
        QTextDocument celek;
        PrevedDokument(ocekavany, celek);
        QGuiApplication::clipboard()->clear();
        m_dialogy->OcekavejOkno([&](QDialog& okno) {
            auto* pohled = okno.findChild<TPohledDokumentu*>(QStringLiteral("RichExport"));
            if (pohled) {
                QTest::keyClick(pohled, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(pohled, Qt::Key_C, Qt::ControlModifier);
            }
            return int(QDialog::Accepted);
        });
        Export();
        QVERIFY(m_dialogy->Zpravy().empty());
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.size() > 100000);
        QCOMPARE(text, celek.toPlainText());
    }

    // The busy cursor shows while the export works and is gone before any dialog waits for the
    // user.
    void kurzorCekani()
    {
        QTemporaryDir cil;
        Radio("RadBtnVsechny")->click();
        Pole("ExportSoubor")->setText(cil.filePath(QStringLiteral("vse.rtf")));
        // Both flags start as true, so a handler that was never called would fail the checks as
        // well.
        bool uZpravy = true;
        bool uOkna = true;
        {
            // Has to exist before the export starts and be asked before the block ends; the block
            // keeps it out of the second export.
            const TKurzorPriZapisu kurzor;
            // The callback reads the cursor state at the moment the message is up, when the user
            // would be expected to answer.
            m_dialogy->OcekavejZpravu(TOdpoved::Ne, [&] { uZpravy = TKurzorPriZapisu::Zaneprazdnen(); });
            Export();
            QVERIFY(kurzor.VseZaneprazdnen());
        }
        QVERIFY(!uZpravy);

        Radio("RadGrpFormatExport2")->click();
        m_dialogy->OcekavejOkno([&](QDialog&) {
            uOkna = TKurzorPriZapisu::Zaneprazdnen();
            return int(QDialog::Accepted);
        });
        Export();
        QVERIFY(!uOkna);
        // A null override cursor means that each cursor set during both exports was also taken
        // back.
        QVERIFY(!QApplication::overrideCursor());
    }

    // "S obrázky", off at the start, puts the pictures into the RTF under their names; off, the
    // file holds the names only, as the reading view's text.
    void sObrazky()
    {
        auto* obrazky = m_export->findChild<QCheckBox*>(QStringLiteral("ChkExportObrazky"));
        QVERIFY(obrazky);
        QCOMPARE(obrazky->text(), QStringLiteral("S obrázky"));
        QVERIFY(!obrazky->isChecked());
        TZaznam zaznam = Zazitek(QStringLiteral("Les"));
        zaznam.obrazky = {QStringLiteral("Strom")};
        const TDatumDne datum = RozeberDatum(QStringLiteral("2010-02-10"));
        UlozZaznam(Relace(), datum, zaznam, 1);
        UlozSouborObrazku(CestaObrazku(Relace(), datum, zaznam.nazev, QStringLiteral("Strom")), CervenyPng());

        QTemporaryDir cil;
        const QString soubor = cil.filePath(QStringLiteral("den.rtf"));
        Datum("ExpDen")->setDate(datum.datum);
        Pole("ExportSoubor")->setText(soubor);
        for (const bool zaskrtnuto : {false, true}) {
            obrazky->setChecked(zaskrtnuto);
            m_dialogy->OcekavejZpravu(TOdpoved::Ne);
            Export();
            TDokument den;
            VypisDen(den, Relace(), datum.kmen, {}, zaskrtnuto);
            QCOMPARE(TProgramovaSlozka::Precti(soubor), DoRtf(den));
            QCOMPARE(TProgramovaSlozka::Precti(soubor).contains("\\pict\\pngblip"), zaskrtnuto);
        }
    }

    // The clipboard gets RTF, HTML and plain text of the same export.
    void doSchranky()
    {
        Radio("RadBtnVsechny")->click();
        Radio("RadGrpFormatExport3")->click();
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Export();
        QCOMPARE(m_dialogy->Zpravy().back().text, QStringLiteral("Exportováno 3 zážitků!"));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        TVolbyExportu volby;
        volby.rozsah = TRozsahExportu::VsechnyDny;
        volby.typ = TTypExportu::DoSchranky;
        TDokument dokument;
        Exportuj(Relace(), volby, dokument);
        QCOMPARE(data->data(QStringLiteral("text/rtf")), DoRtf(dokument));
        QVERIFY(data->hasHtml());
        QVERIFY(data->html().contains(QStringLiteral("Let nad lesem")));
        QVERIFY(data->html().contains(QStringLiteral("<li")));
        // The content lines' first-line indent is 10 pt, as in the RTF (a CSS pixel is 3/4 pt).
        QList<double> odsazeni;
        for (const QRegularExpressionMatch& shoda :
             QRegularExpression(QStringLiteral("text-indent:([0-9.]+)px")).globalMatch(data->html()))
            if (shoda.captured(1).toDouble() > 0)
                odsazeni.append(shoda.captured(1).toDouble() * 0.75);
        QCOMPARE(odsazeni.size(), 2); // the two lines of the content
        QCOMPARE(qRound(odsazeni.front()), 10);
        QCOMPARE(data->text(), dokument.ProstyText());
        QVERIFY(data->text().contains(QStringLiteral("• Řehoř")));
    }

private:
    const TRelace& Relace() const { return m_slozka->Relace(); }
    // Finds a control by type and object name at any depth of the tab, like the three helpers
    // below. The callers use the result at once, so the name must match an existing control of
    // that type.
    QRadioButton* Radio(const char* nazev) const
    {
        return m_export->findChild<QRadioButton*>(QLatin1String(nazev));
    }
    QDateEdit* Datum(const char* nazev) const
    {
        return m_export->findChild<QDateEdit*>(QLatin1String(nazev));
    }
    QLineEdit* Pole(const char* nazev) const { return m_export->findChild<QLineEdit*>(QLatin1String(nazev)); }
    QGroupBox* Skupina(const char* nazev) const
    {
        return m_export->findChild<QGroupBox*>(QLatin1String(nazev));
    }
    // The click runs the whole export, dialogs included, before it returns; answers must therefore
    // be queued first, and results can be read right after.
    void Export() const { m_export->findChild<QPushButton*>(QStringLiteral("BtnExport"))->click(); }

    TZalozkaExport* m_export = nullptr;
    QList<QUrl> m_otevrene;
};

QTEST_MAIN(TestZalozkaExport)
#include "tst_zalozkaexport.moc"
