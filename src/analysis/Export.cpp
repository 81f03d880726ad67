#include "Export.h"

#include "RtfZapis.h"
#include "VypisDen.h"
#include "ZapisHtmlMd.h"

#include "storage/DenniSoubor.h"
#include "storage/Relace.h"
#include "storage/SouboryDnu.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

const QString kTextZvolteVystup = QStringLiteral("Musíte zvolit výstup exportu!");
const QString kTextDenBezZazitku = QStringLiteral("Zvolený den neobsahuje žádný zážitek!");
const QString kTextNelzeVytvoritSlozku = QStringLiteral("Nelze vytvořit složka pro export!");
const QString kTextNelzeUlozitExport = QStringLiteral("Soubor exportu nelze uložit!");

TVolbyExportu VychoziVolbyExportu(const QDate& dnes)
{
    TVolbyExportu volby;
    volby.den = dnes;
    volby.od = dnes.addMonths(-1);
    volby.az = dnes;
    return volby;
}

void ZvolRozsah(TVolbyExportu& volby, TRozsahExportu rozsah)
{
    volby.rozsah = rozsah;
    // A folder chosen earlier for a range would otherwise stay in force while its control is
    // disabled. Going back to a range does not restore it.
    if (rozsah == TRozsahExportu::JedenDen)
        volby.doSlozky = false;
}

TOvladaniExportu ObnovOvladaniExportu(const TVolbyExportu& volby)
{
    TOvladaniExportu ovladani;
    ovladani.expDen = volby.rozsah == TRozsahExportu::JedenDen;
    ovladani.expOd = volby.rozsah == TRozsahExportu::Rozmezi;
    ovladani.expDo = ovladani.expOd;
    ovladani.radBtnSlozka = volby.rozsah != TRozsahExportu::JedenDen;
    ovladani.exportSoubor = !volby.doSlozky;
    ovladani.exportSlozka = volby.doSlozky;
    ovladani.vystupViditelny = volby.typ == TTypExportu::Ulozit;
    return ovladani;
}

void PridejOddelovacDne(TDokument& dokument)
{
    dokument.odstavce.push_back(PrazdnyOdstavec());
    dokument.odstavce.push_back(PrazdnyOdstavec());
    dokument.odstavce.push_back(Odstavec(QString(45, QLatin1Char('_')), 8, false, TZarovnani::Nastred));
    dokument.odstavce.push_back(PrazdnyOdstavec());
}

QStringList DnyExportu(const TRelace& relace, const TVolbyExportu& volby)
{
    switch (volby.rozsah) {
    case TRozsahExportu::JedenDen: {
        // A file that exists is exported, an empty one as a day without text.
        const TDatumDne datum = RozeberDatum(volby.den);
        return QFileInfo(CestaDne(relace, datum)).isFile() ? QStringList{datum.kmen} : QStringList{};
    }
    case TRozsahExportu::Rozmezi: {
        // Both chosen days belong to the range, whichever of them was entered first. Unlike
        // the whole diary, a range exports every day whose file exists, empty ones included.
        const QDate prvni = std::min(volby.od, volby.az);
        const QDate posledni = std::max(volby.od, volby.az);
        QStringList dny;
        for (const TSouborDne& den : SouboryDnu(relace.CestaDeniku(), true))
            if (den.datum >= prvni && den.datum <= posledni)
                dny.append(den.kmen);
        return dny;
    }
    case TRozsahExportu::VsechnyDny:
        return SeznamDnu(relace);
    }
    return {};
}

namespace {
const TDokument& Oddelovac()
{
    static const TDokument oddelovac = [] {
        TDokument dokument;
        PridejOddelovacDne(dokument);
        return dokument;
    }();
    return oddelovac;
}

// Where the days go: one RTF file written at the end, one file per day, or the caller's document.
class TCilExportu
{
public:
    // The settings, document and result are held by reference and must outlive this object.
    TCilExportu(const TVolbyExportu& volby, TDokument& dokument, TVysledekExportu& vysledek)
        : m_volby(volby), m_dokument(dokument), m_vysledek(vysledek)
    {
    }

