#include "duzazore/exchange/ui/ExportDialogText.h"

#include "duzazore/core/CLangState.h"
#include "platformui/QtText.h"

QString ExportText(int templateId, int control)
{
    return platformui::ToQt(LangString(unsigned(templateId) * 100000u + unsigned(control)));
}
