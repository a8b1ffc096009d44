#pragma once
// Dialog 154 "Impression de la présentation": the page of a presentation
// (paper, size, margins, columns), its header and footer options, its
// default printing, the chained presentation, its kind and period and its
// split and initial calculations. The papers offered come from the string
// table: families of rows giving the size, margins, columns, bands and flags.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CGraList;

class CImpressionPresentationState : public platform::DialogState {
public:
    static constexpr int kTemplate = 154;
    static constexpr int kFamily = 350;
    static constexpr int kPaper = 351;
    static constexpr int kChained = 352;
    // Edits 260 to 266: width, height, left, right, top, bottom, columns.
    static constexpr int kFirstNumber = 260;
    static constexpr int kNumbers = 7;
    static constexpr int kCurrentOnly = 400;
    static constexpr int kAllEmployees = 401;
    // Check boxes 901 to 905: print flag bits 1, 2, 4, 8, 16.
    static constexpr int kFirstFlag = 901;
    static constexpr int kFlagBoxes = 5;
    static constexpr int kForCompany = 402;
    static constexpr int kForEachEmployee = 403;
    static constexpr int kEmployeeList = 404;
    static constexpr int kMonth = 405;
    static constexpr int kQuarter = 406;
    static constexpr int kYear = 407;
    static constexpr int kSplitCalc = 1025;
    static constexpr int kInitCalc = 1026;
    static constexpr int kMaxColumns = 10;

    struct Paper {
        std::string name;
        // Width, height, left, right, top and bottom margins (mm), columns.
        std::array<int32_t, kNumbers> numbers{};
        std::array<int32_t, 5> bands{};  // tenths of a millimetre
        int32_t flags = 0;
    };
    struct Family {
        std::string name;
        std::vector<Paper> papers;
    };
    // The families of the current language's string table.
    static std::vector<Family> PaperTable();
    // A row: the name, a tab, thirteen whole numbers; nullopt when malformed.
    static std::optional<Paper> ParsePaper(const std::string& row);

    // Edits a calculation (tokens in and out); false when cancelled.
    using CalcEditor = std::function<bool(std::string& tokens)>;

    // The presentation of the edited slot; the table gives the chained list.
    CImpressionPresentationState(const CGraList& list, const std::vector<const CGraList*>& table,
                                 int editedSlot);

    // The calculation editor of "Calcul..." and "Init...".
    CalcEditor calcEditor;

    const std::vector<Family>& Families() const { return m_families; }
    int FamilyIndex() const { return m_family; }
    int PaperIndex() const { return m_paper; }
    // The edits' numbers as shown.
    const std::array<int32_t, kNumbers>& Numbers() const { return m_numbers; }
    int32_t Flags() const { return m_flags; }
    int32_t Kind() const { return m_kind; }
    int32_t Period() const { return m_period; }
    // "(aucune)" and the presentations that may follow, their slot as data.
    struct Chained {
        std::string text;
        int slot = -1;
    };
    const std::vector<Chained>& ChainedList() const { return m_chainedList; }
    int ChainedIndex() const { return m_chained; }
    bool CalcEnabled() const;
    const std::string& SplitCalc() const { return m_splitCalc; }
    const std::string& InitCalc() const { return m_initCalc; }

    void ChooseFamily(int index);
    // A paper chosen: its size, margins, columns and flags are taken.
    void ChoosePaper(int index);
    void SetFlags(int32_t flags) { m_flags = flags; }
    void SetKind(int32_t kind) { m_kind = kind; }
    void SetPeriod(int32_t period) { m_period = period; }
    void ChooseChained(int index) { m_chained = index; }
    // "Calcul..." and "Init...": the editor's result is kept on OK.
    void EditSplitCalc(const CalcEditor& editor);
    void EditInitCalc(const CalcEditor& editor);
    // OK: the numbers typed (text that is no number reads 0, columns kept
    // within 1 to 10).
    void Accept(const std::array<std::string, kNumbers>& texts);
    // What OK hands to the presentation, in order: flags, page size,
    // margins, columns, chained identifier, kind and period, calculations,
    // and the bands unchanged.
    void ApplyTo(CGraList& list) const;

private:
    void FindPaper(const CGraList& list);

    std::vector<Family> m_families;
    std::vector<const CGraList*> m_table;
    int m_family = -1;
    int m_paper = -1;
    std::array<int32_t, kNumbers> m_numbers{};
    std::array<int32_t, 5> m_bands{};
    int32_t m_flags = 0;
    int32_t m_kind = 0;
    int32_t m_period = 0;
    std::vector<Chained> m_chainedList;
    int m_chained = 0;
    std::string m_splitCalc;
    std::string m_initCalc;
};