    // False when the export has to stop. `rtf`, when given, is the day already in RTF.
    bool PridejDen(const TDatumDne& datum, const TDokument& den, const QByteArray* rtf = nullptr)
    {
        if (m_volby.typ != TTypExportu::Ulozit) {
            if (m_volby.prijemceDnu)
                m_volby.prijemceDnu(den);
            else
                m_dokument.Pripoj(den);
            return true;
        }
        if (!m_volby.doSlozky) {
            if (m_volby.format == TFormatSouboru::Pdf)
                return PridejDoPdf(&den);
            PridejDoSouboru(datum, den);
            return true;
        }
        if (!m_slozkaPripravena && !PripravSlozku())
            return false;
        const QString cesta = QDir(m_pracovni).filePath(datum.zobrazeni + PriponaFormatu(m_volby.format));
        if (m_volby.format == TFormatSouboru::Rtf)
            return Zapis(cesta, rtf ? *rtf : DoRtf(den));
        if (m_volby.format == TFormatSouboru::Pdf) {
            // One day's PDF is small: it is made in memory and written as the other files are.
            QByteArray pdf;
            return PdfDne(den, cesta, pdf) && Zapis(cesta, pdf);
        }
        PridejDoSouboru(datum, den, datum.zobrazeni + QStringLiteral("_obrazky"));
        return Zapis(cesta, DokonciSoubor()) && ZapisObrazky(m_pracovni);
    }

    // The one RTF file's writer, for days written into it straight.
    TRtfZapis& Rtf() { return m_rtf; }

    bool Dokonci()
    {
        if (m_volby.typ == TTypExportu::Ulozit && !m_volby.doSlozky && m_volby.format == TFormatSouboru::Pdf)
            return DokonciPdf();
        if (m_volby.typ == TTypExportu::Ulozit && !m_volby.doSlozky)
            return Zapis(m_volby.soubor, DokonciSoubor()) && ZapisObrazky(QFileInfo(m_volby.soubor).path());
        return true;
    }

    // The files of a folder export reach the disk together at the end, also when it stopped
    // part way: they are copies, so one flush for all of them is enough.
    void Synchronizuj()
    {
        try {
            m_davka.Synchronizuj();
        } catch (const VesnorChyba& chyba) {
            if (!m_vysledek.chyba)
                Selhani(chyba);
        }
        if (!m_docasna.isEmpty())
            PresunDoCile();
    }

private:
    std::unique_ptr<TZapisPoDnech> VyrobPdf(QIODevice& cil)
    {
        if (!m_volby.pdf)
            throw VesnorChyba(QStringLiteral("Zápis PDF zde není k dispozici."), TDruhChyby::Zapis);
        return m_volby.pdf(cil, m_volby.nazevDeniku);
    }

    // The one file of a PDF export grows page after page; it takes its name only when whole.
    bool PridejDoPdf(const TDokument* den)
    {
        try {
            if (!m_pdfSoubor) {
                m_pdfSoubor = std::make_unique<TSouborPoCastech>(m_volby.soubor);
                m_pdf = VyrobPdf(*m_pdfSoubor);
            }
            if (den)
                m_pdf->Pridej(*den);
            m_pdfSoubor->Over();
        } catch (const VesnorChyba& chyba) {
            Selhani(chyba, m_volby.soubor);
            return false;
        }
        return true;
    }

    bool DokonciPdf()
    {
        if (!PridejDoPdf(nullptr))
            return false;
        try {
            m_pdf->Dokonci();
            m_pdf.reset();
            m_pdfSoubor->Dokonci();
        } catch (const VesnorChyba& chyba) {
            Selhani(chyba, m_volby.soubor);
            return false;
        }
        m_vysledek.soubory.append(m_volby.soubor);
        return true;
    }

    bool PdfDne(const TDokument& den, const QString& cesta, QByteArray& pdf)
    {
        QBuffer zasoba(&pdf);
        zasoba.open(QIODevice::WriteOnly);
        try {
            const auto zapis = VyrobPdf(zasoba);
            zapis->Pridej(den);
            zapis->Dokonci();
        } catch (const VesnorChyba& chyba) {
            Selhani(chyba, CestaVCili(cesta));
            return false;
        }
        return true;
    }

    // The pictures of a Markdown file go into a folder beside it, named after the file.
    void PridejDoSouboru(const TDatumDne& datum, const TDokument& den, const QString& slozkaObrazku = {})
    {
        switch (m_volby.format) {
        case TFormatSouboru::Rtf:
            m_rtf.Pridej(den);
            break;
        case TFormatSouboru::Html:
            m_html.Pridej(den);
            break;
        case TFormatSouboru::Markdown:
            if (!m_md)
                m_md.emplace(slozkaObrazku.isEmpty()
                                 ? QFileInfo(m_volby.soubor).completeBaseName() + QStringLiteral("_obrazky")
                                 : slozkaObrazku);
            m_md->Pridej(datum.zobrazeni, den);
            break;
        case TFormatSouboru::Pdf:
            break; // written as it comes, see PridejDoPdf
        }
    }

