#pragma once
// The salary import definition dialog (1616): which item field, key or
// import mode each column of the file holds, in file order, the separator,
// the first line to read and the ".old" rename flag. The dialog works on
// copies; OK hands them to the document. The definition can also be saved to
// a definition file and loaded from one (or from a payroll file).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CDuzazoreDoc;
struct ImportDefinition;

class CImportDefinitionState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1616;
    static constexpr int kFields = 1004;
    static constexpr int kKeys = 1053;
    static constexpr int kColumns = 1003;
    static constexpr int kPutField = 1027;
    static constexpr int kPutKey = 1030;
    static constexpr int kIgnore = 1029;
    static constexpr int kRemove = 1028;
    static constexpr int kUp = 1025;
    static constexpr int kDown = 1026;
    static constexpr int kSeparator = 351;
    static constexpr int kFirstLine = 260;
    static constexpr int kDataItems = 901;
    static constexpr int kRename = 902;
    static constexpr int kSave = 1012;
    static constexpr int kOpen = 1011;
    // List item data: a key column (with the item number and the Valeur
    // code), an ignored column, the import-mode column.
    static constexpr int32_t kKeyData = 0x20010000;
    static constexpr int32_t kIgnoredData = -4;
    static constexpr int32_t kModeData = -5;
    static constexpr int kMinFirstLine = 1;
    static constexpr int kMaxFirstLine = 999;
    // The column text of the import mode.
    static constexpr const char* kModeColumn = "modeimport";
    static constexpr int kStrIgnored = 64202;  // "< ignore la colonne >"
    static constexpr int kStrMode = 64205;     // "<mode d'importation>"
    static constexpr int kStrSaveFilter = 42146;
    static constexpr int kStrLoadFilter = 42147;
    static constexpr int kStrSaveTitle = 42145;
    static constexpr int kStrLoadTitle = 42144;
    // "Ce fichier n'est pas une définition d'importation lisible." (own number)
    static constexpr int kMsgDamaged = 161690001;
    // "Ce fichier ne contient pas de définition d'importation." (own number)
    static constexpr int kMsgNoDefinition = 161690002;
    static constexpr int kMsgFirstLine = 161690003;

    struct Entry {
        std::string text;
        int32_t data = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // The document's definition in the three lists.
    explicit CImportDefinitionState(CDuzazoreDoc& doc);

    // List 1003 from the column array; 1004 and 1053 hold what it leaves.
    void FillLists(const std::vector<std::string>& columns);
    // Check box 901: the data items' values are offered too.
    void ShowDataItems(bool on);
    bool DataItemsShown() const { return m_dataItems; }

    const std::vector<Entry>& Fields() const { return m_fields; }
    const std::vector<Entry>& Keys() const { return m_keys; }
    const std::vector<Entry>& Columns() const { return m_columns; }

    // The buttons; each answers the row of list 1003 to select (-1: none).
    int PutField(int fieldRow);
    int PutKey(int keyRow);
    int Ignore();
    int Remove(int columnRow);
    int MoveUp(int columnRow);
    int MoveDown(int columnRow);

    // The column array as list 1003 gives it.
    std::vector<std::string> ColumnArray() const;
    // OK: false after the message when the first line is outside 1 to 999;
    // otherwise the document takes the definition and is marked modified.
    bool OnOK();
    // "Enregistrer" and "Ouvrir": the file chosen through the UI service.
    void SaveImportDefinition();
    void LoadImportDefinition();
    // The same without the file prompt; loading a file that cannot be read
    // leaves the dialog as it was, after a message.
    bool SaveTo(const std::string& path) const;
    bool LoadFrom(const std::string& path);

    int m_separator = 0;
    int m_firstLine = 1;
    bool m_rename = false;

private:
    Entry ColumnEntry(const std::string& column) const;
    void RefillOffered();
    int Insert(int columnRow, Entry entry);

    CDuzazoreDoc& m_doc;
    bool m_dataItems = false;
    std::vector<Entry> m_fields;
    std::vector<Entry> m_keys;
    std::vector<Entry> m_columns;
};

// Command 32841 "Importation...": dialog 1616 on the document's definition.
inline constexpr int kCmdImportDefinition = 32841;
void OnImportation(CDuzazoreDoc& doc);
