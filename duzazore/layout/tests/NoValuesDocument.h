#pragma once
// A presentation document without owners or values, for tests and fuzzers
// that draw and store presentations: every cell evaluates to an empty text.
#include <string>

#include "duzazore/layout/CPresDocument.h"

class NoValuesDocument : public CPresDocument {
public:
    CValueSet* GetCompany() const override { return nullptr; }
    int GetPrintLanguage() const override { return -1; }
    std::string FormatRubriqueValue(const std::string&, const CValueSet*, int, const CDateAspect&,
                                    const CValueFormat&, int, int, int, int) const override
    {
        return {};
    }
    bool HasNonZeroValue(const CValueSet*, rub::FieldId, int, int, int) const override { return false; }
    std::string GetRubriqueDescription(const std::string&, int, bool, bool, bool, const CValueSet*,
                                       int) const override
    {
        return {};
    }
    std::string GetRubriquePostingText(const std::string&, int, bool) const override { return {}; }
    std::string GetImagePath(const std::string& name) const override { return name; }
};
