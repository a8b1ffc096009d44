#pragma once
// The command "Fichier DTA/OPAE..." (32826): the salary payment dialog, the
// orders of the account chosen, their files, and the paid markers of the
// employees whose orders were written; round after round until the
// payments counted for the account are made or the user closes.
class CDuzazoreDoc;

inline constexpr int kCmdPaymentFile = 32826;

// Enabled when the document is writable and the company is set up for
// either file, and always in maker mode.
bool PaymentCommandEnabled(const CDuzazoreDoc& doc);
void OnFichierDTA(CDuzazoreDoc& doc);
