// In German, no French text left: the main window's menus and bars, the
// general table, the model's items and funds and the posting texts of a new
// file are collected in both languages, and a German text equal to its French
// one is French left behind, unless both languages share the word.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/SalaryPostingLines.h"
#include "duzazore/shell/CAppProfile.h"
#include "platform/SpecialFolders.h"
#include "platformui/QtText.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kGerman = 32974;
constexpr int kFrench = 32975;

using Texts = std::map<std::string, QString>;

// Words and names both languages write the same way.
const std::set<QString> kShared = {"Total", "TOTAL",   "IBAN",    "Clearing", "Bonus",   "Tobrin Rozizuze 7",
                                   "Mai",   "Adresse", "Deutsch", "Français", "Minimum", "Maximum"};

QString Plain(QString text)
{
    text = text.left(text.indexOf('\t'));
    return text.remove('&').trimmed();
}

void AddMenu(Texts& texts, const QString& path, const QList<QAction*>& actions)
{
    int position = 0;
    for (QAction* action : actions) {
        const QString key = path + "/" + QString::number(position++);
        if (action->isSeparator())
            continue;
        texts["menu" + key.toStdString()] = Plain(action->text());
        if (action->menu())
            AddMenu(texts, key, action->menu()->actions());
    }
}

void AddDocument(Texts& texts, const CDuzazoreDoc& doc)
{
    for (const CRubrique* item = doc.GetRubriqueTable()->GetFirst(); item; item = item->GetNext()) {
        const std::string number = std::to_string(item->GetNumero());
        for (int k = rub::kValeur; k <= rub::kEQuantite; ++k) {
            if (const CRubField* field = item->GetField(k); field && item->IsUsed(k))
                texts["item " + number + "." + std::to_string(k)] =
                    Plain(platformui::ToQt(field->noms.GetText(0, -1, true)));
        }
    }
    for (const PostedField& posted : PostedFields(*doc.GetRubriqueTable())) {
        const rub::FieldId id = rub::MakeFieldId(posted.item->GetNumero(), posted.subField);
        texts["posting " + std::to_string(id)] = platformui::ToQt(posted.item->GetLibelle(id, true));
    }
    for (const auto list : {CDuzazoreDoc::kFundsSickness, CDuzazoreDoc::kFundsLpp}) {
        const CAssuranceList& funds = doc.GetFunds(list);
        for (int i = 0; i < funds.GetCount(); ++i)
            texts["fund " + std::to_string(list) + "." + std::to_string(i)] =
                platformui::ToQt(funds.GetAt(i)->GetName());
    }
}

class GermanTextsTest : public ModelFileTest {
protected:
    static Texts Collect(CMainFrame& main)
    {
        Texts texts;
        AddMenu(texts, "", main.menuBar()->actions());
        QComboBox* combo = main.PresentationCombo();
        for (int i = 0; i < combo->count(); ++i)
            texts["combo " + std::to_string(combo->itemData(i).toInt())] = combo->itemText(i);
        CDuzazoreFrame* frame = main.ActiveFrame();
        const QString title = frame->windowTitle();
        texts["window"] = title.mid(title.indexOf(" - ") + 3);
        const QAbstractItemModel* table = frame->GetDuzazoreView()->model();
        for (int c = 0; c < table->columnCount(); ++c)
            texts["column " + std::to_string(c)] =
                table->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        AddDocument(texts, frame->GetDocument());
        return texts;
    }
};

TEST_F(GermanTextsTest, NoFrenchTextLeftInGerman)
{
    LangInitModules();
    Texts french;
    {
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({ModelFile("Salaires")}));
        app.MainFrame()->Execute(kFrench);
        french = Collect(*app.MainFrame());
        app.MainFrame()->Execute(kGerman);
        app.ExitInstance();
    }
    ASSERT_EQ(LangGetCurrent(), 1);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({ModelFile("Lohn")}));
    const Texts german = Collect(*app.MainFrame());
    app.MainFrame()->Execute(kFrench);
    app.ExitInstance();

    ASSERT_GT(french.size(), 200u);
    int compared = 0;
    for (const auto& [key, text] : german) {
        const auto same = french.find(key);
        if (same == french.end())
            continue;
        ++compared;
        // The recent files and open windows name files, in no language.
        if (text.contains(".sal6"))
            continue;
        const bool wordy = std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) > 1;
        EXPECT_FALSE(wordy && text == same->second && !kShared.contains(text))
            << key << ": \"" << text.toStdString() << "\" in both languages";
    }
    EXPECT_GT(compared, 200);
}

}  // namespace
