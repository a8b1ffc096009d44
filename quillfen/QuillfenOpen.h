#pragma once
// The choice of a document: the list dialog (or the new-year dialog at once)
// over the working folder of the current type.
#include <string>

namespace quillfen {

enum OpenResult : int { kNoFolder = -1, kChosen = 1, kCancelled = 2 };

// mode: CSuiteOpenState::Mode. path in: the document proposed; out (kChosen):
// the chosen file. flags (kChosen): CSuiteOpenState::Flag bits, 0 for an
// existing document. year: out, the year of the chosen path (see the
// exported function for the values on the way).
int QuillfenChoose(int mode, int& flags, std::string& path, int& year);

}  // namespace quillfen
