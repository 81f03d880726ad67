#include "ui/export/ZalozkaExport.h"

#include "analysis/VypisDen.h"
#include "rendering/DokumentQt.h"
#include "rendering/TiskPoStrankach.h"
#include "rendering/ZapisPdf.h"
#include "shell/Sezeni.h"
#include "storage/DenniSoubor.h"
#include "storage/Hodiny.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"
#include "ui/common/Dialogy.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/common/PohledDokumentu.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/ZpravaHlaseni.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#include <malloc.h>

namespace {
QString FiltrFormatu(int format)
{
    switch (static_cast<TFormatSouboru>(format)) {
    case TFormatSouboru::Html:
        return QStringLiteral("HTML (*.html)");
    case TFormatSouboru::Markdown:
        return QStringLiteral("Markdown (*.md)");
    case TFormatSouboru::Pdf:
        return QStringLiteral("PDF (*.pdf)");
    case TFormatSouboru::Rtf:
        break;
    }
    return QStringLiteral("RichText format (*.rtf)");
}

// Up to this many paragraphs (a few hundred days) the window shows one text document, which
// can be selected and copied; above it the view lays out only what is on view.
constexpr size_t kOdstavcuVJednomTextu = 20000;

// The allocator keeps what a whole diary's text took unless asked to give it back.
void VratPametSystemu()
{
    ::malloc_trim(0);
}

QDateEdit* Datum(const char* nazev, const QDate& datum, QWidget* rodic)
{
    auto* pole = new QDateEdit(datum, rodic);
    pole->setObjectName(QLatin1String(nazev));
    pole->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    pole->setCalendarPopup(true);
    return pole;
}

QToolButton* Prochazet(const char* nazev, QWidget* rodic)
{
    auto* tlacitko = new QToolButton(rodic);
    tlacitko->setObjectName(QLatin1String(nazev));
    tlacitko->setText(QStringLiteral("…"));
    tlacitko->setToolTip(QStringLiteral("Procházet"));
    return tlacitko;
}
} // namespace

TFrmExport::TFrmExport(const QString& nazevTypu, QWidget* hlavni) : QDialog(hlavni, Qt::Tool)
{
    setObjectName(QStringLiteral("FrmExport"));
    setWindowTitle(TitulekOknaExportu(nazevTypu));
    setSizeGripEnabled(true);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichExport"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFont(PismoExportu());
    m_text->document()->setDefaultFont(PismoExportu());
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addWidget(m_text);
    if (hlavni) {
        const QRect okno = hlavni->frameGeometry();
        // The size is set before the position, because centring uses rect(). A main window of 1000
        // × 700 gives 986 × 640; a tiny one still gives at least 200 × 150. Without a main window
        // the size and place are left to Qt.
        resize(std::max(200, okno.width() - 14), std::max(150, okno.height() - 60));
        move(okno.center() - rect().center());
    }
}

TSbalenyDokument TFrmExport::VezmiDokument()
{
    return m_pohled ? m_pohled->VezmiDokument() : TSbalenyDokument{};
}

void TFrmExport::ZobrazPoCastech(TSbalenyDokument dokument)
{
    auto* pohled = new TPohledDokumentu(std::move(dokument), PismoExportu(), this);
    m_pohled = pohled;
    pohled->setObjectName(QStringLiteral("RichExport"));
    delete layout()->replaceWidget(m_text, pohled);
    delete m_text;
    m_text = nullptr;
}

// m_volby is set before Vytvor runs, since the date fields take their first values from it.
// ObnovOvladani comes last because it touches the finished controls.
TZalozkaExport::TZalozkaExport(TProstrediZalozky& prostredi, QWidget* rodic)
    : TZalozkaOkna(rodic), m_sezeni(prostredi.sezeni), m_volby(VychoziVolbyExportu(THodiny::Dnes()))
{
    Vytvor();
    ObnovOvladani();
}

