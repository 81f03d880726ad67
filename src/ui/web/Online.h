#pragma once

#include "online/VlaknoVerze.h"
#include "shell/Nastaveni.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;
class TNavigace;
class TOtevrenyZazitek;
class TSezeni;
struct TNastaveniInstalace;

// The online services of the main window: the web tab's commands, the problem report, and the
// version checks, whose thread says through a queued signal when it has set a flag.
class TOnline : public QObject
{
    Q_OBJECT

public:
    struct TProstredi
    {
        QWidget* okno;             // the main window: owner of the questions; closed for a program update
        TOtevrenyZazitek& zazitek; // the experience open in the writing tab
        TSezeni& sezeni;
        const TNastaveniInstalace& instalace;
        TNavigace& navigace;
        std::function<TNastaveni()> nastaveni; // the settings page as it stands
    };

    explicit TOnline(TProstredi prostredi);
    ~TOnline() override;

    // Acts on the flags the checking thread has set.
    void ZpracujFlagy();
    // The main window closes: the checking thread ends without another pass.
    void Ukonci();

    // The writing tab's web commands (each through the general error handler).
    void MDUlozitClick();
    void MDOtevritClick();
    void MDSmazInfoClick();
    void Zjitnnovverze1Click();
    void Nahlsitproblmnpad1Click();

    TFlagyVerze& Flagy() { return m_flagy; }
    TVlaknoVerze& Vlakno() { return *m_vlakno; }
    // How the update script is started once the main window has closed (tests watch it).
    void NastavSpousteniSkriptu(std::function<bool(const QString& skript)> spust);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // Closes the main window for the downloaded installer, or waits for the window of its own
    // that is open over it.
    void ZavriProInstalator();
    QString SlozkaStahovani() const; // where the installers are downloaded
    bool Zeptej(TVlaknoVerze::TNabidka nabidka, const QString& text);
    void Oznam(TVlaknoVerze::TNabidka nabidka, const QString& text);
    void Nahraj();
    void OtevriNaWebu();
    void SmazInfo();
    // Which experience an upload key belongs to: diary, day and name.
    QString ZazitekKlice() const;

    TProstredi m_p;
    TFlagyVerze m_flagy;
    std::unique_ptr<TVlaknoVerze> m_vlakno;
    std::function<bool(const QString&)> m_spustSkript;
    QPointer<QWidget> m_cekaniNaOkno;
    bool m_ukonceno = false;
    // The key of each experience's next upload attempt, kept until a reply settles it.
    QHash<QString, QString> m_klice;
};