    QByteArray DokonciSoubor()
    {
        switch (m_volby.format) {
        case TFormatSouboru::Rtf:
            return m_rtf.Dokonci();
        case TFormatSouboru::Html:
            return m_html.Dokonci();
        case TFormatSouboru::Markdown:
            return m_md ? m_md->Dokonci() : QByteArray();
        case TFormatSouboru::Pdf:
            break;
        }
        return {};
    }

    bool ZapisObrazky(const QString& slozka)
    {
        if (!m_md)
            return true;
        const auto obrazky = m_md->VezmiObrazky();
        if (m_volby.doSlozky)
            m_md.reset(); // each day's file has a picture folder of its own
        for (const auto& [cesta, png] : obrazky) {
            const QString plna = QDir(slozka).filePath(cesta);
            if (!QDir().mkpath(QFileInfo(plna).path())) {
                m_vysledek.chyba = {TDruhHlaseni::Slozka, kTextNelzeVytvoritSlozku,
                                    QDir::toNativeSeparators(QFileInfo(plna).path())};
                return false;
            }
            if (!Zapis(plna, png))
                return false;
        }
        return true;
    }

    // A new folder is filled under a temporary name beside it, each file written in place, and
    // renamed once at the end: a file then costs the system one new entry, not a temporary file,
    // its name and a rename. The folder appears whole, every file in it already on disk. Into a
    // folder that exists, each file is written beside its target and renamed over it.
    bool PripravSlozku()
    {
        m_slozkaPripravena = true;
        m_pracovni = m_volby.slozka;
        if (m_volby.format != TFormatSouboru::Markdown && !QFileInfo::exists(m_volby.slozka)) {
            const QString cil = QDir::cleanPath(QFileInfo(m_volby.slozka).absoluteFilePath());
            for (int pokus = 0; pokus < 8 && m_docasna.isEmpty(); ++pokus) {
                const QString docasna =
                    CestaDocasneho(cil, QStringLiteral("export-%1").arg(NahodnaPripona()));
                if (VytvorSlozku(docasna))
                    m_docasna = docasna;
                else if (errno != EEXIST)
                    break;
            }
            if (!m_docasna.isEmpty()) {
                m_pracovni = m_docasna;
                return true;
            }
        }
        if (!QDir(m_volby.slozka).exists() && !VytvorSlozku(m_volby.slozka)) {
            m_vysledek.chyba = {TDruhHlaseni::Slozka, kTextNelzeVytvoritSlozku,
                                QDir::toNativeSeparators(m_volby.slozka)};
            return false;
        }
        return true;
    }

    static QString NahodnaPripona()
    {
        QString pripona;
        for (int n = 0; n < 6; ++n)
            pripona +=
                QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)]);
        return pripona;
    }

    // The name a file of the temporary folder will have once the folder is renamed.
    QString CestaVCili(const QString& cesta) const
    {
        if (m_docasna.isEmpty() || !cesta.startsWith(m_docasna + QLatin1Char('/')))
            return cesta;
        return QDir(m_volby.slozka).filePath(cesta.mid(m_docasna.size() + 1));
    }

    // The temporary folder, its files on disk (Synchronizuj) and their names too, becomes the
    // target; should the target have appeared meanwhile, nothing is replaced and nothing listed.
    void PresunDoCile()
    {
        const QString docasna = std::exchange(m_docasna, QString());
        const QString nad = QFileInfo(docasna).path();
        if (SynchronizujSlozku(docasna) && PrejmenujBezNahrazeni(docasna, m_volby.slozka) &&
            SynchronizujSlozku(nad))
            return;
        const QString duvod = PopisChybySystemu(errno);
        if (QFileInfo::exists(docasna))
            QDir(docasna).removeRecursively();
        if (!m_vysledek.chyba)
            m_vysledek.chyba = {TDruhHlaseni::Zapis, kTextNelzeUlozitExport,
                                QDir::toNativeSeparators(m_volby.slozka) + QStringLiteral(": ") + duvod};
        m_vysledek.soubory.clear();
    }

    bool Zapis(const QString& cesta, const QByteArray& rtf)
    {
        const QString vCili = CestaVCili(cesta);
        try {
            if (vCili != cesta)
                m_davka.ZapisDocasny(cesta, rtf, vCili);
            else if (m_volby.doSlozky)
                m_davka.Zapis(cesta, rtf);
            else
                ZapisSouboru(cesta, rtf);
        } catch (const VesnorChyba& chyba) {
            if (vCili == cesta) {
                Selhani(chyba, cesta);
            } else {
                // Named as the user knows the file, not by the temporary folder.
                const VesnorChyba vCiliChyba(
                    QString(chyba.text())
                        .replace(QDir::toNativeSeparators(m_docasna),
                                 QDir::toNativeSeparators(QDir::cleanPath(m_volby.slozka))),
                    chyba.druh(), chyba.podrobnosti());
                Selhani(vCiliChyba, vCili);
            }
            return false;
        }
        m_vysledek.soubory.append(vCili);
        return true;
    }

    void Selhani(const VesnorChyba& chyba, const QString& cesta = {})
    {
        const QString podrobnosti = chyba.podrobnosti().isEmpty() ? chyba.text() : chyba.podrobnosti();
        m_vysledek.chyba = {DruhHlaseni(chyba.druh()), kTextNelzeUlozitExport,
                            cesta.isEmpty()
                                ? podrobnosti
                                : QDir::toNativeSeparators(cesta) + QStringLiteral(": ") + podrobnosti};
    }

    const TVolbyExportu& m_volby;
    TDokument& m_dokument;
    TVysledekExportu& m_vysledek;
    TRtfZapis m_rtf;
    THtmlZapis m_html{m_volby.nazevDeniku};
    std::optional<TMarkdownZapis> m_md;
    // The file outlives its writer, which ends its pages into it when it goes first (a stop).
    std::unique_ptr<TSouborPoCastech> m_pdfSoubor;
    std::unique_ptr<TZapisPoDnech> m_pdf;
    TDavkaZapisu m_davka;
    bool m_slozkaPripravena = false;
    QString m_pracovni; // where the files of a folder export go: the target or m_docasna
    QString m_docasna;  // the new folder's temporary name until it is renamed
};
} // namespace

