#include "ui/web/UnitVesnor.h"

#include "online/Formular.h"
#include "online/Http.h"
#include "ui/common/Dialogy.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/web/Cekani.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

namespace {

const QString kTitulekUkladani = QStringLiteral("Ukládání");

QString NovyKlic()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A field whose limit holds for what the user types, not for the stored text it starts with:
// a longer text is kept whole, and typing cannot make it longer still.
void OmezPsani(QLineEdit* pole, int delka)
{
    const auto omez = [pole, delka] { pole->setMaxLength(std::max<int>(delka, int(pole->text().size()))); };
    omez();
    QObject::connect(pole, &QLineEdit::textChanged, pole, omez);
}

// Why a request failed, with the service's own status line when its error reply has one.
QString DuvodSelhani(const TOdpovedHttp& odpoved)
{
    QString duvod = odpoved.chyba;
    if (odpoved.dokonceno) {
        const QStringList radky = RadkyOdpovedi(odpoved.telo, odpoved.typObsahu);
        if (radky.size() > 1 && !radky.at(1).startsWith(QLatin1Char('<')) && !radky.at(1).trimmed().isEmpty())
            duvod += QLatin1Char('\n') + ZkratTextServeru(radky.at(1), 1);
    }
    return duvod;
}

} // namespace

std::vector<tkategorie>& SeznamKategorii()
{
    // Created on the first call. Callers get a reference, so btnnactikategorieClick can replace
    // the contents in place.
    static std::vector<tkategorie> seznam;
    return seznam;
}

