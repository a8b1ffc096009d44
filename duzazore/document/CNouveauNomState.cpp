#include "duzazore/document/CNouveauNomState.h"

#include "duzazore/core/TextUtil.h"
#include "duzazore/document/ListedName.h"

CNouveauNomState::CNouveauNomState(Kind kind, std::vector<std::string> listed)
    : m_kind(kind)
    , m_listed(std::move(listed))
{
}

int CNouveauNomState::LabelId() const
{
    switch (m_kind) {
    case kSicknessFund:
        return 1218;
    case kLppFund:
        return 1217;
    case kExportModel:
        break;
    }
    return 1219;
}

int CNouveauNomState::MessageId() const
{
    switch (m_kind) {
    case kSicknessFund:
        return kSicknessFundExists;
    case kLppFund:
        return kLppFundExists;
    case kExportModel:
        break;
    }
    return kExportModelExists;
}

bool CNouveauNomState::CanAccept() const
{
    return !TrimBlanks(m_name).empty();
}

bool CNouveauNomState::Accept()
{
    m_name = UpperCopy(TrimBlanks(m_name));
    return CanAccept() && !RefuseListedName(m_listed, m_name, MessageId());
}
