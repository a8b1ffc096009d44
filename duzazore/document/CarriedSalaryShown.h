#pragma once
// The repair of a file whose new year carried December's net into every
// month of the next year.
class CDuzazoreDoc;

// An earlier new year carried each employee's "salary shown" of December
// as a value of the whole next year: the table showed it in every month,
// and the month command, which makes only months that show none, made no
// salary. The value goes; a salary made since shows its own net again.
// Returns whether anything was repaired.
bool RepairCarriedSalaryShown(CDuzazoreDoc& doc);
