// Every template the program can ask for has a window, installed by the one
// function the program calls, that opens offscreen on a state built here;
// nothing else is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "dalvo32/CDalvo32.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32ui/DalvoWindows.h"
#include "duzazore/app/ProgramTemplates.h"
#include "duzazore/app/ui/ProgramWindows.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CLangState.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/HelpDriver.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/document/CRemplacePresentationState.h"
#include "duzazore/layout/CAspectRectangleState.h"
#include "duzazore/layout/CCumulEmployesState.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/layout/CFiltreIndemnitesState.h"
#include "duzazore/layout/CFormatDateState.h"
#include "duzazore/layout/CFormatRubriqueState.h"
#include "duzazore/layout/CGrilleState.h"
#include "duzazore/layout/CPeriodeCumulState.h"
#include "duzazore/layout/CPresTypeState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/ui/CSalaryChangeDlg.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CPayerData.h"
#include "platform/DialogView.h"
#include "platform/SpecialFolders.h"
#include "platformui/QtUi.h"
#include "testsupport/HelpKeyTest.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

// With SALAIRES_GRAB naming a folder, each window is saved there.
void Grab(QWidget& window, int templateId)
{
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString("%1/template-%2.png").arg(folder).arg(templateId));
}

class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        InstallProgramWindows(m_ui);
        InstallDalvoWindows(m_ui);
        const std::string copy = norvale::testing::TestRoot() + "/MODELE6.SAL6";
        std::filesystem::copy_file(platform::ProgramFolder() + "/MODELE6.SAL6", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(m_doc.LoadFile(copy));
        m_employee = docbuild::AddEmployee(m_doc, 1, "Muller", "Anne");
        m_employee->MarkSalary(0);
    }
    void TearDown() override { CSalaryChangeReport::Instance().Reset(); }

    // Two personal deductions an older file brought, one with an employer part.
    static std::unique_ptr<CRubriquesPersonnellesState> PersonalItems()
    {
        CRubriqueTable table;
        for (const uint16_t n : {200, 201}) {
            auto* item = new CRubrique(&table, n);
            item->SetGenre(rub::kDeduction);
            item->SetModes(rub::kModeNumerique | rub::kModeValeurUsed |
                           (n == 201 ? rub::kModeEValeurUsed : 0));
            item->SetName(rub::MakeFieldId(n, rub::kValeur),
                          n == 200 ? "Cotisation syndicale" : "Caisse de pension", 0);
            item->SetGralmSource(rub::kValeur, 1, 250 + (n - 200));
            item->SetGralmSource(rub::kEValeur, 1, 251);
            item->SetFieldNum(rub::kValeur, std::to_string(n));
            item->SetFieldNum(rub::kEValeur, std::to_string(n) + ".1");
        }
        return std::make_unique<CRubriquesPersonnellesState>(table);
    }

    // A state of the template's kind with what its window shows.
    std::unique_ptr<platform::DialogState> StateFor(int id)
    {
        const std::string folder = norvale::testing::TestRoot() + "/";
        const std::map<int, std::function<std::unique_ptr<platform::DialogState>()>> make = {
            {dalvo::CComptaFileState::kTemplate, [] { return std::make_unique<dalvo::CComptaFileState>(); }},
            {dalvo::CPostingState::kTemplate,
             [this] { return std::make_unique<dalvo::CPostingState>(m_posting); }},
            {dalvo::CSortState::kTemplate, [] { return std::make_unique<dalvo::CSortState>(); }},
            {dalvo::CViewEntriesState::kTemplate,
             [this] { return std::make_unique<dalvo::CViewEntriesState>(m_posting); }},
            {dalvo::CGroupPeriodState::kTemplate,
             [] { return std::make_unique<dalvo::CGroupPeriodState>(); }},
            {dalvo::CPostingErrorsState::kTemplate,
             [this] { return std::make_unique<dalvo::CPostingErrorsState>(m_posting); }},
            {dalvo::CWarningState::kEarlierTemplate, [] { return std::make_unique<dalvo::CWarningState>(); }},
            {dalvo::CWarningState::kUndoneTemplate, [] { return std::make_unique<dalvo::CWarningState>(); }},
            {dalvo::CGroupingState::kTemplate,
             [this] { return std::make_unique<dalvo::CGroupingState>(m_posting); }},
            {dalvo::CUndoEntriesState::kTemplate,
             [this] { return std::make_unique<dalvo::CUndoEntriesState>(m_posting); }},
            {dalvo::CPostingInfoState::kTemplate,
             [] { return std::make_unique<dalvo::CPostingInfoState>(); }},
            {dalvo::CRemotePostingState::kTemplate,
             [] { return std::make_unique<dalvo::CRemotePostingState>(); }},
            {CAskIfSaveState::kTemplate,
             [] { return std::make_unique<CAskIfSaveState>("paie.sal6", "Salaires"); }},
            {CBackupDlgState::kTemplate,
             [folder] {
                 auto s = std::make_unique<CBackupDlgState>();
                 s->m_archivePath = folder + "paie.sk1";
                 s->m_extension = ".sk1";
                 s->m_list = "%1.sal6";
                 s->m_baseName = "paie";
                 s->m_sizes = {20480};
                 s->m_sourceFolder = folder;
                 return s;
             }},
            {CBackupDetailsState::kTemplate,
             [folder] {
                 auto s = std::make_unique<CBackupDetailsState>();
                 s->m_sourceFolder = folder;
                 s->m_list = "%1.sal6";
                 s->m_baseName = "paie";
                 s->m_sizes = {20480};
                 return s;
             }},
            {CRestoreSourceState::kTemplate,
             [folder] {
                 auto s = std::make_unique<CRestoreSourceState>();
                 s->m_archivePath = folder + "paie.sk1";
                 s->m_extension = ".sk1";
                 s->Init();
                 return s;
             }},
            {CArchiveChoiceState::kDiskTemplate, [] { return ArchiveChoice(); }},
            {CArchiveChoiceState::kFolderTemplate, [] { return ArchiveChoice(); }},
            {CRestoreTargetState::kInteractiveTemplate, [folder] { return RestoreTarget(folder); }},
            {CRestoreTargetState::kKnownArchiveTemplate, [folder] { return RestoreTarget(folder); }},
            {CSendMailState::kTemplate,
             [] {
                 auto s = std::make_unique<CSendMailState>();
                 s->m_company = "Dupont SA";
                 s->Init();
                 return s;
             }},
            {CProblemDescState::kTemplate, [] { return std::make_unique<CProblemDescState>(); }},
            {CSafeSlotState::kTemplate,
             [] {
                 auto s = std::make_unique<CSafeSlotState>();
                 s->m_slotCount = 2;
                 s->m_file = "/home/paie/paie.sal6";
                 s->m_lines = {" 1: < libre >", " 2: < libre >"};
                 return s;
             }},
            {CSosOpenState::kTemplate,
             [] {
                 auto s = std::make_unique<CSosOpenState>("", "paie.sal6", 0);
                 s->Initialise();
                 return s;
             }},
            {CSosInfoState::kTemplate,
             [] { return std::make_unique<CSosInfoState>("/home/paie/paie.sal6", "/srv/paie", "paie.DB0"); }},
            {CMotDePasseState::kTemplate, [] { return std::make_unique<CMotDePasseState>(); }},
            {CMotsDePasseState::kTemplate, [] { return std::make_unique<CMotsDePasseState>(); }},
            {CNouveauNomState::kTemplate,
             [] {
                 return std::make_unique<CNouveauNomState>(CNouveauNomState::kSicknessFund,
                                                           std::vector<std::string>{"CAISSE X"});
             }},
            {CRenommerState::kTemplate,
             [] {
                 return std::make_unique<CRenommerState>("Caisse X", std::vector<std::string>{"Caisse X"},
                                                         CNouveauNomState::kSicknessFundExists);
             }},
            {CDivisionPeriodesState::kTemplate,
             [this] { return std::make_unique<CDivisionPeriodesState>(m_doc); }},
            {CJoursFeriesState::kTemplate, [this] { return std::make_unique<CJoursFeriesState>(m_doc); }},
            {CAssuranceSheetState::kTemplate,
             [this] {
                 return std::make_unique<CAssuranceSheetState>(m_doc.GetFunds(CDuzazoreDoc::kFundsSickness),
                                                               false, m_doc.GetFunds(CDuzazoreDoc::kFundsLpp),
                                                               true, true);
             }},
            {CDefinitionsGeneralesState::kTemplate,
             [] { return std::make_unique<CDefinitionsGeneralesState>(); }},
            {CDonneesEntrepriseState::kTemplate,
             [] { return std::make_unique<CDonneesEntrepriseState>("Fiduciaire Favre\r\nCase postale 12"); }},
            {CImpotSourceState::kTemplate,
             [this] { return std::make_unique<CImpotSourceState>(m_doc.GetTaxTables()); }},
            {CVideLangueState::kTemplate, [] { return std::make_unique<CVideLangueState>(); }},
            {CSuppressionEmployeState::kTemplate,
             [] { return std::make_unique<CSuppressionEmployeState>("MULLER Anne"); }},
            {COldFileDlgState::kTemplate,
             [] {
                 auto s = std::make_unique<COldFileDlgState>();
                 s->m_texts = {"Paie 2019.sal6", "7.0", "7.1.041"};
                 return s;
             }},
            {CRecalcDlgState::kTemplate, [] { return std::make_unique<CRecalcDlgState>(); }},
            {CRepriseDlgState::kTemplate,
             [] {
                 auto s = std::make_unique<CRepriseDlgState>();
                 s->m_status = LangString(CRepriseDlgState::kStrPatch);
                 return s;
             }},
            {CRubriquesPersonnellesState::kTemplate, [] { return PersonalItems(); }},
            {CDataSheet::kTemplate, [this] { return DataSheet(); }},
            {CPostalChoiceState::kTemplate,
             [] { return std::make_unique<CPostalChoiceState>("1200 Gen\xE8ve\n1201 Gen\xE8ve\n"); }},
            {CEmplDataChoiceState::kTemplate,
             [] { return std::make_unique<CEmplDataChoiceState>("Muller Anne", "janvier"); }},
            {CFaireTousState::kTemplate, [this] { return std::make_unique<CFaireTousState>(m_doc, 45300); }},
            {CCalculState::kTemplate, [this] { return Calcul(); }},
            {CDefinitionsRubriquesState::kTemplate,
             [this] {
                 auto s = std::make_unique<CDefinitionsRubriquesState>(&m_doc, false);
                 s->LoadRubriques(m_doc.GetTable());
                 return s;
             }},
            {CRaisonSalaireState::kTemplate,
             [] {
                 std::vector<std::string> reasons;
                 for (const char* text :
                      {"Salaire", "Heures suppl\xE9mentaires", "Vacances", "Jours f\xE9ri\xE9s", "Maladie",
                       "Accident", "Service militaire", "Prime"})
                     reasons.push_back(std::string("ABCDEFGH:") + text);
                 return std::make_unique<CRaisonSalaireState>(reasons);
             }},
            {CRemettreNomsState::kTemplate,
             [this] {
                 CRubriqueTable& table = m_doc.GetTable();
                 for (CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext()) {
                     if (item->GetGenre() == rub::kIndemnite && item->IsFromModel())
                         item->SetName(rub::MakeFieldId(item->GetNumero(), rub::kValeur), "Salaire de base",
                                       0);
                 }
                 return std::make_unique<CRemettreNomsState>(nullptr, &table);
             }},
            {CFiltreRubriquesState::kTemplate,
             [] { return std::make_unique<CFiltreRubriquesState>(0x10000501, "*Salaire*", ""); }},
            {CNouvelleRubriqueState::kTemplate,
             [this] {
                 auto s = std::make_unique<CNouvelleRubriqueState>("@Ind:", 2, m_doc.GetTable());
                 s->m_name = "Prime de fid\xE9lit\xE9";
                 return s;
             }},
            {CCalcDebugState::kTemplate,
             [] {
                 auto s = std::make_unique<CCalcDebugState>();
                 s->m_title = "5010 @Ind:Salaire double";
                 s->m_heading = "MULLER Anne, Mars";
                 s->m_text = "@Donn\xE9"
                             "e:Salaire mensuel[Mars] ==> 5'200.00\r\n"
                             "@Donn\xE9"
                             "e:Salaire mensuel ==> 5'200.00 * 2 ==> 10'400.00\r\n";
                 s->m_formula = "@Donn\xE9"
                                "e:Salaire mensuel * 2";
                 return s;
             }},
            {CEspionState::kTemplate,
             [this] {
                 // The agreed monthly salary, which the salary items read.
                 rub::FieldId salary = 0;
                 for (CRubrique* item = m_doc.GetTable().GetFirst(); item && !salary; item = item->GetNext())
                     if (item->GetName(rub::MakeFieldId(item->GetNumero(), rub::kValeur)) ==
                         "Salaire mensuel convenu")
                         salary = rub::MakeFieldId(item->GetNumero(), rub::kValeur);
                 return std::make_unique<CEspionState>(&m_doc, &m_doc.GetTable(),
                                                       CEspionState::kModeDefinitions,
                                                       &m_doc.GetExplorerHistory(), salary);
             }},
            {CChoixRubriqueState::kTemplate,
             [this] {
                 auto s = std::make_unique<CChoixRubriqueState>(&m_doc.GetTable());
                 s->m_objectKind = 514;
                 return s;
             }},
            {CImportRubriquesState::kTemplate,
             [this] {
                 m_itemFile.CopyFrom(m_doc.GetTable());
                 return std::make_unique<CImportRubriquesState>(m_itemFile, m_doc.GetTable());
             }},
            {CDossierTravailState::kTemplate,
             [folder] { return std::make_unique<CDossierTravailState>(folder, folder); }},
            {CNewDuzazoreState::kTemplate,
             [folder] { return std::make_unique<CNewDuzazoreState>(2027, folder); }},
            {CNewDuzazoreState::kSuiteTemplate,
             [folder] { return std::make_unique<CNewDuzazoreState>(2027, folder, true, ".sal6-vk"); }},
            {CNewYearState::kTemplate,
             [folder] { return std::make_unique<CNewYearState>(folder + "paie 2027.sal6", 2027, true); }},
            {CFilePropState::kTemplate,
             [folder] {
                 return std::make_unique<CFilePropState>(folder + "paie 2027.sal6",
                                                         CFilePropState::GeneratedWith(7, 1, 69), 3, 14);
             }},
            {CSupportMsgState::kTemplate,
             [] {
                 return std::make_unique<CSupportMsgState>("<AB 2026/03/05 14:07:09>\r\nContr\xF4le des "
                                                           "taux\r\n\r\n");
             }},
            {CAboutState::kTemplate, [] { return std::make_unique<CAboutState>(); }},
            {CNotesState::kTemplate,
             [] {
                 auto s = std::make_unique<CNotesState>();
                 s->m_text = "Employ\xE9 1 :\n  Salaire mensuel manque\n\nEmploy\xE9 2 :\n  Date d'entr\xE9"
                             "e manque\n";
                 s->m_readMark = 1;
                 s->SetCompare("/usr/bin/diff", "Avant\n", "Apr\xE8s\n");
                 return s;
             }},
            {CModelChoiceState::kTemplate,
             [folder] {
                 return std::make_unique<CModelChoiceState>(folder + "MODELE6.SAL6",
                                                            folder + "modele7-ge.sal6");
             }},
            {CSosOpenMruState::kTemplate,
             [folder] {
                 return std::make_unique<CSosOpenMruState>(std::vector<std::string>{folder + "paie.sal6"},
                                                           folder);
             }},
            {CScreenFontState::kTemplate, [] { return std::make_unique<CScreenFontState>(LogFont()); }},
            {CPaiementState::kTemplate,
             [this] {
                 auto s = std::make_unique<CPaiementState>(m_doc, 45300);
                 s->Init();
                 return s;
             }},
            {CDTAListState::kTemplate,
             [this] {
                 CDTAObject order;
                 order.name = "Muller Anne";
                 order.account = "80-2-2";
                 order.postalCode = "2000";
                 order.town = "Neuch\xE2tel";
                 order.amount = Fract64(500000, 2);
                 order.opae = 1;
                 m_orders.Add(order);
                 auto s = std::make_unique<CDTAListState>(m_doc, m_orders, m_payer, 0);
                 s->Init();
                 return s;
             }},
            {CDTADefState::kTemplate,
             [this] { return std::make_unique<CDTADefState>(m_definition, "Virement des salaires"); }},
            {CAvsExportState::kTemplate, [this] { return std::make_unique<CAvsExportState>(m_doc); }},
            {CChoixImpressionState::kTemplate,
             [this] { return std::make_unique<CChoixImpressionState>(m_doc); }},
            {CChoixPresentationState::kTemplate,
             [this] { return std::make_unique<CChoixPresentationState>(m_doc); }},
            {CRemplacePresentationState::kTemplate,
             [this] {
                 m_imported.SetNameText("Fiche", 0);
                 return std::make_unique<CRemplacePresentationState>("Fiche", m_imported, m_imported);
             }},
            {CImpressionPresentationState::kTemplate,
             [this] {
                 return std::make_unique<CImpressionPresentationState>(
                     m_imported, std::vector<const CGraList*>(CDuzazoreDoc::kPresentationSlots, nullptr), 0);
             }},
            {CPresTypeState::kTemplate,
             [] { return std::make_unique<CPresTypeState>(CGraList::kUndefined, CGraList::kMonth); }},
            {CPeriodeCumulState::kTemplate, [] { return std::make_unique<CPeriodeCumulState>(0x1003); }},
            {CCumulEmployesState::kTemplate, [] { return std::make_unique<CCumulEmployesState>(2); }},
            {CGrilleState::kTemplate, [] { return std::make_unique<CGrilleState>(11, 8, true, false); }},
            {CFormatDateState::kTemplate, [] { return std::make_unique<CFormatDateState>(CDateAspect()); }},
            {CAspectRectangleState::kTemplate,
             [] { return std::make_unique<CAspectRectangleState>(CRectAspect()); }},
            {CFormatRubriqueState::kTemplate,
             [] {
                 CValueFormat format;
                 InitValueFormat(format);
                 return std::make_unique<CFormatRubriqueState>(format);
             }},
            {CFiltreIndemnitesState::kTemplate,
             [this] {
                 return std::make_unique<CFiltreIndemnitesState>(nullptr, m_doc.GetRubriqueTable(),
                                                                 std::string());
             }},
            {CComptaRubriquesState::kTemplate,
             [this] {
                 auto s = std::make_unique<CComptaRubriquesState>(m_doc);
                 s->Init();
                 return s;
             }},
            {CComptaDuzazoreState::kTemplate,
             [this] {
                 auto s = std::make_unique<CComptaDuzazoreState>(m_doc);
                 s->Init();
                 return s;
             }},
            {CExportChoiceState::kTemplate,
             [this] {
                 auto s = std::make_unique<CExportChoiceState>(m_doc);
                 s->Init();
                 s->Select(0);
                 return s;
             }},
            {CExportModeState::kTemplate, [] { return std::make_unique<CExportModeState>(1, true, 1); }},
            {CExportModelState::kTemplate,
             [this] {
                 auto s = std::make_unique<CExportModelState>(m_doc, m_exportModel);
                 s->Open();
                 return s;
             }},
            {CExportModelChoiceState::kTemplate,
             [] {
                 return std::make_unique<CExportModelChoiceState>(
                     std::vector<std::string>{"Salaires AVS", "Banque", "Salaires mensuels"});
             }},
            {CImportDefinitionState::kTemplate,
             [this] { return std::make_unique<CImportDefinitionState>(m_doc); }},
            {CImportDuzazoreState::kTemplate,
             [this] { return std::make_unique<CImportDuzazoreState>(m_doc); }},
            {CImportEmployesState::kTemplate,
             [this] { return std::make_unique<CImportEmployesState>(m_doc, std::vector<int32_t>{1}, 0); }},
            {CImportQuestionState::kTemplate,
             [] {
                 auto s = std::make_unique<CImportQuestionState>();
                 s->m_question = "Il n'existe pas d'employ\xE9 avec le num\xE9ro 77.";
                 return s;
             }},
        };
        const auto found = make.find(id);
        if (found != make.end())
            return found->second();
        if (id >= CWaitState::kOperationTemplate && id <= CWaitState::kProgressTemplate)
            return std::make_unique<CWaitState>(id);
        return nullptr;
    }
    static std::unique_ptr<platform::DialogState> ArchiveChoice()
    {
        auto s = std::make_unique<CArchiveChoiceState>();
        s->m_entries = {"paie.sk1 02/12/2026 17:04:11"};
        s->Init();
        return s;
    }
    static std::unique_ptr<platform::DialogState> RestoreTarget(const std::string& folder)
    {
        auto s = std::make_unique<CRestoreTargetState>();
        s->m_archivePath = folder + "paie.sk1";
        s->m_target = folder + "paie.sal6";
        s->m_backupFrom = folder + "paie.sal6";
        s->m_namesList = "%1.sal6";
        s->m_sourceFolder = folder;
        s->Init();
        return s;
    }
    std::unique_ptr<platform::DialogState> Calcul()
    {
        auto s = std::make_unique<CCalculState>(&m_doc, &m_doc.GetTable());
        s->m_title = "Salaire";
        int error = 0;
        CompileCalc(&m_doc.GetReasons(), &m_doc.GetTable(),
                    "SI( 2 > 1 ;\r\n    ARRONDI( 1234.56 ; 0.05 ) ;\r\n    0 )", s->m_tokens, error);
        return s;
    }
    std::unique_ptr<platform::DialogState> DataSheet()
    {
        auto sheet = std::make_unique<CDataSheet>(&m_doc);
        sheet->m_table = &m_doc.GetTable();
        sheet->m_valueSets = m_employee;
        sheet->m_period = 0;
        sheet->m_kindMask = 15;
        sheet->m_tabList = &m_doc.TabListHead(CDuzazoreDoc::kTabsMonthSalary);
        sheet->Init();
        return sheet;
    }

    platformui::QtUi m_ui;
    dalvo::CPostingEngine m_posting;
    CDuzazoreDoc m_doc;
    CDTAList m_orders;
    CPayerData m_payer;
    CDTADef m_definition;
    CExportModel m_exportModel{"Salaires mensuels"};
    CGraList m_imported;
    CRubriqueTable m_itemFile;
    CValueSet* m_employee = nullptr;
};

