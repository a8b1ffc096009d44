#pragma once
// The page of the yearly salary certificate, laid out as the federal form:
// the year, the employee's AVS number, birth date, period of employment in
// the year and address, one row per box of the form with the year's amount
// that the box's calculation gives, then the employer with the place, date
// and signature lines.
#include <string>
#include <vector>

#include "duzazore/document/ModelPresentationLayout.h"

class CGraList;
class CRubriqueTable;

// Places the certificate's objects; a calculation that does not compile is
// added to errors.
void LayOutCertificate(CGraList& list, const ModelPresentationSource& source, const CRubriqueTable& table,
                       std::vector<std::string>& errors);
