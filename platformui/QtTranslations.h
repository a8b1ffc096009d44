#pragma once
// Qt's own texts (the standard buttons, the file and print dialogs, the key
// names of shortcuts) in the program's language, and the default locale
// (Swiss French or German) for the dates, sizes and file types Qt writes.
namespace platformui {

// 'F' French, 'D' German; another letter, or a language whose translation
// is not installed, leaves Qt's texts English. True when a translation was
// loaded.
bool LoadQtTranslations(char language);

}  // namespace platformui
