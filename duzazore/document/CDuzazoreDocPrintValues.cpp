// The values presentation cells print, answered by the document's values.
#include <algorithm>

#include "duzazore/core/DateDisplay.h"
#include "duzazore/document/CDuzazoreDoc.h"

std::string CDuzazoreDoc::FormatRubriqueValue(const std::string& ref, const CValueSet* owner, int period,
                                              const CDateAspect& date, const CValueFormat& format,
                                              int employeeCumul, int periodCumul, int /*sexContext*/,
                                              int language) const
{
    // Dates show within the print days of the periods printed.
    const DateDisplayRange range = GetDateDisplayRange();
    CDocumentValues::CellOptions options;
    options.format = &format;
    options.range = &range;
    // A cell asking for deductions below zero shows its value as a sum,
    // which negates a deduction.
    options.cumulate = format.deductionNegative != 0;
    std::string text;
    m_values.FormatRubriqueValue(text, ref, owner != nullptr ? owner : GetCompany(), period, date, options,
                                 employeeCumul, periodCumul, language);
    return text;
}

bool CDuzazoreDoc::HasNonZeroValue(const CValueSet* owner, rub::FieldId fieldId, int period,
                                   int employeeCumul, int periodCumul) const
{
    return m_values.HasNonZeroValue(owner, fieldId, period, employeeCumul != 0, periodCumul);
}

std::string CDuzazoreDoc::GetImagePath(const std::string& name) const
{
    if (!name.empty() && name[0] == '/')
        return name;
    std::string relative = name;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // A drive or a server of a stored name is no place here: the file is
    // looked for in the document's folder.
    if ((relative.size() >= 2 && relative[1] == ':') || relative.rfind("//", 0) == 0) {
        const size_t slash = relative.find_last_of("/:");
        relative = relative.substr(slash + 1);
    }
    const size_t cut = m_pathName.find_last_of('/');
    return cut == std::string::npos ? relative : m_pathName.substr(0, cut + 1) + relative;
}