namespace {
// The days of an RTF folder export rendered on a thread of their own, a few dozen ahead of the
// writing: the system's work for each new file then runs beside the rendering of the next days.
// The export takes them in order and decides everything about the result itself, as without it.
class TVypisPredem
{
public:
    struct TDen
    {
        QString kmen;
        TVysledekVypisu vypis;
        QByteArray rtf;
    };

    TVypisPredem(const TRelace& relace, const QStringList& dny, bool oddelovat, bool sObrazky)
        : m_vlakno([this, &relace, dny, oddelovat, sObrazky] { Vypisuj(relace, dny, oddelovat, sObrazky); })
    {
    }
    ~TVypisPredem()
    {
        {
            const std::lock_guard zamek(m_zamek);
            m_stop = true;
        }
        m_zmena.notify_all();
        m_vlakno.join();
    }
    TVypisPredem(const TVypisPredem&) = delete;
    TVypisPredem& operator=(const TVypisPredem&) = delete;

    // The next day; none after the last. Throws what the rendering threw, in its place.
    std::optional<TDen> Dalsi()
    {
        std::unique_lock zamek(m_zamek);
        m_zmena.wait(zamek, [this] { return !m_fronta.empty() || m_konec; });
        if (m_fronta.empty()) {
            if (m_chyba)
                std::rethrow_exception(m_chyba);
            return std::nullopt;
        }
        TDen den = std::move(m_fronta.front());
        m_fronta.pop_front();
        zamek.unlock();
        m_zmena.notify_all();
        return den;
    }

private:
    void Vypisuj(const TRelace& relace, const QStringList& dny, bool oddelovat, bool sObrazky)
    {
        constexpr size_t kNejvicPredem = 64;
        TRtfZapis rtf;
        try {
            VypisDnyDoRtf(
                relace, dny, rtf,
                [&](const QString& kmen, const TVysledekVypisu& vypis) {
                    if (oddelovat)
                        rtf.Pridej(Oddelovac());
                    TDen hotovy{kmen, vypis, rtf.Dokonci()};
                    std::unique_lock zamek(m_zamek);
                    m_zmena.wait(zamek, [this] { return m_fronta.size() < kNejvicPredem || m_stop; });
                    if (m_stop)
                        return false;
                    m_fronta.push_back(std::move(hotovy));
                    zamek.unlock();
                    m_zmena.notify_all();
                    return true;
                },
                sObrazky);
        } catch (...) {
            const std::lock_guard zamek(m_zamek);
            m_chyba = std::current_exception();
        }
        {
            const std::lock_guard zamek(m_zamek);
            m_konec = true;
        }
        m_zmena.notify_all();
    }

