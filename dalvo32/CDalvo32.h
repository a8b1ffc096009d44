#pragma once
// The posting library's interface: one object per posting operation, which
// checks posting lines against the account plans of the accounting files
// and hands them over through exchange files. Texts are Windows-1252; dates
// are day numbers (day 0 = 1 January 1900) or date texts.
#include <cstdint>
#include <memory>
#include <string>

namespace dalvo {
class CPostingEngine;
struct PostingLine;
}

class CDalvo32 {
public:
    CDalvo32();
    ~CDalvo32();
    CDalvo32(const CDalvo32&) = delete;
    CDalvo32& operator=(const CDalvo32&) = delete;

    // The language of the library's texts: 0 to 3 (French, German, Italian,
    // English) or the letter.
    static void SetLang(char language);
    // The suite layout of the accounting files (one file per year).
    static void SetModeVK();

    // Opens the exchange files of the document for the source kind (2 the
    // payroll; 16 added: a missing accounting file is accepted quietly),
    // creating the main file when missing. With last given, series posted
    // after the caller's number are taken back, and last receives the file's
    // last series. 0, 1 (a file failed), 7 (cancelled) or -1.
    int File(const std::string& path, short kind, uint32_t* last);
    // File for a document being opened, saved or backed up: a missing
    // exchange file is not created (1); when the caller's number differs
    // from the file's, the file is brought in line and rewritten.
    int Control(const std::string& path, short kind, uint32_t* last);
    // Closes the entries written into a new series, confirmed in the posting
    // dialog, and writes the exchange files: 0 with last set to the series;
    // 1 (file failure), 7 (cancelled, or the faulty entries were shown) or 8
    // (nothing new).
    int Check(uint32_t& last, uint32_t date);

    // Asks which series to take back: 0, 7 (cancelled) or -1 when last is
    // not the file's last series.
    int UndoList(uint32_t& last);
    // Takes the series back and writes the files; last receives the new
    // last series. 0, 1 (the files could not be written; last unchanged) or
    // -1.
    int UndoLast(uint32_t& last);
    // One entry of the series per call, from the last written: 0, or 1 at
    // the end (the next call starts again). codes holds ten.
    int Read(uint32_t series, uint32_t& date, std::string& debit, std::string& credit, std::string& piece,
             std::string& label, std::string& amount, uint32_t& key1, uint16_t& key2, int16_t* codes,
             int& count);
    // Shows the entries of a series (dialog 181) of the exchange file that
    // the accounting index beside the path names for the kind: 0; 1 when
    // the index is missing or the exchange file could not be read; -1 when
    // the index names no such series.
    int Visualise(unsigned kind, uint32_t series, const std::string& path);
    // Slot 0-9: its accounting file; slot -1 to -10: the per-target exchange
    // file of slot -slot-1. 0 for an empty slot or one sharing its exchange
    // file, else 1 with its period and blocked flag.
    int GetComptaFile(int slot, std::string& name, uint32_t& from, uint32_t& to, int& blocked);

    // Points slot 0-9 at another accounting file: 1 when the file and its
    // plan were found (from and to receive its period), else 0.
    int SetComptaFile(int slot, const std::string& name, uint32_t& from, uint32_t& to, int& blocked);
    // Adds an accounting file for the date in front of the others, asking
    // the user which file it is: 0, or 7 when cancelled.
    int AddNewCompta(uint32_t date);

    // The path of the caller's backup of its document.
    void SetBackUp(const std::string& path);

    // One posting entry per call: 0; 7 once a question of this operation was
    // cancelled; 3 for a date text that is not a date (the entry is kept with
    // error 1006 and date 0). Errors of the entry stay with it until Check.
    int Write(const std::string& date, const std::string& debit, const std::string& credit,
              const std::string& piece, const std::string& label, const std::string& amount, uint32_t key1,
              uint16_t key2, const int16_t* codes, int count);
    int Write(uint32_t date, const std::string& debit, const std::string& credit, const std::string& piece,
              const std::string& label, const std::string& amount, uint32_t key1, uint16_t key2,
              const int16_t* codes, int count);
    int Write(const std::string& date, const std::string& debit, const std::string& credit,
              const std::string& piece, const std::string& label, const std::string& amount,
              const std::string& vat, uint32_t key1, uint16_t key2, const int16_t* codes, int count);
    int Write(uint32_t date, const std::string& debit, const std::string& credit, const std::string& piece,
              const std::string& label, const std::string& amount, const std::string& vat, uint32_t key1,
              uint16_t key2, const int16_t* codes, int count);
    int Write(const std::string& date, const std::string& debit, const std::string& credit,
              const std::string& piece, const std::string& label, const std::string& amount,
              const std::string& vat, const std::string& currency, int multiple, uint32_t key1, uint16_t key2,
              const int16_t* codes, int count);
    int Write(uint32_t date, const std::string& debit, const std::string& credit, const std::string& piece,
              const std::string& label, const std::string& amount, const std::string& vat,
              const std::string& currency, int multiple, uint32_t key1, uint16_t key2, const int16_t* codes,
              int count);
    int Write(const std::string& date, const std::string& debit, const std::string& credit,
              const std::string& piece, const std::string& label, const std::string& amount,
              const std::string& vat, const std::string& currency, const std::string& analytic, int multiple,
              uint32_t key1, uint16_t key2, const int16_t* codes, int count);
    int Write(uint32_t date, const std::string& debit, const std::string& credit, const std::string& piece,
              const std::string& label, const std::string& amount, const std::string& vat,
              const std::string& currency, const std::string& analytic, int multiple, uint32_t key1,
              uint16_t key2, const int16_t* codes, int count);
    int Write(const std::string& date, const std::string& debit, const std::string& credit,
              const std::string& piece, const std::string& label, const std::string& amount,
              const std::string& vat, const std::string& currency, const std::string& analytic,
              const std::string& period, int multiple, uint32_t key1, uint16_t key2, const int16_t* codes,
              int count);
    int Write(uint32_t date, const std::string& debit, const std::string& credit, const std::string& piece,
              const std::string& label, const std::string& amount, const std::string& vat,
              const std::string& currency, const std::string& analytic, const std::string& period,
              int multiple, uint32_t key1, uint16_t key2, const int16_t* codes, int count);

    // Enumerators over the plans of all accounting files: 1 with the next
    // usable account, VAT code or analytic centre, 0 at the end (the next
    // call starts again). With no accounting file known yet and the third
    // argument not negative, the first call asks for the file of today.
    int GetNoCompte(std::string& number, std::string& name, int& category);
    int GetCodeTva(std::string& code, std::string& text, int& flag);
    int GetCodeAnalytique(std::string& name, std::string& number);
    // The legal VAT rates of the plan read last, five decimals (-1 unset);
    // decimals is set to 5.
    void GetTaux(int64_t& normal, int64_t& reduced, int64_t& special, int& decimals);
    // Reloads the plan of every accounting file that takes postings.
    void ResetCRP();

    dalvo::CPostingEngine& Engine() { return *m_engine; }

private:
    // The text-date forms read the date first; the numeric ones pass nullptr.
    int WriteLine(const std::string* dateText, dalvo::PostingLine& line);

    std::unique_ptr<dalvo::CPostingEngine> m_engine;
};
