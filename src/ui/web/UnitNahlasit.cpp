#include "ui/web/UnitNahlasit.h"

#include "online/Formular.h"
#include "online/Http.h"
#include "online/Web.h"
#include "storage/Hodiny.h"
#include "storage/OddelenySeznam.h"
#include "ui/common/Dialogy.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/web/Cekani.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr int kOdstupSekund = 30;

// Blank and control characters at both ends do not count as text.
QString OrezanyText(const QString& text)
{
    // The two ends move towards each other and konec never passes zacatek, so a text of blanks
    // alone gives an empty string. For " a b " they go from 0 and 5 to 1 and 4, and mid(1, 3)
    // gives "a b".
    qsizetype zacatek = 0;
    qsizetype konec = text.size();
    const auto prazdny = [](QChar znak) { return znak.isSpace() || znak.category() == QChar::Other_Control; };
    while (zacatek < konec && prazdny(text.at(zacatek)))
        ++zacatek;
    while (konec > zacatek && prazdny(text.at(konec - 1)))
        --konec;
    return text.mid(zacatek, konec - zacatek);
}

// How many of the text's characters fit into the limit when each line break goes out as CR LF.
qsizetype VejdeSe(const QString& text, qsizetype limit)
{
    qsizetype odeslano = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar znak = text.at(i);
        odeslano +=
            znak == QLatin1Char('\n') || znak == QChar::ParagraphSeparator || znak == QChar::LineSeparator
                ? 2
                : 1;
        if (odeslano > limit)
            return i;
    }
    return text.size();
}

} // namespace

QDateTime& TFrmNahlasit::NejdriveOdeslat()
{
    static QDateTime cas; // invalid: any time qualifies
    return cas;
}

