// The export tab's choice of file format in the real main window: RTF by default, HTML and
// Markdown and PDF written by the same export, the file dialog offering the chosen kind.

#include "../../analysis/DenikAnalyzy.h"
#include "DialogySkriptovane.h"
#include "HlavniOknoTestu.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "TextPdf.h"

#include "storage/Hodiny.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/export/ZalozkaExport.h"
#include "ui/main/UnitHlavni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

class TestExportFormatu : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Priprav(QDateTime(QDate(2010, 2, 14), QTime(18, 30)));
        NastavOtevirac([](const QUrl&) { return true; });
        UlozDen(m_slozka->Relace(), "2010-02-13",
                {Zazitek(QStringLiteral("Let nad lesem"), 2, {QStringLiteral("Řehoř")},
                         {QStringLiteral("Příliš žluťoučký kůň.")})});
        UlozDen(m_slozka->Relace(), "2010-02-14", {Zazitek(QStringLiteral("Šero"), 0)});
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

    void formatySouboru()
    {
        auto* format = m_export->findChild<QComboBox*>(QStringLiteral("CmBoxFormatSouboru"));
        QCOMPARE(format->currentText(), QStringLiteral("RTF"));
        QVERIFY(format->isEnabled());
        m_export->findChild<QRadioButton*>(QStringLiteral("RadGrpFormatExport2"))->click();
        QVERIFY(!format->isEnabled()); // only a save writes a file
        m_export->findChild<QRadioButton*>(QStringLiteral("RadGrpFormatExport0"))->click();
        QVERIFY(format->isEnabled());

        QTemporaryDir cil;
        m_export->findChild<QRadioButton*>(QStringLiteral("RadBtnVsechny"))->click();
        const std::pair<int, QString> formaty[] = {{1, QStringLiteral("deník.html")},
                                                   {2, QStringLiteral("deník.md")},
                                                   {3, QStringLiteral("deník.pdf")}};
        for (const auto& [index, nazev] : formaty) {
            format->setCurrentIndex(index);
            const QString soubor = cil.filePath(nazev);
            m_dialogy->OcekavejUlozeni(soubor);
            m_export->findChild<QToolButton*>(QStringLiteral("ExportSouborProchazet"))->click();
            m_dialogy->OcekavejZpravu(TOdpoved::Ne);
            m_export->findChild<QPushButton*>(QStringLiteral("BtnExport"))->click();
            QCOMPARE(m_dialogy->Zpravy().back().text,
                     QStringLiteral("Exportováno 2 zážitků!\n\nOtevřít výstupní soubor?"));
            const QByteArray obsah = TProgramovaSlozka::Precti(soubor);
            if (index == 3) {
                QVERIFY(obsah.startsWith("%PDF-"));
                if (const auto text = TextPdf(soubor)) // poppler-utils
                    QVERIFY2(text->startsWith(QStringLiteral("Lunaret")) &&
                                 text->contains(QStringLiteral("Příliš žluťoučký kůň.")),
                             qPrintable(*text));
                continue;
            }
            QVERIFY(obsah.contains(QStringLiteral("Příliš žluťoučký kůň.").toUtf8()));
            if (index == 1)
                QVERIFY(obsah.startsWith("<!DOCTYPE html>") && obsah.contains("<title>Lunaret</title>"));
            else
                QVERIFY(obsah.startsWith("# 13\\.02.2010\n"));
        }
    }

private:
    TZalozkaExport* m_export = nullptr;
};

QTEST_MAIN(TestExportFormatu)
#include "tst_exportformatu.moc"
