#pragma once
// The bridge's help: the outside product's folder of pages "<topic>.htm" in
// its installation folder (the folder named by string 23); without it, the
// pages of the same topics in the program's help book, beside the programs.
#include <string>

namespace zav {

// 1 when the product's help folder or the program's help book exists, else 0.
int ZavTestHelpFile();
// Shows the topic's page ("contrats", "opae-dta", "bvr"): the product's,
// else the book's; nothing without either.
void ZavOpenHelpFile(const std::string& topic);
// The topic of one of the bridge's dialogs (its dialog id); empty for none.
std::string ZavDialogTopic(int dialogId);

}  // namespace zav