TFrmNahlasit::TFrmNahlasit(const QString& webovaSluzba, QWidget* rodic)
    : QDialog(rodic), m_webovaSluzba(webovaSluzba)
{
    setObjectName(QStringLiteral("FrmNahlasit"));
    setWindowTitle(QStringLiteral("Nahlásit problém/nápad"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_CmBoxTyp = new QComboBox(this);
    m_CmBoxTyp->setObjectName(QStringLiteral("CmBoxTyp"));
    m_CmBoxTyp->addItems({QStringLiteral("Chyba v programu"), QStringLiteral("Napad na novou funkci"),
                          QStringLiteral("Jina zprava")});
    m_CmBoxTyp->setCurrentIndex(0);
    m_EdJmeno = new QLineEdit(this);
    m_EdJmeno->setObjectName(QStringLiteral("EdJmeno"));
    m_EdMail = new QLineEdit(this);
    m_EdMail->setObjectName(QStringLiteral("EdMail"));
    m_MemoText = new QPlainTextEdit(this);
    m_MemoText->setObjectName(QStringLiteral("MemoText"));
    m_MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_MemoText->setTabChangesFocus(true);
    m_MemoText->setAccessibleName(QStringLiteral("Text zprávy"));
    // The limit holds for typed and pasted text alike, and counts what is sent: a line break
    // goes out as two characters.
    connect(m_MemoText, &QPlainTextEdit::textChanged, this, [this] {
        QTextDocument* dokument = m_MemoText->document();
        const QString text = dokument->toRawText();
        const qsizetype vejde = VejdeSe(text, kNejvyseZnaku);
        if (vejde == text.size())
            return;
        const QSignalBlocker blokace(m_MemoText);
        const int pozice = std::min(m_MemoText->textCursor().position(), int(vejde));
        QTextCursor zbytek(dokument);
        zbytek.setPosition(int(vejde));
        zbytek.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        zbytek.removeSelectedText();
        QTextCursor kurzor = m_MemoText->textCursor();
        kurzor.setPosition(pozice);
        m_MemoText->setTextCursor(kurzor);
    });

    auto* formular = new QFormLayout;
    const auto radek = [&](const QString& popisek, QWidget* pole) {
        auto* lbl = new QLabel(popisek, this);
        lbl->setBuddy(pole);
        formular->addRow(lbl, pole);
    };
    radek(QStringLiteral("Typ:"), m_CmBoxTyp);
    radek(QStringLiteral("Jméno: *"), m_EdJmeno);
    radek(QStringLiteral("E-mail: *"), m_EdMail);

    auto* poznamka = new QLabel(QStringLiteral("* nepovinné, jen pokud chcete dostat odpověď"), this);
    poznamka->setObjectName(QStringLiteral("LblPoznamka"));
    poznamka->setWordWrap(true); // wider fonts would cut its end
    m_BtnPrihlasit = new QPushButton(QStringLiteral("Odeslat"), this);
    m_BtnPrihlasit->setObjectName(QStringLiteral("BtnPrihlasit"));
    m_BtnPrihlasit->setDefault(true);
    m_BtnZrusit = new QPushButton(QStringLiteral("Zavřít"), this);
    m_BtnZrusit->setObjectName(QStringLiteral("BtnZrusit"));
    m_BtnZrusit->setAutoDefault(false);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(poznamka, 1);
    tlacitka->addWidget(m_BtnPrihlasit);
    tlacitka->addWidget(m_BtnZrusit);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    rozlozeni->addWidget(m_MemoText, 1);
    rozlozeni->addLayout(tlacitka);
    setFixedSize(460, 360);

    connect(m_BtnPrihlasit, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnPrihlasitClick(); }); });
    connect(m_BtnZrusit, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmNahlasit::Zprava(const QString& text)
{
    TDialogy::Aktualni().Zobraz(this, {QStringLiteral("Vesnor"), text, TIkona::Zadna, TTlacitka::Ok, {}});
}

void TFrmNahlasit::BtnPrihlasitClick()
{
    if (NejdriveOdeslat().isValid() && THodiny::Ted() < NejdriveOdeslat()) {
        Zprava(QStringLiteral("Počkejte chvilku před dalším odesláním..."));
        return;
    }
    const QString text = TextKOdeslani(m_MemoText);
    if (OrezanyText(text).isEmpty()) {
        Zprava(QStringLiteral("Zadejte text!"));
        return;
    }
    TFormular formular;
    formular.Pridej(QStringLiteral("odeslano"), QStringLiteral("1"));
    formular.Pridej(QStringLiteral("predmet"), m_CmBoxTyp->currentText());
    formular.Pridej(QStringLiteral("jmeno"), m_EdJmeno->text());
    formular.Pridej(QStringLiteral("email"), m_EdMail->text());
    formular.Pridej(QStringLiteral("text"), text);
    formular.Pridej(QStringLiteral("verze"), kVerzeHlaseni);

    // Every attempt that got this far starts the wait, also a failed one.
    NejdriveOdeslat() = THodiny::Ted().addSecs(kOdstupSekund);
    const TOdpovedHttp odpoved =
        PozadavekSCekanim(this, PozadavekPost(AdresaNaHostiteli(m_webovaSluzba, kCestaHlaseni),
                                              formular.Telo(), formular.TypObsahu()));
    NejdriveOdeslat() = THodiny::Ted().addSecs(kOdstupSekund);
    if (!odpoved.Uspech()) {
        QString duvod = odpoved.chyba;
        if (odpoved.dokonceno) {
            const QString stav =
                RadkyOdpovedi(odpoved.telo, odpoved.typObsahu).join(QLatin1Char('\n')).trimmed();
            if (!stav.isEmpty() && !stav.startsWith(QLatin1Char('<')))
                duvod += QLatin1Char('\n') + ZkratTextServeru(stav);
        }
        TDialogy::Aktualni().Zobraz(this, {QStringLiteral("Vesnor"),
                                           QStringLiteral("Zprávu se nepodařilo odeslat!\n") + duvod,
                                           TIkona::Chyba,
                                           TTlacitka::Ok,
                                           {}});
        return;
    }
    const QString spojeno = SpojRadky(RadkyOdpovedi(odpoved.telo, odpoved.typObsahu));
    if (spojeno.isEmpty())
        Zprava(QStringLiteral("Nastala chyba! Zkuste to později, nebo kontaktujte autora přímo!"));
    else
        Zprava(ZkratTextServeru(RadkyOdpovedi(odpoved.telo, odpoved.typObsahu).join(QLatin1Char('\n')) +
                                QLatin1Char('\n')));
    if (HlaseniPrijato(spojeno))
        accept();
}
