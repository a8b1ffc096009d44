#include "platformui/QtTranslationGaps.h"

#include <cstring>

namespace platformui {

namespace {

    // The file types the chooser writes in its list (the icon provider's
    // texts); files with a type known to the system take the system's name.
    struct Gap {
        const char* source;
        const char* french;
        const char* german;
    };
    constexpr Gap kIconProviderGaps[] = {
        {"Folder", "Dossier", "Verzeichnis"},
        {"File", "Fichier", "Datei"},
        {"Drive", "Lecteur", "Laufwerk"},
        {"%1 File", "Fichier %1", "%1-Datei"},
    };

}  // namespace

QtTranslationGaps::QtTranslationGaps(char language)
    : m_language(language)
{
}

QString QtTranslationGaps::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (isEmpty() || context == nullptr || sourceText == nullptr ||
        std::strcmp(context, "QAbstractFileIconProvider") != 0)
        return {};
    for (const Gap& gap : kIconProviderGaps) {
        if (std::strcmp(sourceText, gap.source) == 0)
            return QString::fromUtf8(m_language == 'F' ? gap.french : gap.german);
    }
    return {};
}

}  // namespace platformui
