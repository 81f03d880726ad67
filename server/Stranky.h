#pragma once

#include "Uloziste.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vesnorweb {

// The pages a visitor opens in a browser: plain HTML and CSS in UTF-8, no script. Every text that a
// user typed goes through Escapuj.

QString Escapuj(const QString& text);

QByteArray StrankaDomu(const QList<TZazitekWebu>& zazitky);
QByteArray StrankaZazitku(const TZazitekWebu& zazitek);
// The form is pre-filled from the program's link; zprava is shown above it (an error when chyba).
QByteArray StrankaRegistrace(const QString& login, const QString& heslo, const QString& zprava, bool chyba);
QByteArray StrankaZalozenehoUctu(const QString& login);
QByteArray StrankaChyby(const QString& nadpis, const QString& text);

} // namespace vesnorweb
