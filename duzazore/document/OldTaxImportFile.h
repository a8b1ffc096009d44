#pragma once
// The salary import definition that older documents kept in a file of their
// own (".imptab" in the companion folder).
#include <string>

#include "duzazore/document/CDuzazoreDoc.h"

class CRubriqueTable;

// When enabled and the file opens: the import list is emptied, then, when
// the file starts with its magic, the import text, the two settings and the
// list are read; each old code becomes a field reference (empty when no item
// takes the code over). A list longer than the file holds is read up to its
// end.
void ReadOldTaxImportFile(const std::string& path, bool enabled, CDuzazoreDoc::Settings& settings,
                          const CRubriqueTable& table, bool fromModelMode);
