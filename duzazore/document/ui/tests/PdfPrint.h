#pragma once
// Printing a job to a PDF file and reading it back with the poppler tools,
// for the tests of what a clerk gets on paper.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPagePrinter.h"

// Prints the job the choice names to the PDF file; its number of pages.
inline int PrintToPdf(CDuzazoreDoc& doc, CPrintChoice& choice, const QString& pdf)
{
    CPrintView view(doc);
    EXPECT_TRUE(view.PreparePrint(false, &choice));
    EXPECT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(CPagePrinter::Print(view, printer));
    const int pages = view.GetPageCount();
    view.EndPrinting();
    return pages;
}

// Prints January's slip, the presentation of the slot, of the first employee
// to slip.pdf in the folder; the file's path.
inline QString PrintFirstSlip(CDuzazoreDoc& doc, int slot, const QString& folder)
{
    CPrintChoice choice;
    choice.slot = slot;
    choice.forWhom = CPrintChoice::kOneEmployee;
    choice.employee = 0;
    const QString pdf = folder + "/slip.pdf";
    EXPECT_EQ(PrintToPdf(doc, choice, pdf), 1);
    return pdf;
}

// What a program writes on its standard output, once it has ended well.
inline QString RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(10000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The line of a printed text (pdftotext's) that begins with the name, its
// blanks made single; empty when none does.
inline QString PrintedLine(const QString& text, const char* name)
{
    for (const QString& line : text.split('\n'))
        if (line.simplified().startsWith(QString::fromUtf8(name)))
            return line.simplified();
    return {};
}
