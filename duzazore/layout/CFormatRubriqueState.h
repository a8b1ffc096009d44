#pragma once
// Dialog 164 "Format de la rubrique": how a field of a presentation writes
// its number (decimals, separators, zeros, negatives), its hours and what
// it shows instead (the item's name, number, gross flags or accounting
// part). The controls hold what the user sees; OK reads the format back.
#include <array>
#include <initializer_list>
#include <string>

#include "duzazore/core/CValueFormat.h"
#include "platform/DialogState.h"

class CFormatRubriqueState : public platform::DialogState {
public:
    static constexpr int kTemplate = 164;
    static constexpr int kSpecialNumber = 901;
    static constexpr int kDeductionNegative = 902;
    static constexpr int kSpecialTime = 903;
    static constexpr int kItemName = 904;
    static constexpr int kGrossFlags = 905;
    // 906 to 910: credit, debit, label, mode, order (accounting parts 1 to 5
    // in this order).
    static constexpr int kFirstPosting = 906;
    static constexpr int kPostingBoxes = 5;
    static constexpr int kItemNumber = 911;
    static constexpr int kFullName = 912;
    static constexpr int kBlankWhenZero = 913;
    static constexpr int kMinDecimals = 260;
    static constexpr int kMaxDecimals = 261;
    // Combos 350 to 353 (number), 356 and 357 (hours); their items are
    // texts kTemplate x 100000 + combo x 10 + item.
    static constexpr int kDecimalSeparator = 350;
    static constexpr int kThousands = 351;
    static constexpr int kZeros = 352;
    static constexpr int kNegatives = 353;
    static constexpr int kHourFormat = 356;
    static constexpr int kTimeSeparator = 357;
    static constexpr int kMaxDecimalsAllowed = 6;
    // The item "0" of combo 352: no zero decimals.
    static constexpr int kZeroPlain = 4;
    static constexpr char kTimeSeparators[] = " .:/'";

    explicit CFormatRubriqueState(const CValueFormat& format);

    // A check box (901 to 913).
    bool Checked(int box) const;
    // A box clicked: its tick, then the boxes it excludes.
    void Click(int box, bool on);
    bool Enabled(int control) const;

    std::array<int, 2> decimals{};  // edits 260 and 261, as typed
    int decimalSeparator = 0;
    int thousands = 0;
    int zeros = 0;
    int negatives = 0;
    int hourFormat = 0;
    int timeSeparator = 0;

    // An item of the hour format combo written with the chosen separator.
    std::string WithTimeSeparator(std::string text) const;

    // OK: the format with the controls' values.
    CValueFormat Result() const;

private:
    void Untick(std::initializer_list<int> boxes);
    bool AnyPosting() const;

    CValueFormat m_format;
    std::array<bool, 13> m_boxes{};  // 901 to 913
    bool m_fullNameEnabled = true;
};
