#pragma once
// Names of withholding-tax tariff tables: a canton code of two letters, a
// year and a tariff code ("GE2009A", "GE2009-A"). Older files and import
// files may write the year last as two digits ("GEA.09"). A table keeps its
// identity from one year to the next: names are compared without the year.
#include <string>

// A name ending in a two-digit year after a dot gets the year in the middle
// with its century: "GEA.05" becomes "GE2005A", "VDB.98" "VD1998B"; leading
// blanks are removed. Any other name is returned as it is.
std::string ExpandTableYear(const std::string& name);

// The name without its year (unless a '-' follows the canton), without its
// first '+' and without the zeros opening the tariff code after the fourth
// character: "GE2009A" gives "GEA", "GE2009-B01" gives "GE-B1".
void NormalizeTableName(std::string& name);

// True when both names normalize to the same text.
bool SameTableName(const std::string& a, const std::string& b);

// The canton of a table: its first two characters without blanks. The
// canton's settings (base, settlement, hours) are kept in each of its tables.
std::string CantonOf(const std::string& name);
