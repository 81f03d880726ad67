#pragma once

#include <QString>
#include <QStringList>

// The one stored form of every list and multi-line text: comma-separated items, quoted when
// they hold a space, a control character, a comma or a double quote.
QString SpojSeznam(const QStringList& polozky);
QStringList RozdelSeznam(const QString& text);

// Lines of a multi-line text (split at CR LF, CR or LF; a final break starts no line) and back
// (every line followed by CR LF).
QStringList RozdelNaRadky(const QString& text);
QString SpojRadky(const QStringList& radky);
