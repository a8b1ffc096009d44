#pragma once
// The shipped model built from its source folder into a writable document
// of a year, its months in that year and its group of employees without
// one, as the tests of the model's forms and rules start.
#include <gtest/gtest.h>

#include <string>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CModelSource.h"

inline ::testing::AssertionResult BuildModelDocument(CDuzazoreDoc& doc, const std::string& folder, int year)
{
    CModelSource source;
    if (!source.ReadFolder(folder) || !source.Build(doc))
        return ::testing::AssertionFailure() << ::testing::PrintToString(source.GetErrors());
    doc.SetAccess(0, 1, true);
    doc.SetYear(year);
    doc.GetPeriods().ShiftPeriodsToYear(year);
    doc.EnsureUngroupedGroup();
    return ::testing::AssertionSuccess();
}
