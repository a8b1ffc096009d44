#include "install/pages/CLanguageState.h"

#include <cstdlib>

#include "install/CSplitArray.h"

CLanguageState::CLanguageState(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        const CSplitArray fields(line, ",");
        if (std::atoi(fields.GetAt(0).c_str()) == 12) {
            selected = static_cast<int>(names.size());
            okText = fields.GetAt(3);
            cancelText = fields.GetAt(4);
            caption = fields.GetAt(5);
            prompt = fields.GetAt(6);
        }
        letters += fields.GetAt(1).empty() ? ' ' : fields.GetAt(1)[0];
        names.push_back(fields.GetAt(2));
    }
}

void CLanguageState::Ok()
{
    if (selected >= 0 && selected < static_cast<int>(letters.size()))
        chosen = letters[static_cast<size_t>(selected)];
}
