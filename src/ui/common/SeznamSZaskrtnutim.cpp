#include "ui/common/SeznamSZaskrtnutim.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>

TSeznamSZaskrtnutim::TSeznamSZaskrtnutim(QWidget* rodic)
    : QComboBox(rodic), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // A read-only text instead of the current item: it shows, and tells screen readers, what is
    // ticked; the current item of the list means nothing here.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The line edit exists only once setEditable(true) has run, so these calls must stay after it.
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    // QComboBox puts the text of a newly current item into the field; this writes the summary back
    // over it.
    connect(this, &QComboBox::currentIndexChanged, this, &TSeznamSZaskrtnutim::Aktualizuj);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    // The list's own handling closes it on a click or Enter; ticking must come first.
    view()->installEventFilter(this);
    // Mouse events arrive at the viewport and key presses at the view itself, so both need the
    // filter.
    view()->viewport()->installEventFilter(this);
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] {
        Aktualizuj();
        if (!m_hromadne)
            Q_EMIT ZaskrtnutiZmeneno();
    });
}

void TSeznamSZaskrtnutim::NastavPolozky(const QStringList& polozky)
{
    // Replacing the items drops all ticks but emits no ZaskrtnutiZmeneno; a caller that depends on
    // the ticks must react by itself.
    m_hromadne = true;
    m_model->clear();
    for (const QString& text : polozky) {
        auto* polozka = new QStandardItem(text);
        polozka->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An item shows a check box only when this role holds a value, so being checkable is not
        // enough.
        polozka->setData(Qt::Unchecked, Qt::CheckStateRole);
        m_model->appendRow(polozka);
    }
    m_hromadne = false;
    setCurrentIndex(polozky.isEmpty() ? -1 : 0);
    // setCurrentIndex emits nothing when the index stays the same, so the field is refreshed here
    // in any case.
    Aktualizuj();
}

QStringList TSeznamSZaskrtnutim::Polozky() const
{
    QStringList polozky;
    for (int i = 0; i < m_model->rowCount(); ++i)
        polozky.append(m_model->item(i)->text());
    return polozky;
}

bool TSeznamSZaskrtnutim::JeZaskrtnuta(int index) const
{
    // The model returns null for a row it does not have, so an index out of range counts as not
    // ticked.
    const QStandardItem* polozka = m_model->item(index);
    return polozka && polozka->checkState() == Qt::Checked;
}

QList<bool> TSeznamSZaskrtnutim::Zaskrtnuti() const
{
    QList<bool> zaskrtnuti;
    for (int i = 0; i < m_model->rowCount(); ++i)
        zaskrtnuti.append(JeZaskrtnuta(i));
    return zaskrtnuti;
}

QStringList TSeznamSZaskrtnutim::ZaskrtnutePolozky() const
{
    QStringList polozky;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (JeZaskrtnuta(i))
            polozky.append(m_model->item(i)->text());
    return polozky;
}

void TSeznamSZaskrtnutim::Zaskrtni(int index, bool zaskrtnout)
{
    // A missing row or an unchanged state does nothing. Otherwise setCheckState raises
    // itemChanged, and the handler from the constructor does the rest.
    if (QStandardItem* polozka = m_model->item(index); polozka && JeZaskrtnuta(index) != zaskrtnout)
        polozka->setCheckState(zaskrtnout ? Qt::Checked : Qt::Unchecked);
}

void TSeznamSZaskrtnutim::NastavZaskrtnuti(const QList<bool>& zaskrtnuti)
{
    // The states before and after are compared, so any number of changes gives one signal and no
    // change gives none. With three items ticked as yes, no, no, the list {no, yes} changes two of
    // them, leaves the third unticked as its value is missing, and emits once. Surplus values are
    // ignored.
    const QList<bool> pred = Zaskrtnuti();
    m_hromadne = true;
    for (int i = 0; i < m_model->rowCount(); ++i)
        Zaskrtni(i, zaskrtnuti.value(i, false));
    m_hromadne = false;
    if (Zaskrtnuti() != pred)
        Q_EMIT ZaskrtnutiZmeneno();
}

void TSeznamSZaskrtnutim::ZaskrtniVse(bool zaskrtnout)
{
    NastavZaskrtnuti(QList<bool>(m_model->rowCount(), zaskrtnout));
}

QString TSeznamSZaskrtnutim::Souhrn() const
{
    return ZaskrtnutePolozky().join(QStringLiteral(", "));
}

void TSeznamSZaskrtnutim::Prepni(int index)
{
    // The row is -1 when the list has no current item, so the range is checked before toggling.
    if (index >= 0 && index < m_model->rowCount())
        Zaskrtni(index, !JeZaskrtnuta(index));
}

void TSeznamSZaskrtnutim::Aktualizuj()
{
    const QString souhrn = Souhrn();
    if (lineEdit()->text() != souhrn)
        lineEdit()->setText(souhrn);
    // Shows the start of a summary too long for the field; the tooltip holds all of it.
    lineEdit()->setCursorPosition(0);
    setToolTip(souhrn);
}

void TSeznamSZaskrtnutim::hidePopup()
{
    QComboBox::hidePopup();
    Aktualizuj(); // choosing an item with Enter would show its text
}

bool TSeznamSZaskrtnutim::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == lineEdit()) {
        // The text is no field to type into: a click or the space bar opens the list. It opens
        // on the release: opened on the press, the list would get the release and close again.
        if (udalost->type() == QEvent::MouseButtonPress || udalost->type() == QEvent::MouseButtonDblClick) {
            setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (udalost->type() == QEvent::MouseButtonRelease) {
            const auto* mys = static_cast<QMouseEvent*>(udalost);
            if (mys->button() == Qt::LeftButton && lineEdit()->rect().contains(mys->position().toPoint()) &&
                !view()->isVisible())
                showPopup();
            return true;
        }
        if (udalost->type() == QEvent::KeyPress) {
            const auto* klavesa = static_cast<QKeyEvent*>(udalost);
            if (klavesa->key() == Qt::Key_Space && klavesa->modifiers() == Qt::NoModifier) {
                showPopup();
                return true;
            }
        }
    } else if (objekt == view()->viewport()) {
        if (udalost->type() == QEvent::MouseButtonRelease || udalost->type() == QEvent::MouseButtonDblClick) {
            const auto* mys = static_cast<QMouseEvent*>(udalost);
            const QModelIndex index = view()->indexAt(mys->position().toPoint());
            if (index.isValid() && mys->button() == Qt::LeftButton) {
                if (udalost->type() == QEvent::MouseButtonRelease)
                    Prepni(index.row());
                return true; // the list stays open
            }
        }
    } else if (objekt == view() && udalost->type() == QEvent::KeyPress) {
        const auto* klavesa = static_cast<QKeyEvent*>(udalost);
        if (klavesa->key() == Qt::Key_Space && klavesa->modifiers() == Qt::NoModifier) {
            Prepni(view()->currentIndex().row());
            return true;
        }
    }
    return QComboBox::eventFilter(objekt, udalost);
}
