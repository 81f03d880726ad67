#pragma once

#include <QDialog>

// The about box: the program's name and version and a link to the web service's home page.
class TFrmOProgramu : public QDialog
{
    Q_OBJECT

public:
    static const QString kVerze; // "0.5.0 beta 8 (13.2.2010)"

    explicit TFrmOProgramu(const QString& webovaSluzba, QWidget* rodic = nullptr);
};

// Shows the about box modally.
void OtevriOProgramu(QWidget* rodic, const QString& webovaSluzba);