TFrmVesnor::TFrmVesnor(TDataNahrani data, std::function<void(int)> ulozWebId, QWidget* rodic)
    : QDialog(rodic), m_data(std::move(data)), m_ulozWebId(std::move(ulozWebId)),
      m_klicNahrani(m_data.klicNahrani.isEmpty() ? NovyKlic() : m_data.klicNahrani)
{
    setObjectName(QStringLiteral("FrmVesnor"));
    setWindowTitle(QUrl(m_data.webovaSluzba).host() + QStringLiteral(" - Ukládání zážitku"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* formular = new QFormLayout;
    const auto radek = [&](const QString& popisek, QWidget* pole) {
        auto* lbl = new QLabel(popisek, this);
        lbl->setBuddy(pole);
        formular->addRow(lbl, pole);
    };
    const auto edit = [this](const char* nazev, int delka, const QString& text) {
        auto* pole = new QLineEdit(text, this);
        pole->setObjectName(QLatin1String(nazev));
        OmezPsani(pole, delka);
        return pole;
    };

    m_ednadpis = edit("ednadpis", 60, m_data.nadpis);
    radek(QStringLiteral("Nadpis:"), m_ednadpis);

    m_cbkategorie = new QComboBox(this);
    m_cbkategorie->setObjectName(QStringLiteral("cbkategorie"));
    m_cbkategorie->addItem(QStringLiteral("Ostatní"));
    m_cbkategorie->setEnabled(false);
    m_btnnactikategorie = new QPushButton(QStringLiteral("Načti kategorie"), this);
    m_btnnactikategorie->setObjectName(QStringLiteral("btnnactikategorie"));
    m_btnnactikategorie->setAutoDefault(false);
    auto* kategorie = new QHBoxLayout;
    kategorie->addWidget(m_cbkategorie, 1);
    kategorie->addWidget(m_btnnactikategorie);
    auto* lblKategorie = new QLabel(QStringLiteral("Kategorie:"), this);
    lblKategorie->setBuddy(m_cbkategorie);
    formular->addRow(lblKategorie, kategorie);

    m_cbzobrazitkomu = new QComboBox(this);
    m_cbzobrazitkomu->setObjectName(QStringLiteral("cbzobrazitkomu"));
    m_cbzobrazitkomu->addItems(
        {QStringLiteral("Všem"), QStringLiteral("Jen registrovaným"), QStringLiteral("Pouze mě")});
    // The first items show as chosen; what is sent says whether the user chose them.
    m_cbzobrazitkomu->setCurrentIndex(0);
    connect(m_cbzobrazitkomu, &QComboBox::activated, this, [this] { m_zvolenoKomu = true; });
    radek(QStringLiteral("Zobrazit komu:"), m_cbzobrazitkomu);

    m_cbhodnoceni = new QComboBox(this);
    m_cbhodnoceni->setObjectName(QStringLiteral("cbhodnoceni"));
    m_cbhodnoceni->addItems({QStringLiteral("0 Žádné"), QStringLiteral("1 Nejhorší"),
                             QStringLiteral("2 Ujde"), QStringLiteral("3 Normální"),
                             QStringLiteral("4 Skvělý"), QStringLiteral("5 Nejlepší")});
    m_cbhodnoceni->setCurrentIndex(0);
    connect(m_cbhodnoceni, &QComboBox::activated, this, [this] { m_zvolenoHodnoceni = true; });
    radek(QStringLiteral("Hodnocení:"), m_cbhodnoceni);

    m_edcas = edit("edcas", 60, QString());
    radek(QStringLiteral("Upřesnění času:"), m_edcas);
    for (int i = 0; i < 4; ++i) {
        m_edpolozky[i] =
            edit(QStringLiteral("edpolozky%1").arg(i + 1).toLatin1().constData(), 255, m_data.polozky[i]);
        radek(QStringLiteral("Položky%1:").arg(i + 1), m_edpolozky[i]);
    }

    const auto memo = [this](const char* nazev, const QStringList& radky) {
        auto* pole = new QPlainTextEdit(this);
        pole->setObjectName(QLatin1String(nazev));
        pole->setPlainText(radky.join(QLatin1Char('\n')));
        pole->setTabChangesFocus(true);
        return pole;
    };
    m_MemoObsah = memo("MemoObsah", m_data.obsah);
    radek(QStringLiteral("Obsah:"), m_MemoObsah);
    m_memopoznamky = memo("memopoznamky", m_data.poznamky);
    radek(QStringLiteral("Poznámky:"), m_memopoznamky);

    m_chknezobrazit = new QCheckBox(QStringLiteral("Rozepsaný zážitek (nebude zobrazen)"), this);
    m_chknezobrazit->setObjectName(QStringLiteral("chknezobrazit"));
    formular->addRow(m_chknezobrazit);

    m_BtnUlozit = new QPushButton(QStringLiteral("Uložit"), this);
    m_BtnUlozit->setObjectName(QStringLiteral("BtnUlozit"));
    m_BtnUlozit->setDefault(true);
    m_BtnZrusit = new QPushButton(QStringLiteral("Zavřít"), this);
    m_BtnZrusit->setObjectName(QStringLiteral("BtnZrusit"));
    m_BtnZrusit->setAutoDefault(false);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(m_BtnUlozit);
    tlacitka->addWidget(m_BtnZrusit);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    rozlozeni->addLayout(tlacitka);
    resize(480, 560);

    connect(m_BtnUlozit, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnUlozitClick(); }); });
    connect(m_BtnZrusit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnnactikategorie, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { btnnactikategorieClick(); }); });
}

void TFrmVesnor::Zobraz(const QString& titulek, const QString& text, bool chyba)
{
    TDialogy::Aktualni().Zobraz(
        this, {titulek, text, chyba ? TIkona::Chyba : TIkona::Informace, TTlacitka::Ok, {}});
}

