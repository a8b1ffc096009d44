// The general definitions of the document: the bases that follow the AVS
// base, and the answers of the definitions dialog.
#include "duzazore/core/CRubrique.h"
#include "duzazore/document/CDuzazoreDoc.h"

namespace {

constexpr const char* kAvsBase = "SAKDKSIW";
constexpr const char* kAcBase = "NBJKY5JZ";
constexpr const char* kProfessionalBase = "JUJW65U6";

}  // namespace

void CDuzazoreDoc::SyncBasesWithAvs()
{
    // A flag other than 0 means that the base keeps its own choice of allowances. When both do,
    // there is nothing to copy.
    const bool acDiffers = m_settings.acBaseFlag != 0;
    const bool professionalDiffers = m_settings.professionalBaseFlag != 0;
    if (acDiffers && professionalDiffers)
        return;
    for (CRubrique* item = m_table.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (item->GetGenre() != rub::kIndemnite)
            continue;
        // The answer is copied either way: an allowance outside the AVS base is also taken out of
        // each base that follows it.
        const bool inAvs = item->IsDeterminantFor(kAvsBase, true, false);
        if (!acDiffers)
            item->SetDeterminantForId(kAcBase, inAvs);
        if (!professionalDiffers)
            item->SetDeterminantForId(kProfessionalBase, inAvs);
    }
}

bool CDuzazoreDoc::StoreGeneralDefinitions(bool acSameAsAvs, bool professionalSameAsAvs, bool alwaysSave)
{
    if (m_readOnly || !m_changesAllowed)
        return false;
    // The answers are stored reversed, since SyncBasesWithAvs reads 0 as following the AVS base.
    // The allowances themselves are not changed here.
    m_settings.acBaseFlag = acSameAsAvs ? 0 : 1;
    m_settings.professionalBaseFlag = professionalSameAsAvs ? 0 : 1;
    m_settings.alwaysSave = alwaysSave;
    SetModifiedFlag(1);
    ScheduleAutosave(10);
    return true;
}
