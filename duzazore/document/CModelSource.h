#pragma once
// The readable source of the model document: text files a payroll
// specialist can review, one block per salary item, insurance fund, data-form
// tab, presentation, payment definition or export model, turned into the
// content of an empty payroll document.
//
// A block starts with a line that names it ("item 100 SALMENSU",
// "fund lpp Caisse de pension", "tab employee TABIDENT Titre | Titel",
// "presentation each-employee Fiche de salaire | Lohnabrechnung",
// "payment Nom | Name", "export Nom | Name") and goes on with "key: value"
// lines; a line that starts with blanks continues the value above it (a
// calculation over several lines). '#' starts a comment line. Texts are
// UTF-8, with the French and the German text separated by " | ".
// Calculations are written in the calculation language in French and
// compiled once every item exists.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CCalcul;
class CDuzazoreDoc;
class CEmplTab;
class CRubrique;

class CModelSource {
public:
    // Reads one source text; origin names it in error messages. False when
    // a line could not be read (see GetErrors).
    bool ReadText(const std::string& text, const std::string& origin);
    // Reads a file; false when it cannot be opened or read.
    bool ReadFile(const std::string& path);
    // Reads every ".txt" file of the folder, in name order.
    bool ReadFolder(const std::string& folder);

    // Puts the content read into an empty document: items, company values,
    // funds, tabs, presentations, payment definitions and export models.
    // False, with the errors listed, when an entry is wrong or a calculation
    // does not compile.
    bool Build(CDuzazoreDoc& doc);

    const std::vector<std::string>& GetErrors() const { return m_errors; }

private:
    struct Block {
        std::vector<std::string> head;  // the words of the first line
        std::vector<std::pair<std::string, std::string>> fields;
        std::string where;  // origin and line, for messages
    };
    // A calculation waiting for every item to exist.
    struct PendingCalc {
        CCalcul* calcul;
        int32_t fieldId;  // the item's field under computation; 0 outside items
        std::string source;
        std::string where;
    };

    void Error(const std::string& where, const std::string& text);
    void BuildItem(CDuzazoreDoc& doc, const Block& block);
    bool ApplyItemField(CDuzazoreDoc& doc, CRubrique& item, const std::string& key, const std::string& value,
                        const std::string& where);
    void BuildFund(CDuzazoreDoc& doc, const Block& block);
    void BuildTab(CDuzazoreDoc& doc, const Block& block);
    // "column.<position>: <sub-field>": the value sub-field a form column shows.
    void SetTabColumn(CEmplTab& tab, const std::string& position, const std::string& subField,
                      const std::string& where);
    void BuildPresentation(CDuzazoreDoc& doc, const Block& block);
    void BuildPayment(CDuzazoreDoc& doc, const Block& block);
    void BuildExport(CDuzazoreDoc& doc, const Block& block);
    // The field references ("fields:") and the identifier ("identifier:") of
    // a presentation or export block.
    std::vector<std::string> FieldRefs(CDuzazoreDoc& doc, const Block& block, std::string& ident);
    // Every special field resolves to a sub-field its item uses.
    void CheckSpecialFields(CDuzazoreDoc& doc);
    // Compiles the calculations, then checks each as the calculation editor
    // does.
    void CompilePending(CDuzazoreDoc& doc);

    std::vector<Block> m_blocks;
    std::vector<PendingCalc> m_pending;
    std::vector<std::string> m_errors;
    // Identifiers of the presentations and export models built.
    std::set<std::string> m_listingIdents;
};