void TFrmVesnor::BtnUlozitClick()
{
    TFormular formular;
    formular.Pridej(QStringLiteral("odeslano"), QStringLiteral("1"));
    formular.Pridej(QStringLiteral("login"), m_data.login);
    formular.Pridej(QStringLiteral("heslo"), Md5Hex(m_data.heslo));
    formular.Pridej(QStringLiteral("typ"), QString::number(m_data.typ));
    const int kategorie = m_cbkategorie->currentIndex();
    if (m_cbkategorie->isEnabled() && kategorie >= 0 && kategorie < int(SeznamKategorii().size()))
        formular.Pridej(QStringLiteral("kategorie"), QString::number(SeznamKategorii()[kategorie].Cislo));
    formular.Pridej(QStringLiteral("hodnoceni"),
                    QString::number(m_zvolenoHodnoceni ? m_cbhodnoceni->currentIndex() : -1));
    formular.Pridej(QStringLiteral("zobrazitkomu"),
                    QString::number(m_zvolenoKomu ? m_cbzobrazitkomu->currentIndex() + 1 : 0));
    formular.Pridej(QStringLiteral("nezobrazit"),
                    m_chknezobrazit->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    formular.Pridej(QStringLiteral("cas"), m_edcas->text());
    for (int i = 0; i < 4; ++i)
        formular.Pridej(QStringLiteral("polozky%1").arg(i + 1), m_edpolozky[i]->text());
    formular.Pridej(QStringLiteral("datum"), m_data.datum.toString(QStringLiteral("yyyy-MM-dd")));
    formular.Pridej(QStringLiteral("nadpis"), m_ednadpis->text());
    formular.Pridej(QStringLiteral("obsah"), TextKOdeslani(m_MemoObsah));
    formular.Pridej(QStringLiteral("poznamky"), TextKOdeslani(m_memopoznamky));

    TPozadavekHttp pozadavek = PozadavekPost(AdresaNaHostiteli(m_data.webovaSluzba, kCestaNahrani),
                                             formular.Telo(), formular.TypObsahu());
    pozadavek.hlavicky.emplaceBack(QByteArrayLiteral("Idempotency-Key"), m_klicNahrani.toLatin1());
    const TOdpovedHttp odpoved = PozadavekSCekanim(this, pozadavek);
    // A reply of the service settles this attempt; without one (no connection, no answer, a
    // failure of the service itself) it may have been stored, and a retry must say it is the same.
    if (odpoved.dokonceno && odpoved.stav < 500)
        m_klicNahrani = NovyKlic();
    if (!odpoved.Uspech()) {
        Zobraz(kTitulekUkladani, QStringLiteral("Problém při ukládání!\n") + DuvodSelhani(odpoved), true);
        return;
    }
    const TOdpovedNahrani vysledek = VyhodnotNahrani(RadkyOdpovedi(odpoved.telo, odpoved.typObsahu));
    switch (vysledek.druh) {
    case TOdpovedNahrani::Problem:
        Zobraz(kTitulekUkladani, QStringLiteral("Problém při ukládání!"), true);
        return;
    case TOdpovedNahrani::Zprava:
        Zobraz(kTitulekUkladani, ZkratTextServeru(vysledek.zprava, 1), false);
        return;
    case TOdpovedNahrani::Ulozeno:
        Zobraz(kTitulekUkladani, QStringLiteral("Zážitek uložen!"), false);
        if (vysledek.webId) {
            m_ulozWebId(static_cast<int>(*vysledek.webId));
            accept();
        }
        return;
    }
}

void TFrmVesnor::btnnactikategorieClick()
{
    const TOdpovedHttp odpoved = PozadavekSCekanim(
        this,
        PozadavekGet(AdresaNaHostiteli(m_data.webovaSluzba, kCestaKategorii + QString::number(m_data.typ))));
    if (!odpoved.Uspech()) {
        Zobraz(QStringLiteral("Načítání"), QStringLiteral("Problém při načítání!\n") + DuvodSelhani(odpoved),
               true);
        return;
    }
    const TOdpovedKategorii vysledek = VyhodnotKategorie(RadkyOdpovedi(odpoved.telo, odpoved.typObsahu));
    switch (vysledek.druh) {
    case TOdpovedKategorii::Problem:
        Zobraz(QStringLiteral("Načítání"), QStringLiteral("Problém při načítání!"), true);
        return;
    case TOdpovedKategorii::Zprava:
        Zobraz(QStringLiteral("Kategorie"), ZkratTextServeru(vysledek.zprava, 1), false);
        return;
    case TOdpovedKategorii::Seznam:
        break;
    }
    m_cbkategorie->clear();
    SeznamKategorii() = vysledek.kategorie;
    for (const tkategorie& kategorie : SeznamKategorii())
        m_cbkategorie->addItem(kategorie.Popis);
    m_cbkategorie->setEnabled(true);
    m_cbkategorie->setCurrentIndex(0);
}
