#pragma once

// What a printed PDF says, read by pdftotext (poppler-utils), so print tests can check the text
// that reached the printer.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

// Nothing when pdftotext is not installed; an empty text when it fails or takes over 30 s.
inline std::optional<QString> TextPdf(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return std::nullopt;
    QProcess prevod;
    prevod.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!prevod.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(prevod.readAllStandardOutput());
}
