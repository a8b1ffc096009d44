#include "duzazore/shell/ui/CommandIcon.h"

#include <string>

#include "duzazore/shell/ui/ProgramPicture.h"

namespace {

struct ThemeIcon {
    int id;
    const char* name;
};

// Only commands whose meaning a theme's icon names exactly; the others
// always show the program's picture, so one bar does not mix two styles
// for like commands.
constexpr ThemeIcon kThemeIcons[] = {
    {57601, "document-open"},
    {57603, "document-save"},
    {32809, "accessories-calculator"},
    {57607, "document-print"},
    {57609, "document-print-preview"},
    {111, "contact-new"},
    {32779, "x-office-spreadsheet"},
    {32776, "view-list-details"},
    {57669, "help-contextual"},
    {32777, "applications-graphics"},
    {32789, "edit-delete"},
    {600, "format-justify-left"},
    {601, "format-justify-center"},
    {602, "format-justify-right"},
};

}  // namespace

QIcon CommandIcon(int id)
{
    const QIcon own(
        QString::fromStdString(ProgramPictureFolder() + "/toolbar/" + std::to_string(id) + ".png"));
    for (const ThemeIcon& icon : kThemeIcons)
        if (icon.id == id)
            return QIcon::fromTheme(icon.name, own);
    return own;
}
