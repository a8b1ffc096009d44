#include "duzazore/exchange/CImportDuzazoreState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/ProposedDay.h"
#include "platform/UiService.h"

CImportDuzazoreState::CImportDuzazoreState(CDuzazoreDoc& doc)
    : m_day(ProposedDay(doc))
    , m_period(doc.GetCurrentPeriod())
    , m_path(doc.GetSettings().importLastFile)
    , m_doc(doc)
{
    m_dateText = DateText();
}

std::string CImportDuzazoreState::DateText() const
{
    return FormatDayNumber(m_doc.GetDefaultFormat(), m_day);
}

bool CImportDuzazoreState::SetDateText(const std::string& text)
{
    CDateContext context = m_doc.GetDateContext();
    int32_t day = 0;
    if (ParseDateText(&context, text.c_str(), day, kPivotYear) != 0)
        return false;
    m_day = day;
    return true;
}

void CImportDuzazoreState::Browse()
{
    platform::FileChoiceRequest request;
    request.title = LangString(kStrChooseTitle);
    request.filter = LangString(kStrTextFilter);
    request.defaultExtension = "txt";
    request.initialFile = m_path;
    request.mustExist = true;
    if (const std::optional<std::string> chosen = platform::ChooseFile(request))
        m_path = *chosen;
}

bool CImportDuzazoreState::OnOK()
{
    if (SetDateText(m_dateText))
        return true;
    platform::MessageBoxNumber(LangActiveTable(), kMsgBadDate, {}, platform::Buttons::Ok,
                               platform::Icon::Warning);
    return false;
}
