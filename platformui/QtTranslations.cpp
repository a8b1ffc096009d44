#include "platformui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "platformui/QtTranslationGaps.h"

namespace platformui {

bool LoadQtTranslations(char language)
{
    // One translation at a time: the one of the language before goes.
    static std::unique_ptr<QTranslator> installed;
    static std::unique_ptr<QTranslator> gaps;
    for (std::unique_ptr<QTranslator>* old : {&installed, &gaps}) {
        if (*old) {
            QCoreApplication::removeTranslator(old->get());
            old->reset();
        }
    }
    const char* code = language == 'F' ? "fr" : language == 'D' ? "de" : nullptr;
    // Dates, sizes and type names that Qt writes follow the language too.
    QLocale::setDefault(
        code == nullptr ? QLocale::system()
                        : QLocale(language == 'F' ? QLocale::French : QLocale::German, QLocale::Switzerland));
    if (code == nullptr)
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Asked last: the translations installed later are asked first.
    gaps = std::make_unique<QtTranslationGaps>(language);
    QCoreApplication::installTranslator(gaps.get());
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace platformui
