#pragma once
// Small text rules of the dialogs. Texts are Windows-1252.
#include <string>

// True when every character is a blank, '*', '+', '.' or '0' (an empty text
// included).
bool IsZeroText(const std::string& text);
// Removes every character of the set from the text.
void RemoveChars(std::string& text, const std::string& set);
// The picture of a salary-item field's value type in the field lists.
int FieldKindToImage(int valueType);