void TZalozkaExport::Vytvor()
{
    auto* dny = new QGroupBox(this);
    m_radJeden = new QRadioButton(QStringLiteral("Exportovat jeden den"), dny);
    m_radJeden->setObjectName(QStringLiteral("RadBtnJeden"));
    m_radJeden->setChecked(true);
    m_expDen = Datum("ExpDen", m_volby.den, dny);
    m_radRozmezi = new QRadioButton(QStringLiteral("Exportovat rozmezí dnů"), dny);
    m_radRozmezi->setObjectName(QStringLiteral("RadBtnRozmezi"));
    m_expOd = Datum("ExpOd", m_volby.od, dny);
    auto* az = new QLabel(QStringLiteral("až"), dny);
    m_expDo = Datum("ExpDo", m_volby.az, dny);
    az->setBuddy(m_expDo);
    // The dates stand beside their choices, which name them for a screen reader.
    m_expDen->setAccessibleName(m_radJeden->text());
    m_expOd->setAccessibleName(m_radRozmezi->text());
    m_radVsechny = new QRadioButton(QStringLiteral("Exportovat všechny dny"), dny);
    m_radVsechny->setObjectName(QStringLiteral("RadBtnVsechny"));
    auto* mrizkaDnu = new QGridLayout(dny);
    mrizkaDnu->addWidget(m_radJeden, 0, 0);
    mrizkaDnu->addWidget(m_expDen, 0, 1);
    mrizkaDnu->addWidget(m_radRozmezi, 1, 0);
    mrizkaDnu->addWidget(m_expOd, 1, 1);
    mrizkaDnu->addWidget(az, 1, 2);
    mrizkaDnu->addWidget(m_expDo, 1, 3);
    mrizkaDnu->addWidget(m_radVsechny, 2, 0);
    mrizkaDnu->setColumnStretch(4, 1);

    m_grpFormat = new QGroupBox(QStringLiteral(" Typ exportu "), this);
    m_grpFormat->setObjectName(QStringLiteral("RadGrpFormatExport"));
    m_format = new QButtonGroup(m_grpFormat);
    auto* radekFormatu = new QHBoxLayout(m_grpFormat);
    const QString typy[] = {QStringLiteral("Uložit do *.rtf"), QStringLiteral("Vytisknout"),
                            QStringLiteral("Zobrazit"), QStringLiteral("Do schránky")};
    for (int i = 0; i < 4; ++i) {
        auto* volba = new QRadioButton(typy[i], m_grpFormat);
        volba->setObjectName(QStringLiteral("RadGrpFormatExport%1").arg(i));
        m_format->addButton(volba, i);
        radekFormatu->addWidget(volba, 1);
    }
    m_format->button(0)->setChecked(true);

    m_grpVystup = new QGroupBox(QStringLiteral(" Výstup exportu "), this);
    m_grpVystup->setObjectName(QStringLiteral("GrpBoxVystupExport"));
    m_radSoubor = new QRadioButton(QStringLiteral("do jednoho souboru"), m_grpVystup);
    m_radSoubor->setObjectName(QStringLiteral("RadBtnSoubor"));
    m_radSoubor->setChecked(true);
    m_exportSoubor = new QLineEdit(m_grpVystup);
    m_exportSoubor->setObjectName(QStringLiteral("ExportSoubor"));
    m_prochazetSoubor = Prochazet("ExportSouborProchazet", m_grpVystup);
    m_radSlozka = new QRadioButton(QStringLiteral("do více souborů (složka)"), m_grpVystup);
    m_radSlozka->setObjectName(QStringLiteral("RadBtnSlozka"));
    m_exportSlozka = new QLineEdit(m_grpVystup);
    m_exportSlozka->setObjectName(QStringLiteral("ExportSlozka"));
    m_prochazetSlozku = Prochazet("ExportSlozkaProchazet", m_grpVystup);
    auto* mrizkaVystupu = new QGridLayout(m_grpVystup);
    mrizkaVystupu->addWidget(m_radSoubor, 0, 0);
    mrizkaVystupu->addWidget(m_exportSoubor, 0, 1);
    mrizkaVystupu->addWidget(m_prochazetSoubor, 0, 2);
    mrizkaVystupu->addWidget(m_radSlozka, 1, 0);
    mrizkaVystupu->addWidget(m_exportSlozka, 1, 1);
    mrizkaVystupu->addWidget(m_prochazetSlozku, 1, 2);
    mrizkaVystupu->setColumnStretch(1, 1);

    m_btnExport = new QPushButton(QStringLiteral("Export"), this);
    m_btnExport->setObjectName(QStringLiteral("BtnExport"));
    m_btnExport->setToolTip(QStringLiteral("Spustit export"));

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(dny);
    rozlozeni->addWidget(m_grpFormat);
    rozlozeni->addWidget(m_grpVystup);
    // Off by default: the names alone keep the files as small as the reading view's text.
    m_chkObrazky = new QCheckBox(QStringLiteral("S obrázky"), this);
    m_chkObrazky->setObjectName(QStringLiteral("ChkExportObrazky"));
    m_chkObrazky->setToolTip(QStringLiteral("Vložit pod název každého obrázku i obrázek samotný"));
    // The kind of file a save writes; RTF unless the user picks another.
    m_formatSouboru = new QComboBox(this);
    m_formatSouboru->setObjectName(QStringLiteral("CmBoxFormatSouboru"));
    m_formatSouboru->addItems(
        {QStringLiteral("RTF"), QStringLiteral("HTML"), QStringLiteral("Markdown"), QStringLiteral("PDF")});
    m_formatSouboru->setToolTip(QStringLiteral("Druh ukládaného souboru"));
    auto* lblFormat = new QLabel(QStringLiteral("Formát souboru:"), this);
    lblFormat->setBuddy(m_formatSouboru);
    auto* radekTlacitka = new QHBoxLayout;
    radekTlacitka->addWidget(m_btnExport);
    radekTlacitka->addWidget(m_chkObrazky);
    radekTlacitka->addWidget(lblFormat);
    radekTlacitka->addWidget(m_formatSouboru);
    radekTlacitka->addStretch();
    rozlozeni->addLayout(radekTlacitka);
    rozlozeni->addStretch();

    auto rozsah = [this](QRadioButton* tlacitko, TRozsahExportu hodnota) {
        connect(tlacitko, &QRadioButton::toggled, this, [this, hodnota](bool zvolen) {
            if (!zvolen)
                return;
            ZvolRozsah(m_volby, hodnota);
            ObnovOvladani();
        });
    };
    rozsah(m_radJeden, TRozsahExportu::JedenDen);
    rozsah(m_radRozmezi, TRozsahExportu::Rozmezi);
    rozsah(m_radVsechny, TRozsahExportu::VsechnyDny);
    connect(m_radSlozka, &QRadioButton::toggled, this, [this](bool zvolen) {
        m_volby.doSlozky = zvolen;
        ObnovOvladani();
    });
    connect(m_format, &QButtonGroup::idToggled, this, [this](int id, bool zvolen) {
        if (!zvolen)
            return;
        m_volby.typ = static_cast<TTypExportu>(id);
        ObnovOvladani();
    });
    connect(m_prochazetSoubor, &QToolButton::clicked, this, &TZalozkaExport::ProchazetSoubor);
    connect(m_prochazetSlozku, &QToolButton::clicked, this, &TZalozkaExport::ProchazetSlozku);
    connect(m_btnExport, &QPushButton::clicked, this, &TZalozkaExport::BtnExportClick);
}

