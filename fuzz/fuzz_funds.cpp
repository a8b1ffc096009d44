// Reads arbitrary bytes as a chunk stream holding the two insurance fund
// lists ("ASSL" with nested "CASS"), then uses the funds as the payroll does
// (brackets by age, values by sex), copies the lists and writes them back.
#include <cstdint>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/document/CAssuranceList.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("funds");
    static const std::string out = fuzzinput::TempPath("funds-out");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    CAssuranceList lists[2];
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return 0;
    lists[0].Serialize(ar);
    lists[1].Serialize(ar);
    ar.Close();

    size_t total = 0;
    for (CAssuranceList& list : lists) {
        for (int i = 0; i < list.GetCount(); ++i) {
            CAssurance* fund = list.GetAt(i);
            total += fund->GetName().size() + size_t(fund->GetMaxAge(CAssurance::kWoman));
            if (const CAssurance* bracket = fund->FindBracketForAge(40, CAssurance::kWoman))
                total += size_t(bracket->GetInt(CAssurance::kRate, CAssurance::kWoman) & 1);
            if (i < 8)  // a search per fund would make long lists quadratic
                total += list.FindByIdentOrName(fund->GetIdent()) == fund;
        }
        if (CAssurance* first = list.GetAt(0))
            first->GetBracket(CAssurance::kMaxBrackets - 1);
    }
    CAssuranceList copy;
    copy.Copy(lists[1]);
    CChunkArchive writer;
    if (writer.Open(out, false, false) == 0) {
        lists[0].Serialize(writer);
        copy.Serialize(writer);
        writer.Close();
    }
    return total == size_t(-1);
}
