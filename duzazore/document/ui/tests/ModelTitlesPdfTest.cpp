// The column titles of the model's printed lists, read back from a PDF in
// French and German: a title breaks between its words or after a hyphen,
// and inside a word only where a long one would not fit its column in the
// smallest legible type.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/document/ui/tests/PdfPrint.h"
#include "platform/Cp1252.h"

namespace {

using ModelTitlesPdfTest = ModelSlipTest;

// Whether the word is printed whole, or cut only after a hyphen or slash
// that joins two letters ("AHV-" and "pflichtiger", "AVS/AI/" and "APG").
bool PrintedWhole(const QString& word, const QSet<QString>& printed)
{
    if (printed.contains(word))
        return true;
    const QStringList pieces = word.split(QRegularExpression("(?<=\\p{L}[-/])(?=\\p{L})"));
    return pieces.size() > 1 &&
           std::all_of(pieces.begin(), pieces.end(), [&](const QString& p) { return printed.contains(p); });
}

// Whether the word is printed over at most lines pieces, each but the last
// ending with the hyphen of the cut or its own hyphen or slash ("UVG-",
// "versicher-", "ter"): a word too wide for its column in the smallest
// legible type.
bool PrintedCut(const QString& word, const QSet<QString>& printed, int lines = 3)
{
    if (printed.contains(word))
        return true;
    for (qsizetype cut = 1; lines > 1 && cut < word.size(); ++cut) {
        // A piece ends with the cut's hyphen, or with the word's own.
        const QString left = word.left(cut);
        const QString piece = left.endsWith('-') || left.endsWith('/') ? left : left + "-";
        if (printed.contains(piece) && PrintedCut(word.mid(cut), printed, lines - 1))
            return true;
    }
    return false;
}

TEST_F(ModelTitlesPdfTest, ListTitlesBreakBetweenWordsAndCutOnlyLongOnes)
{
    QTemporaryDir folder;
    int lists = 0;
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
        const CGraList* list = doc->GetPresentation(slot);
        if (list == nullptr || list->GetKind() != CGraList::kEmployeeList || !list->IsForPrinter())
            continue;
        ++lists;
        for (const int language : {0, 1}) {
            SCOPED_TRACE(list->GetIdent() + " " + std::to_string(language));
            CPrintChoice choice;
            choice.slot = slot;
            choice.language = language;
            const QString pdf = folder.filePath(QString("%1-%2.pdf").arg(slot).arg(language));
            PrintToPdf(*doc, choice, pdf);
            if (const char* keep = std::getenv("NORVALE_SHOTS"))
                QFile::copy(pdf,
                            QString("%1/titles-%2-%3.pdf").arg(keep, list->GetIdent().c_str()).arg(language));
            const QString text = RunProgram("pdftotext", {"-layout", pdf, "-"});
            const QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
            const QSet<QString> printed(words.begin(), words.end());
            int titles = 0;
            for (const auto& object : list->GetObjectList()) {
                rub::FieldId id = 0;
                const CRubrique* item = doc->GetRubriqueTable()->FindByRef(object->GetReference(), id);
                if (item == nullptr || object->GetNumberFormat().showItemName == 0)
                    continue;
                ++titles;
                const QString title =
                    QString::fromStdString(platform::Cp1252ToUtf8(item->GetName(id, language)));
                for (const QString& word : title.split(' ', Qt::SkipEmptyParts))
                    EXPECT_TRUE(PrintedWhole(word, printed) || PrintedCut(word, printed))
                        << title.toStdString() << ": " << word.toStdString() << "\n"
                        << text.toStdString();
            }
            EXPECT_GE(titles, 10);
        }
    }
    EXPECT_EQ(lists, 2);
}

}  // namespace
