#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLockFile;

// One running program per user: a lock file in the user's runtime folder, and a local server
// through which a second start asks the running program to come to the front.
class TJedinaInstance : public QObject
{
    Q_OBJECT

public:
    // "Vesnor-" + the user's id.
    static QString VychoziNazev();

    // `slozka` holds the lock file; empty: the user's runtime folder, or the temporary one.
    explicit TJedinaInstance(QString nazev = VychoziNazev(), QString slozka = {}, QObject* rodic = nullptr);
    ~TJedinaInstance() override;

    // True when no other instance runs; this one then holds the lock and listens. Otherwise the
    // running one is asked to show itself and the result is false (end with exit code 0).
    // When the lock cannot be made at all, the program may run: true.
    bool Ziskej();
    // Stops listening and releases the lock, so that a restarted program finds it free.
    void Uvolni();

    QString CestaZamku() const { return m_cestaZamku; }

    // Before the main window exists (the login window, a question): the window the user works
    // in is restored and brought to the front.
    static void ZobrazAktivniOkno();

    // Starts the program anew, detached; call after Uvolni(). False when it could not start.
    static bool Restartuj(const QString& program, const QStringList& argumenty = {});

Q_SIGNALS:
    void PozadavekZobrazit();

private:
    void PrijmiSpojeni();
    bool PozadejZobrazeni() const;

    QString m_nazev;
    QString m_cestaZamku;
    std::unique_ptr<QLockFile> m_zamek;
    QLocalServer* m_server = nullptr;
};