TEST_F(ProgramWindowsTest, EveryTemplateOpensItsWindowOffscreen)
{
    std::set<int> listed;
    for (const ProgramTemplate& t : kProgramTemplates) {
        SCOPED_TRACE(t.id);
        listed.insert(t.id);
        if (t.kind == ProgramTemplate::kViewer) {
            // The change report shows its window through the viewer installed.
            EXPECT_TRUE(CSalaryChangeReport::Instance().HasViewer());
            CSalaryChangeDlg window({"Muller Anne", "janvier",
                                     "Salaire\xA6"
                                     "1'000.00\xA6"
                                     "1'100.00\xA6"
                                     "100.00\n"});
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            Grab(window, t.id);
            continue;
        }
        const std::unique_ptr<platform::DialogState> state = StateFor(t.id);
        ASSERT_NE(state, nullptr) << "no state built for template " << t.id;
        if (t.kind == ProgramTemplate::kView) {
            EXPECT_TRUE(m_ui.HasView(t.id));
            const std::unique_ptr<platform::DialogView> view = m_ui.OpenView(t.id, *state);
            ASSERT_NE(view, nullptr);
            QWidget* window = dynamic_cast<QWidget*>(view.get());
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isVisible());
            Grab(*window, t.id);
            continue;
        }
        const std::unique_ptr<QDialog> dialog = m_ui.MakeDialog(t.id, *state, nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        Grab(*dialog, t.id);
        dialog->reject();
    }
    // What is installed is listed, and a template outside the list has no window.
    for (int id = 1; id < 70000; ++id) {
        if (m_ui.HasDialog(id) || m_ui.HasView(id)) {
            EXPECT_TRUE(listed.count(id)) << "template " << id << " is installed but not listed";
        }
    }
}

