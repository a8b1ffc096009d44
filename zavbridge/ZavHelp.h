#pragma once
// The outside product's help: a folder of pages "<topic>.htm" in its
// installation folder (the folder named by string 23).
#include <string>

namespace zav {

// 1 when the help folder exists, else 0.
int ZavTestHelpFile();
// Shows the topic's page ("contrats", "opae-dta", "bvr"); nothing without
// the help folder.
void ZavOpenHelpFile(const std::string& topic);

}  // namespace zav
