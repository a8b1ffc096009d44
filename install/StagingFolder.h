#pragma once
// A new state of an installation folder built beside it and swapped in at
// once, so that an interrupted installation leaves the old folder whole.
// Files the installation does not write are carried over as hard links (the
// user's files stay the same files); new files are written into the staging
// folder under their final names. The exchange swaps the two trees in one
// step; the old tree is then deleted. Where the file system refuses links or
// the exchange, the folder is written in place, file by file.
#include <functional>
#include <string>

class StagingFolder {
public:
    StagingFolder() = default;
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Removes the leftovers of earlier runs beside folder, creates folder
    // when it is missing and builds its staging copy. False when the folder
    // is written in place (why goes to note).
    bool Begin(const std::string& folder, std::string* note = nullptr);
    bool Staged() const { return !m_staging.empty(); }
    // Where a file of the final tree is written now: its staging path when
    // it lies in the folder, else the path itself.
    std::string Map(const std::string& path) const;
    // The final path of a staging path (the path itself outside it).
    std::string Unmap(const std::string& path) const;
    // Syncs the staging tree, swaps it in and deletes the old tree. hook is
    // called with "swap" just before the exchange and "swapped" just after.
    bool Commit(const std::function<void(const std::string&)>& hook = {});
    // Deletes the staging tree; the folder stays as it was.
    void Discard();

    // Staging folders and old trees of folder left by an interrupted run.
    static void RemoveLeftovers(const std::string& folder);

private:
    std::string m_folder;   // the final folder, without a final '/'
    std::string m_staging;  // empty when written in place
};