    std::mutex m_zamek;
    std::condition_variable m_zmena;
    std::deque<TDen> m_fronta;
    bool m_konec = false;
    bool m_stop = false;
    std::exception_ptr m_chyba;
    std::thread m_vlakno; // last: it starts once the members above exist
};
} // namespace

TVysledekExportu Exportuj(const TRelace& relace, const TVolbyExportu& volby, TDokument& dokument,
                          const TPrubehExportu& pokracovat)
{
    TVysledekExportu vysledek;
    if (volby.typ == TTypExportu::Ulozit &&
        (volby.doSlozky ? volby.slozka.isEmpty() : volby.soubor.isEmpty())) {
        vysledek.chyba = {TDruhHlaseni::Odmitnuto, kTextZvolteVystup, {}};
        return vysledek;
    }
    const QStringList dny = DnyExportu(relace, volby);
    if (volby.rozsah == TRozsahExportu::JedenDen && dny.isEmpty()) {
        vysledek.chyba = {TDruhHlaseni::Nenalezeno, kTextDenBezZazitku, {}};
        return vysledek;
    }

    TCilExportu cil(volby, dokument, vysledek);
    qsizetype hotovo = 0;
    // A single day stands alone; days of a range or of the whole diary are separated.
    const bool oddelovat = volby.rozsah != TRozsahExportu::JedenDen;
    const auto dalsiDen = [&](const QString& kmen, TDokument& den, const TVysledekVypisu& vypis,
                              const QByteArray* rtf, bool oddelitDen = true) {
        if (pokracovat && !pokracovat(hotovo++, dny.size())) {
            vysledek.zruseno = true;
            return false;
        }
        vysledek.pocet += vypis.pocet;
        if (vypis.chyba)
            vysledek.necitelneDny.append(kmen);
        if (oddelovat && oddelitDen && !rtf)
            PridejOddelovacDne(den);
        return cil.PridejDen(RozeberDatum(kmen), den, rtf);
    };
    bool vsechnyDny = true;
    try {
        if (volby.typ == TTypExportu::Ulozit && volby.doSlozky && volby.format == TFormatSouboru::Rtf &&
            dny.size() > 1) {
            TVypisPredem predem(relace, dny, oddelovat, volby.sObrazky);
            TDokument prazdny;
            while (const std::optional<TVypisPredem::TDen> den = predem.Dalsi())
                if (!dalsiDen(den->kmen, prazdny, den->vypis, &den->rtf)) {
                    vsechnyDny = false;
                    break;
                }
        } else if (volby.typ == TTypExportu::Ulozit && !volby.doSlozky &&
                   volby.format == TFormatSouboru::Rtf) {
            // Straight into the file's RTF, without a document of each day first.
            TDokument prazdny;
            vsechnyDny = VypisDnyDoRtf(
                relace, dny, cil.Rtf(),
                [&](const QString& kmen, const TVysledekVypisu& vypis) {
                    if (oddelovat)
                        cil.Rtf().Pridej(Oddelovac());
                    return dalsiDen(kmen, prazdny, vypis, nullptr, false);
                },
                volby.sObrazky);
        } else {
            vsechnyDny = VypisDny(
                relace, dny,
                [&](const QString& kmen, TDokument& den, const TVysledekVypisu& vypis) {
                    return dalsiDen(kmen, den, vypis, nullptr);
                },
                volby.sObrazky);
        }
    } catch (...) {
        // What was written stays where the user looks for it.
        cil.Synchronizuj();
        throw;
    }
    if (vsechnyDny)
        cil.Dokonci();
    cil.Synchronizuj();
    return vysledek;
}

QString PriponaFormatu(TFormatSouboru format)
{
    switch (format) {
    case TFormatSouboru::Html:
        return QStringLiteral(".html");
    case TFormatSouboru::Markdown:
        return QStringLiteral(".md");
    case TFormatSouboru::Pdf:
        return QStringLiteral(".pdf");
    case TFormatSouboru::Rtf:
        break;
    }
    return QStringLiteral(".rtf");
}

QString TextZpravyExportu(const TVolbyExportu& volby, int pocet)
{
    QString text = QStringLiteral("Exportováno %1 zážitků!").arg(pocet);
    if (volby.typ == TTypExportu::Ulozit)
        text += volby.doSlozky ? QStringLiteral("\n\nOtevřít výstupní složku?")
                               : QStringLiteral("\n\nOtevřít výstupní soubor?");
    return text;
}

QString TitulekOknaExportu(const QString& nazevTypu)
{
    return nazevTypu + QStringLiteral(" - Export zážitků");
}
