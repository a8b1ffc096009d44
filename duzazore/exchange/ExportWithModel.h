#pragma once
// Running an export model over the payroll document: its elements walked in
// order, blocks repeated per employee or per period, values read or
// computed, totals summed, the lines written to a file (whole or not at
// all) or handed to the clipboard; the user is told how many lines.
#include <functional>
#include <string>

class CDuzazoreDoc;
class CExportElement;
class CExportModel;
class CValueSet;

inline constexpr int kMsgFileExists = 42063;          // "%1 existe déjà.\nVoulez-vous le remplacer ?\n"
inline constexpr int kMsgTooManyAccumulations = 451;  // "... trop d'accumulations."
inline constexpr int kMsgLinesExported = 40903;       // "%1 lignes ont été exportées."
inline constexpr int kStrPathOnClipboard = 40908;     // "\n\nLe chemin d'accès ... presse-papiers."
inline constexpr int kStrOnClipboard = 161890001;     // "dans le Presse-papiers" (own number)
inline constexpr int kStrExportJournal = 82;          // "Informations sur les données exportées"
// The accumulators one run may use.
inline constexpr int kExportAccumulators = 200000;
// Group choices beside a group index.
inline constexpr int kExportAllEmployees = -1;
inline constexpr int kExportEachGroup = -2;

// Receives the text for the clipboard (Windows-1252, CR LF line ends). The
// window layer installs one; without one the text goes nowhere.
using ExportClipboardSink = std::function<void(const std::string& text)>;
void SetExportClipboardSink(ExportClipboardSink sink);

// True when the block start has a condition that, evaluated for the value
// set and the period without error, gives 0: its iteration is skipped.
bool IsExportConditionFalse(const CExportElement& start, CValueSet* set, int period);

// Runs the model for the period index and the group choice (a group
// index, kExportAllEmployees or kExportEachGroup). The model is only read
// (its elements' work slots aside).
void ExportWithModel(CDuzazoreDoc& doc, CExportModel& model, int period, int group);
