#include "ChybaPouziti.h"
#include "Konzole.h"
#include "PrikazCiziDenik.h"
#include "PrikazRtf.h"
#include "Prikazy.h"
#include "PrikazyAnalyzy.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <exception>
#include <memory>

namespace {
// Qt's own notes on the way (no runtime folder, a font replaced) are none of this program's
// messages, which go to standard error in Czech; only its failures pass.
void JenZavazneZpravy(QtMsgType druh, const QMessageLogContext& kontext, const QString& text)
{
    if (druh == QtCriticalMsg || druh == QtFatalMsg)
        qt_message_output(druh, kontext, text);
}
} // namespace

int main(int argc, char** argv)
{
    QStringList radek;
    for (int i = 1; i < argc; ++i)
        radek.append(QString::fromLocal8Bit(argv[i]));
    // A PDF needs fonts, which only a QGuiApplication has; it needs no screen, so without a
    // platform chosen it runs offscreen and never looks for a display.
    std::unique_ptr<QCoreApplication> aplikace;
    if (PotrebujeGrafiku(radek)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(JenZavazneZpravy);
        aplikace = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        aplikace = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QStringList argumenty = QCoreApplication::arguments().mid(1);
    try {
        if (argumenty.isEmpty())
            throw TChybaPouziti(QStringLiteral("Chybí příkaz."));
        auto jeNapoveda = [](const QString& a) {
            return a == QLatin1String("-h") || a == QLatin1String("--help");
        };
        const QString prikaz = argumenty.front();
        const QStringList zbytek = argumenty.mid(1);
        if (jeNapoveda(prikaz) || (!zbytek.isEmpty() && jeNapoveda(zbytek.front())))
            return PrikazNapoveda();
        if (prikaz == QLatin1String("export"))
            return PrikazExport(zbytek);
        if (prikaz == QLatin1String("import"))
            return PrikazImport(zbytek);
        if (prikaz == QLatin1String("import-rednotebook"))
            return PrikazImportCizi(TCiziFormat::RedNotebook, zbytek);
        if (prikaz == QLatin1String("import-almanah"))
            return PrikazImportCizi(TCiziFormat::Almanah, zbytek);
        if (prikaz == QLatin1String("import-lifeograph"))
            return PrikazImportCizi(TCiziFormat::Lifeograph, zbytek);
        if (prikaz == QLatin1String("zaloha"))
            return PrikazZaloha(zbytek);
        if (prikaz == QLatin1String("sifra"))
            return PrikazSifra(zbytek);
        if (prikaz == QLatin1String("rtf"))
            return PrikazRtf(zbytek);
        if (prikaz == QLatin1String("hledej"))
            return PrikazHledej(zbytek);
        if (prikaz == QLatin1String("statistika"))
            return PrikazStatistika(zbytek);
        if (prikaz == QLatin1String("graf"))
            return PrikazGraf(zbytek);
        if (prikaz == QLatin1String("znameni"))
            return PrikazZnameni(zbytek);
        throw TChybaPouziti(QStringLiteral("Neznámý příkaz „%1“.").arg(prikaz));
    } catch (const TChybaPouziti& chyba) {
        VypisChybu(chyba, true);
        return kKodChybaPouziti;
    } catch (const VesnorChyba& chyba) {
        VypisChybu(chyba, false);
        return kKodChybaDat;
    } catch (const std::exception& chyba) {
        VypisChybu(VesnorChyba(QString::fromLocal8Bit(chyba.what())), false);
        return kKodChybaDat;
    }
}
