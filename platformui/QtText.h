#pragma once
// Windows-1252 texts of the libraries at the Qt boundary.
#include <QString>

#include <string>

namespace platformui {

QString ToQt(const std::string& cp1252);
std::string FromQt(const QString& text);
// The blank before "?", "!", ":" and ";" made unbreakable, so that a message
// wrapped by its window never puts the sign alone at a line's start.
QString KeepSignsWithWords(const QString& text);

}  // namespace platformui
