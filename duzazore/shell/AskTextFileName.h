#pragma once
// The prompt for a text file to write: a name without extension gets
// ".txt"; a name with another extension keeps it and is offered among all
// files only; the name's folder is where the prompt opens. The path holds
// the choice afterwards and is kept as it was when the user cancels.
#include <string>

// platform::kOk when the user chose a file, else platform::kCancel.
int AskTextFileName(std::string& path);
