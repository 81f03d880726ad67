#pragma once

#include "Dokument.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Writers of the document model beside the RTF writer, for the exports: one self-contained
// UTF-8 HTML file in the layout of the reading view (pictures embedded as data), and Markdown
// (a heading per day and experience, lists as lists, text as paragraphs, pictures as files
// beside it). Days are added one at a time, so an export of a whole diary holds one day.

class THtmlZapis
{
public:
    explicit THtmlZapis(const QString& titulek);
    void Pridej(const TDokument& dokument);
    QByteArray Dokonci(); // the whole file; the writer is empty again afterwards

private:
    QString m_titulek;
    QByteArray m_telo;
};

class TMarkdownZapis
{
public:
    // Pictures are named `slozkaObrazku` + "/" + a number + ".png", relative to the Markdown file.
    explicit TMarkdownZapis(const QString& slozkaObrazku);
    // `nadpisDne` heads the day (its date); `dokument` is the day as the reading view shows it.
    void Pridej(const QString& nadpisDne, const TDokument& dokument);
    QByteArray Dokonci();
    // The picture files the text refers to, relative path and PNG bytes; taken once.
    std::vector<std::pair<QString, QByteArray>> VezmiObrazky();

private:
    QString m_slozkaObrazku;
    QByteArray m_text;
    std::vector<std::pair<QString, QByteArray>> m_obrazky;
    int m_pocetObrazku = 0;
};

// The text with the characters that Markdown would read as markup escaped by a backslash.
QString TextMarkdown(const QString& text);
