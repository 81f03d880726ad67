#pragma once

#include <QDialog>

// The history window: the program's change log (the NEWS file, UTF-8) as plain text.
class TFrmHistorie : public QDialog
{
    Q_OBJECT

public:
    // `cesta` empty or unreadable: the window says that the change log is missing.
    explicit TFrmHistorie(const QString& cesta, QWidget* rodic = nullptr);
};

// The change log of the program in `slozkaSpustitelneho`: beside it in a build tree, else in the
// documentation folder of the installation (<prefix>/share/doc/vesnor beside <prefix>/bin).
// Empty when neither exists.
QString CestaHistorie(const QString& slozkaSpustitelneho);

// Shows the history window of the running program modally.
void OtevriHistorii(QWidget* rodic);
