#pragma once
// The export model editor (1617): the document's item fields on the left,
// filtered by category and search text; the model's elements on the right
// with the buttons that take fields over, add calculations and blocks,
// remove and move elements; the model's name, format, heading and
// separator; the properties of the selected element. It edits a copy that
// replaces the model's content on OK.
#include <memory>
#include <string>
#include <vector>

#include "duzazore/entry/CRubriqueCategories.h"
#include "kestrom/CMyListState.h"
#include "platform/DialogState.h"

class CDuzazoreDoc;
class CExportElement;
class CExportModel;

class CExportModelState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1617;
    static constexpr int kFields = 1003;
    static constexpr int kElements = 1004;
    static constexpr int kSearch = 261;
    static constexpr int kPut = 1027;
    static constexpr int kRemove = 1028;
    static constexpr int kAddBlock = 1029;
    static constexpr int kAddCalculation = 1030;
    static constexpr int kUp = 1025;
    static constexpr int kDown = 1026;
    static constexpr int kName = 260;
    static constexpr int kFormatLines = 400;
    static constexpr int kFormatColumns = 401;
    static constexpr int kFormatFixed = 402;
    static constexpr int kNamesAtStart = 920;
    static constexpr int kQuotes = 921;
    static constexpr int kNamesWithPrefix = 922;
    static constexpr int kSeparator = 351;
    static constexpr int kFileNameCalc = 1032;
    static constexpr int kProperties = 1217;
    static constexpr int kElementName = 262;
    static constexpr int kBlockNameLabel = 1222;
    static constexpr int kCalcNameLabel = 1223;
    static constexpr int kBlockKind = 350;
    static constexpr int kCalculation = 1031;
    static constexpr int kLength = 264;
    static constexpr int kAlignment = 352;
    static constexpr int kEndSeparator = 263;
    static constexpr int kExportModel = 1012;
    static constexpr int kImportModel = 1011;
    // Texts.
    static constexpr int kStrBlockTitle = 74;       // "BLOC %1"
    static constexpr int kStrPropertiesFirst = 75;  // " ", "Rubrique ", "Bloc ", "Calcul "
    static constexpr int kStrCalculationRow = 79;   // "calcul >"
    static constexpr int kStrBlockStartRow = 80;    // "début >"
    static constexpr int kStrBlockEndRow = 81;      // "fin >"
    static constexpr int kStrUnknownItem = 40907;   // "<< rubrique inconnue >>"
    static constexpr int kStrCalculationTitle = 40477;
    static constexpr int kStrModelFilter = 42140;   // the model file, written
    static constexpr int kStrModelFilters = 42141;  // model or payroll file, read
    static constexpr int kStrImportTitle = 42142;
    static constexpr int kStrExportTitle = 42143;
    static constexpr int kStrFirstBlockKind = 161791001;  // the block kinds' texts (own numbers)
    static constexpr int kStrFirstAlignment = 161792001;  // the alignments' texts (own numbers)
    static constexpr int kBlockKinds = 7;
    static constexpr int kAlignments = 4;

    // What the properties show.
    enum class Selection { kNone, kField, kBlock, kCalculation };

    CExportModelState(CDuzazoreDoc& doc, CExportModel& model);
    ~CExportModelState() override;

    // The copy, the settings, the filter and both lists; a model without
    // elements outside the fixed format starts with a block per employee.
    void Open();
    // "Modèle d'exportation: " and the name.
    std::string Caption() const;

    // ---- fields (left)
    CRubriqueCategories& Categories() { return m_categories; }
    CMyListState& Fields() { return m_fields; }
    void ApplyPreset(int radio);
    void OnBoxClicked(int boxId, bool checked);
    void SetSearchText(const std::string& text);
    const std::string& SearchText() const { return m_search; }
    // Up and Down in the search text: the last or the first field.
    void SelectEndField(bool last);

    // ---- elements (right)
    CMyListState& Elements() { return m_elements; }
    const CExportModel& Copy() const { return *m_copy; }
    int Selected() const { return m_selected; }
    void Select(int index);
    // Open blocks after the element (before the first one for -1).
    int DepthAt(int index) const;
    bool PutEnabled() const { return m_fields.GetCurrentItem() >= 0; }
    bool RemoveEnabled() const { return m_selected >= 0; }
    bool AddBlockEnabled() const { return DepthAt(m_selected) < 2; }
    bool UpEnabled() const { return m_selected > 0; }
    bool DownEnabled() const;
    void OnPut();
    void OnAddCalculation();
    void OnAddBlock();
    void OnRemove();
    void OnUp();
    void OnDown();

    // ---- the model's settings
    void SetName(const std::string& name);
    const std::string& Name() const { return m_name; }
    int Format() const { return m_format; }
    void SetFormat(int format) { m_format = format; }
    int SeparatorIndex() const { return m_separator; }
    void SetSeparatorIndex(int index);
    bool m_names = false;
    bool m_namesWithPrefix = false;
    bool m_quotes = false;
    void OnFileNameCalc();

    // ---- the selected element's properties
    Selection GetSelection() const;
    std::string PropertiesTitle() const;
    std::string ElementName() const;
    void SetElementName(const std::string& name);
    // The block start's kind, 1 to 7 (0 without a block).
    int BlockKind() const;
    void SetBlockKind(int kind);
    // The escaped end separator (of the block end for a block).
    std::string EndSeparator() const;
    void SetEndSeparator(const std::string& escaped);
    int FixedLength() const;
    void SetFixedLength(int length);
    int Alignment() const;
    void SetAlignment(int alignment);
    void OnCalculation();
    bool BlockControlsShown() const { return GetSelection() == Selection::kBlock; }
    bool CalculationNameShown() const { return GetSelection() == Selection::kCalculation; }
    bool CalculationButtonShown() const;
    bool FixedControlsShown() const;
    bool EndSeparatorShown() const;
    bool HeadingControlsShown() const { return m_format != 1; }

    // ---- the model file
    void OnExportModel();
    void OnImportModel();

    // OK: the model takes the copy's content and the settings.
    void OnOK();

private:
    void Fill();
    void ShowElements();
    // The element whose properties are shown for a block: its end.
    CExportElement* BlockEnd() const;
    CExportElement* BlockStart() const;
    int PartnerOf(int index) const;
    CExportElement* Insert(const std::string& reference, int32_t kind);
    void AddBlock(int32_t kind);
    // Moves the element; false, nothing moved, when blocks would nest deeper
    // than two.
    bool MoveTo(int from, int to);

    CDuzazoreDoc& m_doc;
    CExportModel& m_model;
    std::unique_ptr<CExportModel> m_copy;
    CRubriqueCategories m_categories;
    CMyListState m_fields;
    CMyListState m_elements;
    std::string m_search;
    std::string m_filter;
    int m_selectedField = 0;
    int m_selected = -1;
    int m_blockNumber = 0;
    std::string m_name;
    int m_format = 0;
    int m_separator = 0;
};
