#pragma once
// Windows-1252 texts of the libraries at the Qt boundary.
#include <QString>

#include <string>

namespace platformui {

QString ToQt(const std::string& cp1252);
std::string FromQt(const QString& text);

}  // namespace platformui
