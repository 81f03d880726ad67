#pragma once

#include "DocasnyPostgresql.h"
#include "WebovaSluzba.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Client;
class Result;
} // namespace httplib

// The service as the program and visitors meet it, over HTTP on a free loopback port. The same
// tests run once on SQLite and once on a throw-away PostgreSQL cluster.
class TTestySluzby : public QObject
{
    Q_OBJECT

public:
    explicit TTestySluzby(bool postgresql) : m_postgresql(postgresql) {}
    ~TTestySluzby() override;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void registraceZaloziUcetSPomalymHashem();
    void registraceOdmitne_data();
    void registraceOdmitne();
    void nahraniUloziVsechnaPole();
    void nahraniOdmitneANicNeulozi_data();
    void nahraniOdmitneANicNeulozi();
    void chybnyPozadavekDostaneStavANicNeulozi_data();
    void chybnyPozadavekDostaneStavANicNeulozi();
    void zmenenaTelaBez5xx();
    void textJakoSqlZustaneTextem();
    void kategorie_data();
    void kategorie();
    void hlaseniProblemuAOdmitnutiZaplavy();
    void souboryAktualizaciSPodpisem();
    void strankyUkazujiJenVerejneZazitky();
    void soubeznaNahraniNicNeztratiANezdvoji();
    void schemaMaVerziAPrezijeRestart();
    void ramcovaniOdmitnutoPredTelem_data();
    void ramcovaniOdmitnutoPredTelem();
    void hraniceMultipartSDalsimiParametry();
    void rozsahInstalatoru_data();
    void rozsahInstalatoru();
    void pomaliKlientiNezdrziOstatni();
    void pokusyOPrihlaseniOmezeneProVsechnySluzby();
    void spravnaHeslaNarazNicNezamknou();
    void registraceZJedneAdresyOmezene();
    void hlaseniOmezenoVDatabaziAZaProxy();
    void text1250PodleDeklarovaneSady_data();
    void text1250PodleDeklarovaneSady();
    void opakovaneNahraniSeStejnymKlicem();
    void restartPostgresqlNicNeztrati();
    void plnyDiskNicPolovicateho();
    void dotazyPripravenePoSpojeni();

private:
    using TFormular = std::vector<std::pair<std::string, std::string>>;
    struct TOdpoved
    {
        int stav = 0;
        QByteArray telo;
        std::string typ;
        QStringList radky; // the body decoded from Windows-1250, split at line ends
    };

    void SpustSluzbu();
    // No reply at all gives stav 0.
    static TOdpoved Odpoved(const httplib::Result& vysledek);
    // Another service on the same data, as a second process would be.
    std::unique_ptr<vesnorweb::TWebovaSluzba> DalsiSluzba(const QStringList& proxy, int& port);
    TOdpoved PosliNa(int port, const char* cesta, const TFormular& formular,
                     const std::vector<std::pair<std::string, std::string>>& hlavicky = {});
    static TFormular PlatnyFormular();
    TOdpoved Posli(const char* cesta, const TFormular& formular);
    TOdpoved Ziskej(const std::string& cesta);
    qint64 Nahraj(const QString& nadpis, int zobrazitKomu, bool nezobrazit, int typ = 3);
    QString AdresaDatabaze() const;

    bool m_postgresql;
    std::unique_ptr<TDocasnyPostgresql> m_cluster;
    int m_pocitadloDatabazi = 0;
    QString m_databaze;
    std::unique_ptr<QTemporaryDir> m_slozka;
    std::unique_ptr<vesnorweb::TWebovaSluzba> m_sluzba;
    int m_port = 0;
};

int SpustTestySluzby(bool postgresql, int argc, char* argv[]);
