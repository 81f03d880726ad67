#include "ui/common/DlouhaPrace.h"

#include "analysis/CtenarDeniku.h"
#include "storage/Relace.h"
#include "ui/common/KurzorCekani.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

// Work shorter than this ends before any window appears; until then the user's input waits.
int g_predOknem = 250;
constexpr int kObnova = 100;

std::function<void(QWidget&, const QString&)>& Sledovani()
{
    static std::function<void(QWidget&, const QString&)> sledovani;
    return sledovani;
}

// The progress window: it cannot be closed while the work runs, and cancels only where allowed.
class TOknoPrubehu : public QDialog
{
public:
    TOknoPrubehu(QWidget* rodic, const TPopisPrace& popis, TPrubehPrace& prubeh)
        : QDialog(rodic), m_popis(popis), m_prubeh(prubeh)
    {
        setObjectName(QStringLiteral("FrmPrubeh"));
        setWindowTitle(popis.titulek);
        setWindowModality(Qt::WindowModal);
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        setMinimumWidth(380);
        auto* rozlozeni = new QVBoxLayout(this);
        m_text = new QLabel(this);
        m_text->setObjectName(QStringLiteral("LblPrubeh"));
        rozlozeni->addWidget(m_text);
        m_pruh = new QProgressBar(this);
        m_pruh->setObjectName(QStringLiteral("PrubehPrace"));
        m_pruh->setTextVisible(false);
        rozlozeni->addWidget(m_pruh);
        if (popis.zrusitelna) {
            m_zrusit = new QPushButton(QStringLiteral("Zrušit"), this);
            m_zrusit->setObjectName(QStringLiteral("BtnZrusit"));
            rozlozeni->addWidget(m_zrusit, 0, Qt::AlignRight);
            connect(m_zrusit, &QPushButton::clicked, this, [this] { reject(); });
        }
        Obnov();
    }

    void Obnov()
    {
        const qint64 celkem = m_prubeh.Celkem();
        const qint64 hotovo = std::min(m_prubeh.Hotovo(), celkem > 0 ? celkem : m_prubeh.Hotovo());
        QString text = m_popis.text;
        if (text.contains(QLatin1String("%2")))
            text = celkem > 0 ? text.arg(CisloPrubehu(hotovo), CisloPrubehu(celkem))
                              : text.section(QStringLiteral("%2"), 0, 0).arg(CisloPrubehu(hotovo)).trimmed();
        else if (text.contains(QLatin1String("%1")))
            text = text.arg(CisloPrubehu(hotovo));
        // The bar counts in thousandths, so the largest diaries fit into its int.
        m_pruh->setRange(0, celkem > 0 ? 1000 : 0);
        if (celkem > 0)
            m_pruh->setValue(int(hotovo * 1000 / celkem));
        if (text == m_text->text())
            return;
        m_text->setText(text);
        if (Sledovani())
            Sledovani()(*this, text);
    }

    void reject() override
    {
        // Only a cancellable work stops, and only between its steps.
        if (!m_zrusit)
            return;
        m_prubeh.Zrus();
        m_zrusit->setEnabled(false);
    }

private:
    const TPopisPrace& m_popis;
    TPrubehPrace& m_prubeh;
    QLabel* m_text = nullptr;
    QProgressBar* m_pruh = nullptr;
    QPushButton* m_zrusit = nullptr;
};

} // namespace

QString CisloPrubehu(qint64 cislo)
{
    return QLocale(QLocale::Czech, QLocale::CzechRepublic).toString(cislo);
}

void NastavSledovaniPrubehu(std::function<void(QWidget& okno, const QString& text)> sledovani)
{
    Sledovani() = std::move(sledovani);
}

void NastavProdlevuPrubehu(int milisekund)
{
    g_predOknem = milisekund;
}

TKonecPrace ProvedDlouhouPraci(QWidget* rodic, const TPopisPrace& popis,
                               const std::function<void(TPrubehPrace&)>& prace)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    // The busy cursor too, for as long as the work runs: the window is live but not free.
    const TKurzorCekani cekani;
    TPrubehPrace prubeh;
    std::exception_ptr chyba;
    const std::unique_ptr<QThread> vlakno(QThread::create([&] {
        try {
            prace(prubeh);
        } catch (...) {
            chyba = std::current_exception();
        }
    }));
    vlakno->setObjectName(QStringLiteral("DlouhaPrace"));

    // The end arrives as an event of this thread, so the flag needs no lock.
    QEventLoop smycka;
    bool skonceno = false;
    QObject::connect(vlakno.get(), &QThread::finished, &smycka, [&] {
        skonceno = true;
        smycka.quit();
    });
    vlakno->start();

    // A short work ends before the window would appear: the window repaints meanwhile, and the
    // user's input waits for its end.
    if (g_predOknem > 0) {
        QTimer::singleShot(g_predOknem, &smycka, &QEventLoop::quit);
        smycka.exec(QEventLoop::ExcludeUserInputEvents);
    }

    const bool sOknem = !skonceno;
    if (sOknem) {
        TOknoPrubehu okno(rodic, popis, prubeh);
        QTimer obnova;
        QObject::connect(&obnova, &QTimer::timeout, &okno, [&okno] { okno.Obnov(); });
        obnova.start(kObnova);
        okno.show();
        if (Sledovani())
            Sledovani()(okno, okno.findChild<QLabel*>()->text());
        // The window is modal from here on: the rest of the program takes no input meanwhile.
        while (!skonceno)
            smycka.exec();
        obnova.stop();
        okno.hide();
    }
    vlakno->wait();
    if (chyba)
        std::rethrow_exception(chyba);
    return prubeh.Zruseno() ? TKonecPrace::Zrusena
           : sOknem         ? TKonecPrace::DokoncenaSOknem
                            : TKonecPrace::Dokoncena;
}

bool ProjdiDenikNaPozadi(QWidget* rodic, const QString& titulek, const TRelace& relace,
                         const std::function<void(const TCtenarDeniku&)>& vypocet)
{
    const TRelace kopie = relace;
    bool zruseno = false;
    const TKonecPrace konec = ProvedDlouhouPraci(
        rodic, {titulek, QStringLiteral("Procházím den %1 z %2"), true}, [&](TPrubehPrace& prubeh) {
            TCtenarDeniku ctenar(kopie);
            ctenar.SledujPrubeh([&prubeh](qint64 hotovo, qint64 celkem) {
                prubeh.Nastav(hotovo, celkem);
                return !prubeh.Zruseno();
            });
            try {
                vypocet(ctenar);
            } catch (const TCteniZruseno&) {
                zruseno = true;
            }
        });
    return !zruseno && konec != TKonecPrace::Zrusena;
}

void PracujNaPozadi(QObject* prijemce, std::function<void()> prace, std::function<void()> potom)
{
    const QPointer<QObject> cil(prijemce);
    QThreadPool::globalInstance()->start([cil, prace = std::move(prace), potom = std::move(potom)]() mutable {
        prace();
        // What the work held goes here too, not on the window's thread.
        prace = nullptr;
        if (!potom)
            return;
        QMetaObject::invokeMethod(
            qApp,
            [cil, potom = std::move(potom)] {
                if (cil)
                    potom();
            },
            Qt::QueuedConnection);
    });
}
