/*
 * Builds the dialog's sentence from its template string, replacing the first "%s" with the chosen
 * correspondent's entry up to any '|'.
 */
#include "kestrom/CProblemDescState.h"

#include "kestrom/CKestromApp.h"

namespace {

constexpr int kFirstCorrespondent = 1001;

}  // namespace

std::string CProblemDescState::Text() const
{
    std::string text = KestromString(kTemplate * 100000 + kText);
    const std::string entry = KestromString(kFirstCorrespondent + m_correspondent);
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, entry.substr(0, entry.find('|')));
    return text;
}
