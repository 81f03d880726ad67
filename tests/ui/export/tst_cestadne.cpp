// The road of two written days as a new user takes it: written on the writing tab, read on the
// reading tab in both modes, exported into a file and a folder, printed and copied; the same
// content everywhere.

#include "DialogySkriptovane.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "PsaniTextu.h"
#include "storage/Hodiny.h"
#include "TextPdf.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/export/ZalozkaExport.h"
#include "ui/main/UnitHlavni.h"
#include "ui/reading/ZalozkaCteni.h"
#include "ui/writing/ZalozkaPsani.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

// Everything sits in one slot because the stages depend on each other: reading and export need the
// entries that the writing steps left in the same folder and main window.
class TestCestaDne : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void napsatPrecistExportovat()
    {
        // Declared before the main window, so it is destroyed after it; the window works with the
        // Relace() this object hands out.
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        TNazvySkriptovane& nazvy = TNazvySkriptovane::Nainstaluj();
        NastavOtevirac([](const QUrl&) { return true; });
        // The stopped clock makes 13.02.2010 the current day, so the first two entries land on it
        // without a date being picked.
        THodiny::Zastav(QDateTime(QDate(2010, 2, 13), QTime(20, 0)));
        TFrmHlavni hlavni(program.Relace(), {});
        TZalozkaPsani* psani = hlavni.ZalozkaPsani();
        // click() runs the connected handlers before it returns, so a dialog or name the click
        // will ask for has to be queued beforehand. The check leaves just the lambda: a missing
        // button marks the test as failed and the slot goes on.
        auto klikni = [](QWidget* kde, const char* nazev) {
            auto* tlacitko = kde->findChild<QAbstractButton*>(QLatin1String(nazev));
            QVERIFY2(tlacitko, nazev);
            tlacitko->click();
        };
        // Two names are queued, each just before the click that uses it up: first the entry's
        // title for BtnNovyZaznam, then the list item for the button named in pridat. For the
        // first entry that is "Let nad lesem", then "Řehoř" for BtnOsobaPridat. The text comes
        // last, since it belongs to the entry just created.
        auto zazitek = [&](const QString& nazev, const char* pridat, const QString& polozka,
                           const QString& text) {
            nazvy.Ocekavej(nazev);
            klikni(psani, "BtnNovyZaznam");
            nazvy.Ocekavej(polozka);
            klikni(psani, pridat);
            NapisText(psani->findChild<QPlainTextEdit*>(QStringLiteral("MemoObsah")), text);
        };

        // Two days, three experiences.
        zazitek(QStringLiteral("Let nad lesem"), "BtnOsobaPridat", QStringLiteral("Řehoř"),
                QStringLiteral("Příliš žluťoučký kůň\núpěl ďábelské ódy."));
        zazitek(QStringLiteral("Zážitek 2"), "BtnKlicovePridat", QStringLiteral("létání"),
                QStringLiteral("Ticho."));
        auto* kalendar = psani->findChild<QCalendarWidget*>(QStringLiteral("Kalendar"));
        kalendar->setSelectedDate(QDate(2010, 2, 14));
        zazitek(QStringLiteral("Šero"), "BtnOblastPridat", QStringLiteral("Hrad"),
                QStringLiteral("Soumrak."));
        // Moves the writing tab away from the 14th, so the checks below must find "Šero" without
        // its day being open for writing.
        kalendar->setSelectedDate(QDate(2010, 2, 13));

        // Reading: the tree and both buttons in both modes.
        auto* cteni = qobject_cast<TZalozkaCteni*>(hlavni.Zalozka(TZalozka::Cteni));
        auto* strom = cteni->findChild<QTreeWidget*>(QStringLiteral("CteniSeznam"));
        auto* text = cteni->findChild<QTextEdit*>(QStringLiteral("RichCteni"));
        auto* box = cteni->findChild<QComboBox*>(QStringLiteral("CmBoxCteniSen"));
        // The tree has one top item, the month "únor" under it and then one node per written day:
        // three entries give two nodes, as two of them share the 13th.
        QCOMPARE(strom->topLevelItemCount(), 1);
        QCOMPARE(strom->topLevelItem(0)->child(0)->text(0), QStringLiteral("únor"));
        QCOMPARE(strom->topLevelItem(0)->child(0)->childCount(), 2);
        // With nothing chosen yet, the first step forward opens the first day, and in this mode
        // the text holds all its entries together.
        klikni(cteni, "BtnCteniDalsi");
        const QString cely = text->toPlainText();
        for (const QString& cast :
             {QStringLiteral("13.02.2010 - Let nad lesem"), QStringLiteral("Osoby ve snu:"),
              QStringLiteral("Řehoř"), QStringLiteral("Obsah zážitku:"),
              QStringLiteral("Příliš žluťoučký kůň"), QStringLiteral("úpěl ďábelské ódy."),
              QStringLiteral("13.02.2010 - Zážitek 2"), QStringLiteral("létání")})
            QVERIFY2(cely.contains(cast), qPrintable(cast));
        klikni(cteni, "BtnCteniDalsi");
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("14.02.2010 - Šero")));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand to switch the mode.
        box->setCurrentIndex(1);
        Q_EMIT box->activated(1);
        // Now a step moves by one entry and crosses days: back from "Šero" to "Zážitek 2" and "Let
        // nad lesem", then two steps forward to "Šero" again.
        klikni(cteni, "BtnCteniPredchozi");
        QCOMPARE(box->currentText(), QStringLiteral("Zážitek 2"));
        klikni(cteni, "BtnCteniPredchozi");
        QCOMPARE(box->currentText(), QStringLiteral("Let nad lesem"));
        klikni(cteni, "BtnCteniDalsi");
        klikni(cteni, "BtnCteniDalsi");
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("14.02.2010 - Šero")));

        // Export of all days into a file, into a folder, to the printer and the clipboard.
        auto* exportTab = hlavni.Zalozka(TZalozka::Export);
        auto volba = [&](const char* nazev) {
            exportTab->findChild<QRadioButton*>(QLatin1String(nazev))->click();
        };
        QTemporaryDir cil;
        volba("RadBtnVsechny");
        exportTab->findChild<QLineEdit*>(QStringLiteral("ExportSoubor"))
            ->setText(cil.filePath(QStringLiteral("vse.rtf")));
        // The question about opening the output is answered with no, so the export ends with the
        // written file.
        dialogy.OcekavejZpravu(TOdpoved::Ne);
        klikni(exportTab, "BtnExport");
        QCOMPARE(dialogy.Zpravy().back().text,
                 QStringLiteral("Exportováno 3 zážitků!\n\nOtevřít výstupní soubor?"));
        const QByteArray rtf = TProgramovaSlozka::Precti(cil.filePath(QStringLiteral("vse.rtf")));
        // RTF writes a letter outside ASCII as its decimal Unicode code followed by a fallback
        // byte: Ř is U+0158, which is 344, with d8 as its Windows-1250 byte.
        QVERIFY(rtf.contains("\\u344\\'d8eho\\u345\\'f8")); // Řehoř
        QVERIFY(rtf.contains("Let nad lesem") && rtf.contains("\\u352\\'8aero"));

        volba("RadBtnSlozka");
        exportTab->findChild<QLineEdit*>(QStringLiteral("ExportSlozka"))
            ->setText(cil.filePath(QStringLiteral("dny")));
        dialogy.OcekavejZpravu(TOdpoved::Ne);
        klikni(exportTab, "BtnExport");
        // One file per day, so three entries make two files. The test never creates the folder
        // "dny" itself; the export has to.
        QCOMPARE(QDir(cil.filePath(QStringLiteral("dny"))).entryList(QDir::Files).size(), 2);

        volba("RadGrpFormatExport3");
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        klikni(exportTab, "BtnExport");
        // All days are still selected, so the clipboard must carry the very bytes read from
        // vse.rtf above.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf")), rtf);

        volba("RadGrpFormatExport1");
        dialogy.OcekavejTisk(cil.filePath(QStringLiteral("tisk.pdf")));
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        klikni(exportTab, "BtnExport");
        // Without a text from the PDF just these two checks are left out, and the closing steps
        // below still run.
        if (const std::optional<QString> vytisk = TextPdf(cil.filePath(QStringLiteral("tisk.pdf")))) {
            QVERIFY(vytisk->contains(QStringLiteral("Příliš žluťoučký kůň")));
            QVERIFY(vytisk->contains(QStringLiteral("14.02.2010 - Šero")));
        }

        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(dialogy.Chyby().join(QLatin1Char('\n'))));
        QVERIFY2(nazvy.Chyby().isEmpty(), qPrintable(nazvy.Chyby().join(QLatin1Char('\n'))));
        // The opener and the clock are set through static or free functions and outlive this slot,
        // so both are put back.
        NastavOtevirac({});
        THodiny::Zastav(std::nullopt);
    }
};

// The .moc include below supplies the meta-object code of a Q_OBJECT class declared in a source
// file; without it the program would not link.
QTEST_MAIN(TestCestaDne)
#include "tst_cestadne.moc"
