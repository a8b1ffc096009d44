#include "duzazore/exchange/SalaryExchangeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace {

constexpr int kMsgWriteFailed = 41022;
constexpr int kMsgReplaceFile = 42168;
constexpr int kMaxFileNumber = 32767;
constexpr mode_t kFileMode = 0644;

void ShowWriteFailed()
{
    platform::MessageBoxNumber(LangActiveTable(), kMsgWriteFailed, {}, platform::Buttons::Ok,
                               platform::Icon::Error);
}

// A new file beside the target, open for writing; empty name on failure.
std::FILE* CreateBeside(const std::string& target, std::string& tempName)
{
    std::string pattern = target + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    fchmod(fd, kFileMode);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    tempName = pattern;
    return file;
}

int WriteLines(const CDuzazoreDoc& doc, const PostingRun& run, std::FILE* file, int& lineCount)
{
    const std::vector<CValueSet*> employees = DocumentEmployees(doc);
    for (const PostedField& field : PostedFields(*doc.GetRubriqueTable())) {
        if (WriteExchangeRubriqueField(doc, employees, *field.item, field.subField, run, file, lineCount) !=
            0)
            return 1;
    }
    return 0;
}

}  // namespace

ExchangeFileSettings GetExchangeFileSettings(CDuzazoreDoc& doc)
{
    CDuzazoreDoc::Settings& s = doc.GetSettings();
    return {&s.postingText, &s.docSetting};
}

int ExchangeFileNumber(int32_t stored)
{
    return stored >= 1 && stored <= kMaxFileNumber ? int(stored) : 1;
}

int NextExchangeFileNumber(int number)
{
    return number >= 1 && number < kMaxFileNumber ? number + 1 : 1;
}

std::string BuildExchangeFileName(const std::string& folder, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "sal%05d.txt", number);
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + name;
}

int WriteExchangeLine(const CDuzazoreDoc& doc, const PostingRun& run, std::FILE* file,
                      const SalaryPostingLine& line, int& lineCount)
{
    if (CDataBlock::IsEmpty(line.amount) || line.amount == Fract64(0))
        return 0;
    const std::string fields[] = {FormatDayNumber(doc.GetDefaultFormat(), run.day),
                                  line.debit,
                                  line.credit,
                                  run.piece,
                                  line.label,
                                  PostingAmountText(line.amount),
                                  "0.00",
                                  "0.000000",
                                  "0",
                                  "0",
                                  "0",
                                  "0",
                                  line.vat,
                                  std::string(),
                                  line.analytic};
    std::string text;
    for (size_t i = 0; i < std::size(fields); ++i)
        text += (i == 0 ? "" : "\t") + fields[i];
    text += "\r\n";
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
        return 1;
    ++lineCount;
    return 0;
}

int WriteExchangeRubriqueField(const CDuzazoreDoc& doc, const std::vector<CValueSet*>& employees,
                               CRubrique& item, int subField, const PostingRun& run, std::FILE* file,
                               int& lineCount)
{
    const int mode = item.GetModeCompta(rub::MakeFieldId(item.GetNumero(), subField));
    return BuildFieldLines(
        doc, employees, item, subField, run.scope, mode, PostingRoute::TextFile,
        [&](const SalaryPostingLine& line) { return WriteExchangeLine(doc, run, file, line, lineCount); });
}

int WriteExchangeFile(CDuzazoreDoc& doc, const std::string& folder, int fileNumber, int& lineCount,
                      const PostingRun& run)
{
    lineCount = 0;
    // The document holds its texts in Windows-1252, the file system UTF-8.
    const std::string name = platform::Cp1252ToUtf8(BuildExchangeFileName(folder, fileNumber));
    std::error_code error;
    if (std::filesystem::exists(name, error) &&
        platform::MessageBoxNumber(LangActiveTable(), kMsgReplaceFile,
                                   {BuildExchangeFileName(folder, fileNumber)}, platform::Buttons::YesNo,
                                   platform::Icon::Question, 1) != platform::kYes)
        return kExchangeKept;
    platform::Ui().SetBusyCursor(true);
    std::string tempName;
    std::FILE* file = CreateBeside(name, tempName);
    int result = file != nullptr ? WriteLines(doc, run, file, lineCount) : 1;
    if (file != nullptr && std::fclose(file) != 0)
        result = 1;
    if (result == 0 && lineCount > 0 && std::rename(tempName.c_str(), name.c_str()) != 0)
        result = 1;
    if (!tempName.empty() && (result != 0 || lineCount == 0))
        unlink(tempName.c_str());
    platform::Ui().SetBusyCursor(false);
    if (result != 0) {
        lineCount = 0;
        ShowWriteFailed();
        return kExchangeFailed;
    }
    if (lineCount > 0)
        StampSalaries(doc, run.scope, 1);
    return kExchangeWritten;
}
