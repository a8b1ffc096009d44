/*
 * Saves and loads item files through the chunk archive and produces the text listing.
 * TransferHeader serves both directions, so writer and reader agree on the header. ReadItemFile
 * loads the table, checks the archive to its end, then opens the file a second time to compare the
 * announced item count with the items loaded. The special index is built only after all of this
 * has passed.
 */
#include "duzazore/entry/RubriqueItemFile.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/ChunkFileWrite.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "platform/FileWrite.h"

namespace itemfile {

namespace {

    constexpr int kKinds[] = {rub::kDonnee, rub::kIndemnite, rub::kDeduction, rub::kBase};
    constexpr int kFrench = 0;
    constexpr int kGerman = 1;

    void TransferHeader(CChunkArchive& ar)
    {
        ar.BeginChunk("SRUB", 1);
        // The loop variable is a copy: on loading, the word read goes into it and the constants
        // stay unchanged.
        for (int16_t word : kSrubWords)
            ar.XferShort(word);
        ar.EndChunk();
    }

    // The part of a name from its first colon on (the whole name without one).
    std::string FromColon(const std::string& name)
    {
        const size_t colon = name.find(':');
        return colon == std::string::npos ? name : name.substr(colon);
    }

    // The number of items the file's table announces; -1 when unreadable.
    int AnnouncedCount(const std::string& path)
    {
        CChunkArchive ar;
        if (ar.Open(path, true) != 0)
            return -1;
        // The archive is read in sequence, so the header must be consumed before the item table's
        // chunk can begin; reading stops after the count.
        TransferHeader(ar);
        ar.BeginChunk("FDEF", 2);
        int32_t count = 0;
        ar.XferIntAsShort(count);
        const bool read = ar.GetError() == 0;
        ar.Close();
        return read ? count : -1;
    }

}  // namespace

bool WriteItemFile(CRubriqueTable& table, const std::string& path)
{
    return WriteChunkFile(path, [&table](CChunkArchive& ar) {
        TransferHeader(ar);
        table.Serialize(ar);
        return true;
    });
}

ReadResult ReadItemFile(const std::string& path, CRubriqueTable& table)
{
    table.DeleteAll();
    CChunkArchive ar;
    const int open = ar.Open(path, true);
    // Only this code means the file could not be opened; any other nonzero result is reported as a
    // file of the wrong kind.
    if (open == CChunkArchive::kErrOpen)
        return ReadResult::kOpenFailed;
    if (open != 0)
        return ReadResult::kNotItemFile;
    TransferHeader(ar);
    table.Serialize(ar);
    // The end is checked only when loading met no error, and before Close, while the stream is
    // still open.
    bool whole = ar.GetError() == 0 && ar.ReadToVerifiedEnd();
    ar.Close();
    if (whole) {
        // The table stops quietly at the first item missing from its list.
        int read = 0;
        for (const CRubrique* p = table.GetFirst(); p; p = p->GetNext())
            ++read;
        // A file that announces 12 items but yields 9 is damaged. An unreadable count is -1, which
        // never equals a number of items, so it fails as well.
        whole = AnnouncedCount(path) == read;
    }
    if (!whole) {
        table.DeleteAll();
        return ReadResult::kDamaged;
    }
    table.BuildSpecialIndex();
    return ReadResult::kOk;
}

std::string ListingText(const CRubriqueTable& table)
{
    std::string text;
    for (int kind : kKinds) {
        for (const CRubrique* item = table.GetFirst(); item; item = item->GetNext()) {
            if (item->GetGenre() != kind)
                continue;
            for (int k = 1; k <= 5; ++k) {
                if (!item->IsUsed(k))
                    continue;
                const std::string number = item->GetFieldNum(k);
                if (!number.empty())
                    text += number + " ";
                if (item->IsSeparator())
                    text += "(s\xE9p) ";
                const std::string french = item->GetFieldLabel(k, kFrench, true);
                const std::string german = item->GetFieldLabel(k, kGerman, true);
                // The colon stays in both parts compared, so "A:Bonus" and "B:Bonus" both give
                // ":Bonus" and the brackets stay empty although the prefixes differ.
                text += french + " [" + (FromColon(german) == FromColon(french) ? "" : german) + "]\r\n";
            }
        }
    }
    return text;
}

bool WriteListing(const CRubriqueTable& table, const std::string& path)
{
    return platform::ReplaceFileText(path, ListingText(table));
}

std::optional<std::string> ListingPath(const std::string& chosen)
{
    const size_t slash = chosen.find_last_of('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    // Starting one past the first character keeps a file named just ".txt" from counting as a
    // listing; "/a/x.txt.srb" becomes "/a/x.txt". The bound keeps all four characters inside the
    // string, and the 0x20 bit folds the ASCII letters to lower case.
    for (size_t i = name + 1; i + 4 <= chosen.size(); ++i) {
        if (chosen[i] == '.' && (chosen[i + 1] | 0x20) == 't' && (chosen[i + 2] | 0x20) == 'x' &&
            (chosen[i + 3] | 0x20) == 't')
            return chosen.substr(0, i + 4);
    }
    return std::nullopt;
}

}  // namespace itemfile
