#include "ui/writing/ZvyrazneniPravopisu.h"

#include "ui/common/ProvedPrikaz.h"
#include "writing/KontrolaPravopisu.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

constexpr int kMaxNavrhu = 8;

} // namespace

TZvyrazneniPravopisu::TZvyrazneniPravopisu(QPlainTextEdit* pole, TKontrolaPravopisu& kontrola)
    : QSyntaxHighlighter(pole->document()), m_pole(pole), m_kontrola(kontrola)
{
    connect(&m_kontrola, &TKontrolaPravopisu::Zmeneno, this, &QSyntaxHighlighter::rehighlight);
    m_pole->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pole, &QWidget::customContextMenuRequested, this, [this](const QPoint& pozice) {
        QMenu* nabidka = VytvorNabidku(pozice);
        nabidka->setAttribute(Qt::WA_DeleteOnClose);
        nabidka->popup(m_pole->viewport()->mapToGlobal(pozice));
    });
}

void TZvyrazneniPravopisu::highlightBlock(const QString& text)
{
    if (!m_kontrola.Zapnuta())
        return;
    QTextCharFormat podtrzeni;
    podtrzeni.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    podtrzeni.setUnderlineColor(QColor(0xE0, 0x1B, 0x24));
    for (const TUsekSlova& slovo : SlovaKeKontrole(text))
        if (!m_kontrola.JeZname(text.mid(slovo.zacatek, slovo.delka)))
            setFormat(int(slovo.zacatek), int(slovo.delka), podtrzeni);
}

QMenu* TZvyrazneniPravopisu::VytvorNabidku(const QPoint& pozice)
{
    QMenu* nabidka = m_pole->createStandardContextMenu(pozice);
    nabidka->setObjectName(QStringLiteral("NabidkaPravopisu"));
    if (!m_kontrola.Zapnuta() || m_pole->isReadOnly())
        return nabidka;

    const QTextCursor kurzor = m_pole->cursorForPosition(pozice);
    const QTextBlock blok = kurzor.block();
    const QString text = blok.text();
    const qsizetype vBloku = kurzor.positionInBlock();
    for (const TUsekSlova& usek : SlovaKeKontrole(text)) {
        if (vBloku < usek.zacatek || vBloku > usek.zacatek + usek.delka)
            continue;
        const QString slovo = text.mid(usek.zacatek, usek.delka);
        if (m_kontrola.JeZname(slovo))
            break;
        const int zacatek = blok.position() + int(usek.zacatek);
        const int konec = zacatek + int(usek.delka);
        QAction* prvni = nabidka->actions().value(0);
        auto vloz = [&](QAction* akce) { nabidka->insertAction(prvni, akce); };

        const QStringList navrhy = m_kontrola.Navrhy(slovo).mid(0, kMaxNavrhu);
        for (const QString& navrh : navrhy) {
            auto* akce = new QAction(navrh, nabidka);
            QFont tucne = akce->font();
            tucne.setBold(true);
            akce->setFont(tucne);
            connect(akce, &QAction::triggered, m_pole, [this, zacatek, konec, navrh] {
                QTextCursor nahrada(m_pole->document());
                nahrada.setPosition(zacatek);
                nahrada.setPosition(konec, QTextCursor::KeepAnchor);
                nahrada.insertText(navrh);
            });
            vloz(akce);
        }
        if (navrhy.isEmpty()) {
            auto* zadne = new QAction(QStringLiteral("(žádné návrhy)"), nabidka);
            zadne->setEnabled(false);
            vloz(zadne);
        }
        auto* pridat = new QAction(QStringLiteral("Přidat do slovníku"), nabidka);
        pridat->setObjectName(QStringLiteral("AkcePridatDoSlovniku"));
        connect(pridat, &QAction::triggered, m_pole, [this, slovo] {
            ProvedPrikaz(m_pole, [this, slovo] { m_kontrola.PridejDoSlovniku(slovo); });
        });
        vloz(pridat);
        auto* ignorovat = new QAction(QStringLiteral("Ignorovat"), nabidka);
        ignorovat->setObjectName(QStringLiteral("AkceIgnorovat"));
        connect(ignorovat, &QAction::triggered, m_pole, [this, slovo] { m_kontrola.Ignoruj(slovo); });
        vloz(ignorovat);
        nabidka->insertSeparator(prvni);
        break;
    }
    return nabidka;
}
