#include "ui/web/Cekani.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTextDocument>

namespace {

std::chrono::milliseconds& Limit()
{
    static std::chrono::milliseconds limit{20000};
    return limit;
}

} // namespace

std::chrono::milliseconds LimitWebu()
{
    return Limit();
}

void NastavLimitWebu(std::chrono::milliseconds limit)
{
    Limit() = limit;
}

TOdpovedHttp PozadavekSCekanim(QWidget* rodic, const TPozadavekHttp& pozadavek)
{
    // Created on first use and shared by later requests. The application object owns it, so it
    // must exist before the first call.
    static QNetworkAccessManager* sit = new QNetworkAccessManager(qApp);
    QProgressDialog cekani(QStringLiteral("Probíhá spojení se serverem..."), QStringLiteral("Zrušit"), 0, 0,
                           rodic);
    cekani.setObjectName(QStringLiteral("FrmCekani"));
    cekani.setWindowTitle(QStringLiteral("Vesnor"));
    cekani.setWindowModality(Qt::ApplicationModal);
    cekani.setMinimumDuration(0);
    cekani.setAutoClose(false);
    cekani.setAutoReset(false);
    cekani.show();
    // Cancelling is noticed by polling the dialog, not through a signal.
    return ProvedPozadavek(*sit, pozadavek, LimitWebu(), [&cekani] { return cekani.wasCanceled(); });
}

QString TextKOdeslani(const QPlainTextEdit* pole)
{
    // The plain-text view turns no-break spaces into spaces; the raw text keeps them.
    QString text = pole->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}
