#pragma once
// The salary exchange text file ("salNNNNN.txt"): the posting lines of a
// period for an accounting program that reads text files, Windows-1252,
// 15 tab-separated fields a line, CR LF. It is written under a temporary
// name and takes its own only when complete, so that the accounting program
// never reads half a file.
#include <cstdio>
#include <string>
#include <vector>

#include "duzazore/exchange/SalaryPosting.h"

class CDuzazoreDoc;
class CRubrique;
class CValueSet;

// The document's exchange folder and next file number (1 to 32767), where
// they are stored.
struct ExchangeFileSettings {
    std::string* folder;
    int32_t* number;
};
ExchangeFileSettings GetExchangeFileSettings(CDuzazoreDoc& doc);
// A stored number outside 1 to 32767 reads as 1; the number after 32767 is 1.
int ExchangeFileNumber(int32_t stored);
int NextExchangeFileNumber(int number);

// The folder, a '/' unless it already ends with '/' or '\', and
// "sal" + the number in five digits + ".txt".
std::string BuildExchangeFileName(const std::string& folder, int number);

enum ExchangeResult { kExchangeWritten = 0, kExchangeFailed = 1, kExchangeKept = 2 };

// Writes the file of the number: kExchangeWritten (lineCount lines, the
// salaries of the scope stamped and blocked when there was one; no file is
// left without a line), kExchangeFailed after message 41022 (nothing
// stamped), kExchangeKept when the user kept an existing file of that name.
int WriteExchangeFile(CDuzazoreDoc& doc, const std::string& folder, int fileNumber, int& lineCount,
                      const PostingRun& run);
// The lines of one item sub-field: 0, or 1 after a write error.
int WriteExchangeRubriqueField(const CDuzazoreDoc& doc, const std::vector<CValueSet*>& employees,
                               CRubrique& item, int subField, const PostingRun& run, std::FILE* file,
                               int& lineCount);
// One line; nothing for a zero amount. 0, or 1 after a write error.
int WriteExchangeLine(const CDuzazoreDoc& doc, const PostingRun& run, std::FILE* file,
                      const SalaryPostingLine& line, int& lineCount);
