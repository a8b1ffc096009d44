#pragma once
// How a received BVR (V11) file is split: each group of payment records
// closed by a total record (a line beginning with "999") becomes a file
// "<account><prefix>(<date><counter>).v11" with a note. Account, date and
// prefix come from the records and keep digits only, so every name is a
// plain name. Records after the last total record are dropped.
#include <functional>
#include <string>
#include <vector>

namespace zav {

struct BvrFile {
    std::string name;     // a plain file name
    std::string content;  // the group's lines as received
    int payments = 0;
    long long cents = 0;  // the total record's amount
};

// The files of a received file's bytes. taken tells whether a name (or it
// with ".old" or ".info") is in use; the names planned are not taken twice.
// A group without a free name after 10000 tries is left out.
std::vector<BvrFile> PlanBvrSplit(const std::string& bytes,
                                  const std::function<bool(const std::string&)>& taken);

// An amount in cents as "1'234'567.89".
std::string FormatCents(long long cents);

}  // namespace zav
