#include "ui/common/SnarMenu.h"

#include "dictionary/HledaniSnare.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/ZalozkaOkna.h"

#include <QTextEdit>

TSnarMenu::TSnarMenu(QTextEdit* pohled, THledej hledej) : QMenu(pohled), m_pohled(pohled)
{
    setObjectName(QStringLiteral("SnarMenu"));
    m_vyhledat = addMenu(QStringLiteral("Vyhledat ve snáři"));
    m_vyhledat->menuAction()->setObjectName(QStringLiteral("MenuVyhledat"));
    m_vyhledat->setObjectName(QStringLiteral("MenuVyhledat"));
    m_prihledat = addMenu(QStringLiteral("Přihledat ve snáři"));
    m_prihledat->menuAction()->setObjectName(QStringLiteral("MenuPrihledat"));
    m_prihledat->setObjectName(QStringLiteral("MenuPrihledat"));

    // The layout of separators does not depend on the word.
    for (const TPolozkaNabidkySnare& polozka : NabidkaSnare({}).polozky) {
        if (polozka.cislo == 0) {
            m_vyhledat->addSeparator();
            m_prihledat->addSeparator();
            continue;
        }
        const std::size_t i = std::size_t(polozka.cislo - 1);
        m_vyh[i] = m_vyhledat->addAction(QString());
        m_vyh[i]->setObjectName(QStringLiteral("Vyh%1").arg(polozka.cislo));
        m_pri[i] = m_prihledat->addAction(QString());
        m_pri[i]->setObjectName(QStringLiteral("Pri%1").arg(polozka.cislo));
        // The pattern is the action's data; the caption shows it with "&" doubled.
        for (const bool pridat : {false, true}) {
            QAction* akce = pridat ? m_pri[i] : m_vyh[i];
            connect(akce, &QAction::triggered, this, [this, akce, hledej, pridat] {
                ProvedPrikaz(m_pohled, [&] { hledej(akce->data().toString(), pridat); });
            });
        }
    }
    connect(this, &QMenu::aboutToShow, this, &TSnarMenu::SnarMenuPopup);
}

void TSnarMenu::SnarMenuPopup()
{
    const TNabidkaSnare nabidka = NabidkaSnare(m_pohled->textCursor().selectedText());
    for (const TPolozkaNabidkySnare& polozka : nabidka.polozky) {
        if (polozka.cislo == 0)
            continue;
        const std::size_t i = std::size_t(polozka.cislo - 1);
        QString popisek = polozka.vzor;
        popisek.replace(QLatin1Char('&'), QStringLiteral("&&"));
        for (QAction* akce : {m_vyh[i], m_pri[i]}) {
            akce->setText(popisek);
            akce->setData(polozka.vzor);
        }
    }
    m_vyhledat->setEnabled(nabidka.povoleno);
    m_prihledat->setEnabled(nabidka.povoleno);
}

TSnarMenu* PripojSnarMenu(QTextEdit* pohled, TNavigace& navigace)
{
    auto* menu = new TSnarMenu(
        pohled, [&navigace](const QString& vzor, bool pridat) { navigace.HledejVeSnari(vzor, pridat); });
    pohled->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(pohled, &QWidget::customContextMenuRequested, menu, [pohled, menu](const QPoint& kde) {
        menu->popup(pohled->viewport()->mapToGlobal(kde));
    });
    return menu;
}