// The notes window offers "Compare" only with two versions to show; it
// starts the compare program on them.
TEST_F(ProgramWindowsTest, NotesCompareStartsTheCompareProgramOnBothVersions)
{
    for (const bool versions : {false, true}) {
        SCOPED_TRACE(versions);
        CNotesState state;
        state.m_text = "Rubriques remplac\xE9"
                       "es depuis le mod\xE8le :\r\nPrime\r\n";
        state.m_readMark = -1;
        if (versions)
            state.SetCompare("/usr/bin/diff", "Avant\n", "Apr\xE8s\n");
        const std::unique_ptr<QDialog> dialog = m_ui.MakeDialog(CNotesState::kTemplate, state, nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        auto* compare = dialog->findChild<QPushButton*>(QString::number(CNotesState::kCompare));
        ASSERT_NE(compare, nullptr);
        EXPECT_EQ(compare->isVisible(), versions);
        if (!versions)
            continue;
        EXPECT_EQ(compare->text(), "Compare");
        Grab(*dialog, 25401025);
        norvale::testing::TestUi().ExpectStart("/usr/bin/diff", false);
        compare->click();
        EXPECT_TRUE(norvale::testing::TestUi().Verify());
        const auto starts = norvale::testing::TestUi().Starts();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].request.argv,
                  (std::vector<std::string>{"/usr/bin/diff", state.Versions()->OldPath(),
                                            state.Versions()->NewPath()}));
        dialog->reject();
    }
}

}  // namespace

