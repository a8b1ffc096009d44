#pragma once
// The posting commands of a document: "Comptabilisation..." (32808, the
// items' posting definitions and the way out), "Comptabiliser..." (32809,
// the salaries of a month to accounting) and the undo of the last postings
// (32832, shown only with the posting link).
#include <functional>

class CDocumentStorage;
class CDuzazoreDoc;

inline constexpr int kCmdPostingDefinitions = 32808;
inline constexpr int kCmdPostSalaries = 32809;
inline constexpr int kCmdUndoPosting = 32832;

// The three commands are enabled while the document is writable.
bool PostingCommandEnabled(const CDuzazoreDoc& doc);
// The undo needs something posted besides.
bool UndoPostingEnabled(const CDuzazoreDoc& doc);
// menuChanged is called when the posting link was switched.
void OnComptabilisation(CDuzazoreDoc& doc, const std::function<void()>& menuChanged);
void OnComptabiliser(CDuzazoreDoc& doc, CDocumentStorage& storage);
void OnAnnulerComptabilisation(CDuzazoreDoc& doc);
