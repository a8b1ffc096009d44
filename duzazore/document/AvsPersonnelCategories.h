#pragma once
// The personnel categories of the AVS compensation fund: the codes its file
// reads in the category column of each employee record, and what each means
// (strings 851 on, "PA : Personnel d'exploitation ..."). An employee's
// category is the text of item "41FELCLK".
#include <string>
#include <vector>

inline constexpr const char* kAvsCategoryItem = "41FELCLK";

struct AvsPersonnelCategory {
    std::string code;  // as the string gives it, blanks included: "P  ", "CFA"
    std::string description;
};

// The categories in the fund's order, in the language shown.
std::vector<AvsPersonnelCategory> AvsPersonnelCategories();

// The codes for a message: "P, PA, TA, CFA, A".
std::string AvsPersonnelCodeList();

// Whether a category typed is one of the fund's codes, blanks around it
// not counted; capitals as the fund writes them.
bool IsAvsPersonnelCode(const std::string& text);
