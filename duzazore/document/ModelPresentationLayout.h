#pragma once
// The page layouts of the model's two presentations, drawn from the item
// references the model's source lists: the pay slip (the employee's name
// and month above one row per item that has a value, its name and amount)
// and the salary list (one line per employee with a column per item, the
// names as column titles and the company's totals in the last footer).
#include <string>
#include <vector>

class CGraList;
class CRubriqueTable;

// Places the objects of a presentation of that kind (each employee or list
// of employees) showing the references of the table's items; the
// presentation prints.
void LayOutModelPresentation(CGraList& list, const std::vector<std::string>& refs,
                             const CRubriqueTable& table);
