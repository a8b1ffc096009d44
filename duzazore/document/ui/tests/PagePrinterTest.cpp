#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/tests/NoValuesDocument.h"
#include "duzazore/layout/CPrintLayout.h"
#include "duzazore/document/ui/CPagePrinter.h"

namespace {

class PaperDocument : public NoValuesDocument {
public:
    CRubriqueTable* GetRubriqueTable() const override { return nullptr; }
    const CalcReasonList* GetReasonCodes() const override { return nullptr; }
};

TEST(PagePrinterTest, JobPrintsItsPagesToAPdf)
{
    PaperDocument document;
    CGraList list;
    list.SetDocument(&document);
    list.SetForPrinter(true);
    list.SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
    CGraObject* title = list.AddObject(std::make_unique<CGraObject>());
    title->SetKind(CGraObject::kText);
    title->SetPoints({80, 80}, {700, 160});
    title->SetText("Decompte de salaire");
    list.SetPrintMode(true);
    CPrintLayout layout({&list});
    for (int16_t e = 0; e < 2; ++e) {
        CPrintLayout::Line line;
        line.employee = e;
        line.height = 30;
        layout.AddLine(line);
    }
    ASSERT_EQ(layout.BuildPages(), CPrintLayout::kReady);
    ASSERT_EQ(layout.GetPages().size(), 2u);

    QTemporaryDir folder;
    const QString path = folder.filePath("slips.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(CPagePrinter::Print(layout, list, printer));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 2"));
    EXPECT_TRUE(bytes.contains("[0 0 595"));  // A4 width in points
    if (const char* keep = std::getenv("NORVALE_SHOTS"))
        QFile::copy(path, QString(keep) + "/slips.pdf");
}

}  // namespace