void TZalozkaExport::ObnovOvladani()
{
    const TOvladaniExportu ovladani = ObnovOvladaniExportu(m_volby);
    m_expDen->setEnabled(ovladani.expDen);
    m_expOd->setEnabled(ovladani.expOd);
    m_expDo->setEnabled(ovladani.expDo);
    m_radSlozka->setEnabled(ovladani.radBtnSlozka);
    if (!m_volby.doSlozky && !m_radSoubor->isChecked()) {
        const QSignalBlocker blokace(m_radSlozka);
        m_radSoubor->setChecked(true);
    }
    m_exportSoubor->setEnabled(ovladani.exportSoubor);
    m_prochazetSoubor->setEnabled(ovladani.exportSoubor);
    m_exportSlozka->setEnabled(ovladani.exportSlozka);
    m_prochazetSlozku->setEnabled(ovladani.exportSlozka);
    m_grpVystup->setVisible(ovladani.vystupViditelny);
    m_formatSouboru->setEnabled(m_volby.typ == TTypExportu::Ulozit);
}

TVolbyExportu TZalozkaExport::Volby() const
{
    TVolbyExportu volby = m_volby;
    volby.den = m_expDen->date();
    volby.od = m_expOd->date();
    volby.az = m_expDo->date();
    volby.soubor = m_exportSoubor->text().trimmed();
    volby.slozka = m_exportSlozka->text().trimmed();
    volby.sObrazky = m_chkObrazky->isChecked();
    volby.format = static_cast<TFormatSouboru>(m_formatSouboru->currentIndex());
    volby.nazevDeniku = m_sezeni.Typ().nazev;
    volby.pdf = VytvorZapisPdf;
    return volby;
}

