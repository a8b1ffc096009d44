// Whose values and which period the calculation trace names.
#include "duzazore/entry/tests/EntryTestDocument.h"

namespace {

using entrytest::EntryTest;

TEST_F(EntryTest, TraceHeadingNamesTheCompanyGroupOrEmployeeAndThePeriod)
{
    CValueSet* anne = docbuild::AddEmployee(*doc, 1, "Rochat", "Anne");
    // Period -1 stands for the whole and is written "Global"; a period from 0 up gets its own
    // name.
    EXPECT_EQ(doc->GetTraceHeading(doc->GetCompany(), -1), "Pour l'entreprise, Global");
    // An employee is headed by the family name in capitals, then the first name.
    EXPECT_EQ(doc->GetTraceHeading(anne, 2), "ROCHAT Anne, " + doc->GetPeriodName(2));
    EXPECT_EQ(doc->GetTraceHeading(doc->GetGroup(0), -1),
              "Pour le groupe " + doc->GetGroupName(0) + ", Global");
}

}  // namespace