// F1 in every window of the program and of the libraries it shows, and on
// every tab of a tabbed one, opens that window's own page of the book in the
// language in use: each tab of a property sheet its own, each data form (the
// employee's data, the month's salary, the company, its rates) the form's.
TEST_F(ProgramWindowsTest, F1OpensEachWindowsOwnPageInTheProgramsLanguage)
{
    const auto walk = [](QWidget& window, const std::string& language) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* sheet = window.findChild<QTabWidget*>();
        auto* tabs = sheet ? sheet->tabBar() : window.findChild<QTabBar*>();
        const int count = tabs ? tabs->count() : 1;
        std::set<std::string> pages;
        for (int tab = 0; tab < count; ++tab) {
            SCOPED_TRACE(tab);
            if (tabs)
                tabs->setCurrentIndex(tab);
            pages.insert(norvale::testing::ExpectOwnPage(window, language));
        }
        EXPECT_EQ(pages.size(), sheet ? size_t(count) : 1u);
    };
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    // The backup library's windows read the book of its language until a
    // backup names the program's help file.
    SetHelpPath("");
    for (const auto& [index, language] : {std::pair{0, "fr"}, std::pair{1, "de"}}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(LangPush(index, true));
        KestromSetLang(char(index));
        CDalvo32::SetLang(char(index));
        SetProgramHelpFile(HelpBookFolder(platform::ProgramFolder(), index) + "/ziziduza6.hlp");
        for (const ProgramTemplate& t : kProgramTemplates) {
            SCOPED_TRACE(t.id);
            if (t.kind == ProgramTemplate::kViewer)
                continue;
            const std::unique_ptr<platform::DialogState> state = StateFor(t.id);
            ASSERT_NE(state, nullptr);
            if (t.kind == ProgramTemplate::kView) {
                const std::unique_ptr<platform::DialogView> view = m_ui.OpenView(t.id, *state);
                ASSERT_NE(dynamic_cast<QWidget*>(view.get()), nullptr);
                walk(*dynamic_cast<QWidget*>(view.get()), language);
                continue;
            }
            const std::unique_ptr<QDialog> dialog = m_ui.MakeDialog(t.id, *state, nullptr);
            ASSERT_NE(dialog, nullptr);
            walk(*dialog, language);
            dialog->reject();
        }
        // Each form as its command opens it, with the command's help.
        for (const auto& [list, command] :
             {std::pair{CDuzazoreDoc::kTabsEmployee, 111}, std::pair{CDuzazoreDoc::kTabsMonthSalary, 32779},
              std::pair{CDuzazoreDoc::kTabsIdentity, 32793},
              std::pair{CDuzazoreDoc::kTabsCoefficients, 32792}}) {
            SCOPED_TRACE(command);
            const bool company = command == 32793 || command == 32792;
            CDataSheet sheet(&m_doc);
            sheet.m_helpContext = 0x10000 + command;
            sheet.m_table = &m_doc.GetTable();
            sheet.m_valueSets = company ? m_doc.GetCompany() : m_employee;
            sheet.m_scope = company ? CValueSet::kScopeCompany : sheet.m_scope;
            sheet.m_period = command == 32779 ? 0 : -1;
            sheet.m_kindMask = 15;
            sheet.m_tabList = &m_doc.TabListHead(list);
            sheet.Init();
            const std::unique_ptr<QDialog> dialog = m_ui.MakeDialog(CDataSheet::kTemplate, sheet, nullptr);
            ASSERT_NE(dialog, nullptr);
            walk(*dialog, language);
            dialog->reject();
        }
    }
    LangPush(0, true);
    KestromSetLang('F');
    CDalvo32::SetLang('F');
    SetProgramHelpFile("");
}
