#include "PrikazyWebu.h"

#include "Podpis.h"
#include "WebovaSluzba.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace vesnorweb {

namespace {
constexpr int kChybaBehu = 1;
constexpr int kChybaPouziti = 2;
const QString kKlicInstalace = QStringLiteral("KlicAktualizaci");

const char* const kNapoveda = R"(Použití:
  vesnor-web --data SLOŽKA [--port 8080] [--adresa 127.0.0.1] [--db postgresql://…] [--vlakna 64]
             [--spojeni-na-adresu 64] [--proxy ADRESA]... [--tichy]
      Spustí webovou službu a server aktualizací. SLOŽKA obsahuje databázi SQLite
      (vesnor-web.sqlite) a podsložku "verze" se soubory verzí, instalátory a podpisy.
      --db (nebo proměnná VESNOR_WEB_DB) připojí PostgreSQL místo SQLite, například
      postgresql://vesnor@localhost:5432/vesnor nebo postgresql://vesnor@/vesnor?host=/run/postgresql;
      heslo raději v PGPASSWORD nebo ~/.pgpass než v adrese.
      --adresa určuje, kde služba naslouchá (výchozí je jen tento počítač; 0.0.0.0 pro všechny sítě).
      --port 0 zvolí volný port; adresa se vypíše na standardní výstup.
      --proxy ADRESA: adresa reverzní proxy (lze opakovat); jen u požadavků z ní služba věří
      hlavičce X-Forwarded-For a jen na ni se nevztahuje limit spojení z jedné adresy.
  vesnor-web klic-novy SOUBOR_KLICE
      Vytvoří nový podpisový klíč Ed25519 (soubor nesmí existovat) a vypíše řádek pro instalace.ini.
  vesnor-web verejny-klic SOUBOR_KLICE
      Vypíše veřejný klíč jako řádek pro instalace.ini (sekce [Instalace]).
  vesnor-web podepsat SOUBOR_KLICE SOUBOR...
      Podepíše soubory; podpis každého uloží vedle něj jako SOUBOR.sig.
  vesnor-web overit VEŘEJNÝ_KLÍČ SOUBOR
      Ověří SOUBOR podle SOUBOR.sig a veřejného klíče (base64).
)";

void Vypis(FILE* kam, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), kam);
    std::fputc('\n', kam);
    std::fflush(kam);
}

int ChybaPouziti(const QString& text)
{
    Vypis(stderr, QStringLiteral("Chyba: ") + text);
    Vypis(stderr, QStringLiteral("Nápověda: vesnor-web --help"));
    return kChybaPouziti;
}

int Sluzba(const QStringList& argumenty)
{
    TNastaveniSluzby nastaveni;
    nastaveni.postgresql = qEnvironmentVariable("VESNOR_WEB_DB");
    QString adresa = QStringLiteral("127.0.0.1");
    int port = 8080;
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        const QString& volba = argumenty[i];
        if (volba == QLatin1String("--tichy")) {
            nastaveni.zapisovatPozadavky = false;
            continue;
        }
        if (i + 1 >= argumenty.size())
            return ChybaPouziti(QStringLiteral("Neznámá volba nebo chybí hodnota: %1").arg(volba));
        const QString hodnota = argumenty[++i];
        bool cislo = true;
        if (volba == QLatin1String("--data"))
            nastaveni.slozkaDat = hodnota;
        else if (volba == QLatin1String("--db"))
            nastaveni.postgresql = hodnota;
        else if (volba == QLatin1String("--adresa"))
            adresa = hodnota;
        else if (volba == QLatin1String("--port"))
            port = hodnota.toInt(&cislo);
        else if (volba == QLatin1String("--vlakna"))
            nastaveni.vlakna = hodnota.toInt(&cislo);
        else if (volba == QLatin1String("--spojeni-na-adresu"))
            nastaveni.spojeniNaAdresu = hodnota.toInt(&cislo);
        else if (volba == QLatin1String("--proxy"))
            nastaveni.proxy.append(hodnota);
        else
            return ChybaPouziti(QStringLiteral("Neznámá volba: %1").arg(volba));
        if (!cislo)
            return ChybaPouziti(QStringLiteral("%1 potřebuje číslo.").arg(volba));
    }
    if (nastaveni.slozkaDat.isEmpty())
        return ChybaPouziti(QStringLiteral("Chybí --data SLOŽKA."));
    if (port < 0 || port > 65535 || nastaveni.vlakna < 1 || nastaveni.vlakna > 1024 ||
        nastaveni.spojeniNaAdresu < 1)
        return ChybaPouziti(QStringLiteral("Port musí být 0 až 65535, počet vláken 1 až 1024 a limit spojení "
                                           "kladný."));
    for (const QString& proxy : std::as_const(nastaveni.proxy)) {
        unsigned char bajty[16];
        const QByteArray text = proxy.toLatin1();
        if (inet_pton(AF_INET, text.constData(), bajty) != 1 &&
            inet_pton(AF_INET6, text.constData(), bajty) != 1)
            return ChybaPouziti(QStringLiteral("--proxy potřebuje adresu IP: %1").arg(proxy));
    }
    if (!QDir().mkpath(nastaveni.slozkaDat) || !QDir(nastaveni.slozkaDat).mkpath(QStringLiteral("verze"))) {
        Vypis(stderr, QStringLiteral("Chyba: složku %1 nelze vytvořit.").arg(nastaveni.slozkaDat));
        return kChybaBehu;
    }

    // Signals are taken by one waiting thread, which stops the service cleanly.
    sigset_t signaly;
    sigemptyset(&signaly);
    sigaddset(&signaly, SIGINT);
    sigaddset(&signaly, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signaly, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        TWebovaSluzba sluzba(nastaveni);
        const int vazany = sluzba.Naslouchej(adresa, port);
        if (vazany < 0) {
            Vypis(stderr,
                  QStringLiteral("Chyba: na adrese %1 a portu %2 nelze naslouchat.").arg(adresa).arg(port));
            return kChybaBehu;
        }
        std::atomic<bool> konec{false};
        std::thread hlidac([&] {
            int signal = 0;
            sigwait(&signaly, &signal);
            if (!konec)
                sluzba.Zastav();
        });
        const QString hostitel =
            adresa.contains(QLatin1Char(':')) ? QLatin1Char('[') + adresa + QLatin1Char(']') : adresa;
        Vypis(stderr,
              QStringLiteral("vesnor-web: %1, složka %2")
                  .arg(sluzba.Uloziste().Pripojeni().Popis(), QDir(nastaveni.slozkaDat).absolutePath()));
        Vypis(stdout, QStringLiteral("Naslouchám na http://%1:%2/").arg(hostitel).arg(vazany));
        sluzba.Obsluhuj();
        konec = true;
        pthread_kill(hlidac.native_handle(), SIGTERM);
        hlidac.join();
    } catch (const std::exception& chyba) {
        Vypis(stderr, QStringLiteral("Chyba: ") + QString::fromUtf8(chyba.what()));
        return kChybaBehu;
    }
    return 0;
}