void TZalozkaExport::ProchazetSoubor()
{
    const QString soubor = TDialogy::Aktualni().UlozSoubor(
        this, TSouborovyDialog{
                  QStringLiteral("Procházet"), m_exportSoubor->text(),
                  FiltrFormatu(m_formatSouboru->currentIndex()),
                  PriponaFormatu(static_cast<TFormatSouboru>(m_formatSouboru->currentIndex())).mid(1)});
    if (!soubor.isEmpty())
        m_exportSoubor->setText(soubor);
}

void TZalozkaExport::ProchazetSlozku()
{
    const QString slozka =
        TDialogy::Aktualni().VyberSlozku(this, QStringLiteral("Procházet"), m_exportSlozka->text());
    if (!slozka.isEmpty())
        m_exportSlozka->setText(slozka);
}

void TZalozkaExport::BtnExportClick()
{
    ProvedPrikaz(this, [this] { Exportuj(); });
}

// Above this the clipboard holds more than a few screens of text: the user is asked first.
constexpr qsizetype kVelkaSchranka = 4 * 1024 * 1024;

namespace {
qsizetype VelikostSchranky(const QMimeData& data)
{
    // Each format as bytes: for the HTML and the plain text of a whole diary that is a conversion
    // of hundreds of megabytes, so it runs where the data is made, on the worker.
    qsizetype velikost = 0;
    for (const QString& druh : data.formats())
        velikost += data.data(druh).size();
    return velikost;
}
} // namespace

bool TZalozkaExport::SmiDoSchranky(QWidget* rodic, qsizetype velikost)
{
    if (velikost <= kVelkaSchranka)
        return true;
    return TDialogy::Aktualni().Zobraz(
               rodic,
               TZprava{QStringLiteral("Do schránky"),
                       QStringLiteral("Do schránky se vloží %1 MB textu. Některé programy s tak velkým "
                                      "obsahem schránky pracují pomalu.\n\nPokračovat?")
                           .arg(CisloPrubehu((velikost + 512 * 1024) / (1024 * 1024))),
                       TIkona::Varovani,
                       TTlacitka::AnoNe,
                       {}}) == TOdpoved::Ano;
}

void TZalozkaExport::UkazZruseni(const TVolbyExportu& volby, const TVysledekExportu& vysledek)
{
    // Only a save leaves something behind: the files of a folder written so far stay whole.
    if (volby.typ != TTypExportu::Ulozit)
        return;
    QString text;
    QString podrobnosti;
    if (!volby.doSlozky) {
        text = QStringLiteral("Export byl zrušen, soubor nebyl zapsán.");
    } else {
        text = QStringLiteral("Export byl zrušen. Ve složce zůstalo %1 již zapsaných souborů.")
                   .arg(CisloPrubehu(vysledek.soubory.size()));
        QStringList nazvy;
        for (const QString& soubor : vysledek.soubory)
            nazvy.append(QDir::toNativeSeparators(soubor));
        podrobnosti = nazvy.join(QLatin1Char('\n'));
    }
    TDialogy::Aktualni().Zobraz(
        this, TZprava{QStringLiteral("Export zrušen"), text, TIkona::Informace, TTlacitka::Ok, podrobnosti});
}