int Vydavatel(const QString& prikaz, const QStringList& argumenty)
{
    try {
        if (prikaz == QLatin1String("klic-novy") && argumenty.size() == 1) {
            Vypis(stdout, kKlicInstalace + QLatin1Char('=') + VytvorKlice(argumenty[0]));
            Vypis(stderr, QStringLiteral("Soukromý klíč je v %1; uchovejte ho v tajnosti a zálohujte.")
                              .arg(argumenty[0]));
            return 0;
        }
        if (prikaz == QLatin1String("verejny-klic") && argumenty.size() == 1) {
            Vypis(stdout, kKlicInstalace + QLatin1Char('=') + VerejnyKlic(argumenty[0]));
            return 0;
        }
        if (prikaz == QLatin1String("podepsat") && argumenty.size() >= 2) {
            for (qsizetype i = 1; i < argumenty.size(); ++i)
                Vypis(stdout, PodepisSoubor(argumenty[0], argumenty[i]));
            return 0;
        }
        if (prikaz == QLatin1String("overit") && argumenty.size() == 2) {
            QFile soubor(argumenty[1]);
            QFile podpis(argumenty[1] + QStringLiteral(".sig"));
            if (!soubor.open(QIODevice::ReadOnly) || !podpis.open(QIODevice::ReadOnly)) {
                Vypis(stderr, QStringLiteral("Chyba: soubor nebo jeho podpis .sig nelze otevřít."));
                return kChybaBehu;
            }
            if (!PodpisPlati(argumenty[0], soubor.readAll(), podpis.readAll())) {
                Vypis(stderr, QStringLiteral("Podpis NEPLATÍ."));
                return kChybaBehu;
            }
            Vypis(stdout, QStringLiteral("Podpis platí."));
            return 0;
        }
    } catch (const TChybaPodpisu& chyba) {
        Vypis(stderr, QStringLiteral("Chyba: ") + chyba.text());
        return kChybaBehu;
    }
    return ChybaPouziti(QStringLiteral("Nesprávné argumenty příkazu %1.").arg(prikaz));
}
} // namespace

int SpustPrikazWebu(const QStringList& argumenty)
{
    if (argumenty.contains(QLatin1String("--help")) || argumenty.contains(QLatin1String("-h"))) {
        std::fputs(kNapoveda, stdout);
        return 0;
    }
    if (!argumenty.isEmpty() && !argumenty[0].startsWith(QLatin1Char('-'))) {
        static const QStringList kPrikazy{QStringLiteral("klic-novy"), QStringLiteral("verejny-klic"),
                                          QStringLiteral("podepsat"), QStringLiteral("overit")};
        if (!kPrikazy.contains(argumenty[0]))
            return ChybaPouziti(QStringLiteral("Neznámý příkaz: %1").arg(argumenty[0]));
        return Vydavatel(argumenty[0], argumenty.mid(1));
    }
    return Sluzba(argumenty);
}

} // namespace vesnorweb