void TZalozkaExport::Exportuj()
{
    TVolbyExportu volby = Volby();
    const QString nazevTypu = m_sezeni.Typ().nazev;
    TDialogy& dialogy = TDialogy::Aktualni();
    TDokument dokument;
    // What is shown is kept packed as the days come: a whole diary as one model of millions of
    // paragraphs would take hundreds of megabytes.
    TSbalenyDokument sbaleny;
    if (volby.typ == TTypExportu::Zobrazit)
        volby.prijemceDnu = [&sbaleny](const TDokument& den) { sbaleny.Pridej(den); };
    // At the end, once the window and what it laid out are gone (hence declared before it), the
    // document is freed and the memory a whole diary's text took goes back to the system, both
    // on a worker: for a whole diary they take longer than the window may stand still.
    const auto vratPamet = qScopeGuard([&] {
        TDokument uvolnit = std::move(dokument);
        TSbalenyDokument uvolnitSbaleny = std::move(sbaleny);
        if (std::uncaught_exceptions() > 0 || (uvolnit.odstavce.size() < kOdstavcuVJednomTextu &&
                                               uvolnitSbaleny.PocetOdstavcu() < kOdstavcuVJednomTextu)) {
            uvolnit = {};
            uvolnitSbaleny.Vycisti();
            VratPametSystemu();
            return;
        }
        ProvedDlouhouPraci(this, {TitulekOknaExportu(nazevTypu), QStringLiteral("Uvolňuji paměť…"), false},
                           [&](TPrubehPrace&) {
                               uvolnit = {};
                               uvolnitSbaleny.Vycisti();
                               VratPametSystemu();
                           });
    });
    TFrmExport okno(nazevTypu, window());

    // Reading and writing run on a worker while the window stays live; "Zrušit" stops between
    // days, where nothing is half done.
    TVysledekExportu vysledek;
    const TPopisPrace popis{TitulekOknaExportu(nazevTypu), QStringLiteral("Exportuji den %1 z %2"), true};
    ProvedDlouhouPraci(this, popis, [&](TPrubehPrace& prubeh) {
        vysledek = ::Exportuj(m_sezeni.Relace(), volby, dokument, [&](qsizetype hotovo, qsizetype celkem) {
            prubeh.Nastav(hotovo, celkem);
            return !prubeh.Zruseno();
        });
    });
    for (const QString& kmen : vysledek.necitelneDny)
        dialogy.Zobraz(this, ZpravaHlaseni({TDruhHlaseni::Cteni, kTextChybaNacitaniSouboru,
                                            RozeberDatum(kmen).zobrazeni},
                                           TTitulekHlaseni::Export));
    if (vysledek.zruseno) {
        UkazZruseni(volby, vysledek);
        return;
    }
    if (!vysledek.Uspech()) {
        dialogy.Zobraz(this, ZpravaHlaseni(*vysledek.chyba, TTitulekHlaseni::Export));
        return;
    }
    // The window's document is built only where it is used, on the worker too: a whole diary
    // takes seconds.
    switch (volby.typ) {
    case TTypExportu::Vytisknout: {
        QPrinter tiskarna;
        tiskarna.setDocName(nazevTypu);
        if (!dialogy.VyberTiskarnu(this, tiskarna))
            return;
        // Page after page from the model: memory holds a few days' layout, never the whole diary's.
        bool zastaveno = false;
        auto pokracovat = [&](TPrubehPrace& prubeh, int strana) {
            prubeh.Nastav(strana, 0);
            zastaveno = prubeh.Zruseno();
            return !zastaveno;
        };
        const QString cil = tiskarna.outputFileName();
        TKonecPrace konec;
        if (tiskarna.outputFormat() == QPrinter::PdfFormat && !cil.isEmpty()) {
            // Into a file our own PDF writer is many times faster than Qt's engine, and the file
            // takes its name only when whole: "Zrušit" leaves a file of that name as it was.
            konec = ProvedDlouhouPraci(
                this, {popis.titulek, QStringLiteral("Tisknu stranu %1"), true}, [&](TPrubehPrace& prubeh) {
                    TSouborPoCastech soubor(cil);
                    const int stran =
                        VytiskniDoPdf(dokument, tiskarna, PismoExportu(), soubor, tiskarna.docName(),
                                      [&](int strana) { return pokracovat(prubeh, strana); });
                    if (zastaveno)
                        return;
                    soubor.Over();
                    if (stran < 0)
                        throw VesnorChyba(QStringLiteral("Stránky PDF nelze zapsat."), TDruhChyby::Zapis);
                    soubor.Dokonci();
                });
        } else {
            // Qt's print engines ignore abort() once a page is painted (CUPS gets the pages when
            // the painter ends); it is asked while the painter is still active, for those that can.
            konec = ProvedDlouhouPraci(
                this, {popis.titulek, QStringLiteral("Tisknu stranu %1"), true}, [&](TPrubehPrace& prubeh) {
                    TStrankovani strankovani(tiskarna, PismoExportu(),
                                             [&](int strana) { return pokracovat(prubeh, strana); });
                    strankovani.Pridej(dokument);
                    if (zastaveno)
                        tiskarna.abort();
                    else
                        strankovani.Dokonci();
                });
        }
        if (zastaveno || konec == TKonecPrace::Zrusena)
            return;
        break;
    }
    case TTypExportu::Zobrazit: {
        if (sbaleny.PocetOdstavcu() > kOdstavcuVJednomTextu) {
            // Laid out only where the user looks: the first page at once, whatever the length.
            okno.ZobrazPoCastech(std::move(sbaleny));
            okno.Pohled()->NastavKontroluSchranky(
                [&okno](qsizetype bajtu) { return SmiDoSchranky(&okno, bajtu); });
            dialogy.SpustDialog(okno);
            sbaleny = okno.VezmiDokument();
            return;
        }
        dokument = sbaleny.Cely();
        sbaleny.Vycisti();
        std::unique_ptr<QTextDocument> text;
        QThread* hlavni = thread();
        ProvedDlouhouPraci(this, {popis.titulek, QStringLiteral("Připravuji zobrazení…"), false},
                           [&](TPrubehPrace&) {
                               text = std::make_unique<QTextDocument>();
                               text->setDefaultFont(PismoExportu());
                               PrevedDokument(dokument, *text);
                               // Handed to the window's thread before the worker ends.
                               text->moveToThread(hlavni);
                           });
        text->setParent(okno.Text());
        okno.Text()->setDocument(text.release());
        dokument = {};
        dialogy.SpustDialog(okno);
        return;
    }
    case TTypExportu::DoSchranky: {
        std::unique_ptr<QMimeData> data;
        qsizetype velikost = 0;
        QThread* hlavni = thread();
        ProvedDlouhouPraci(this, {popis.titulek, QStringLiteral("Připravuji text pro schránku…"), false},
                           [&](TPrubehPrace&) {
                               data.reset(MimeDokumentu(dokument));
                               velikost = VelikostSchranky(*data);
                               data->moveToThread(hlavni);
                           });
        if (!SmiDoSchranky(this, velikost))
            return;
        QGuiApplication::clipboard()->setMimeData(data.release());
        break;
    }
    case TTypExportu::Ulozit:
        break;
    }

    // The report keeps the information icon also where it asks whether to open the result.
    const THlaseni zprava{TDruhHlaseni::Informace, TextZpravyExportu(volby, vysledek.pocet), {}};
    if (volby.typ != TTypExportu::Ulozit) {
        dialogy.Zobraz(this, ZpravaHlaseni(zprava, TTitulekHlaseni::Export));
        return;
    }
    if (dialogy.Zobraz(this, ZpravaHlaseni(zprava, TTitulekHlaseni::Export, TTlacitka::AnoNe)) ==
        TOdpoved::Ano)
        OtevriAdresu(QUrl::fromLocalFile(volby.doSlozky ? volby.slozka : volby.soubor));
}
