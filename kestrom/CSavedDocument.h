#pragma once
// What the safe save needs of the document it saves: after a failed
// copy-back the document is marked modified so that the user saves again.
// Called from the copy-back's worker thread.
class CSavedDocument {
public:
    virtual ~CSavedDocument() = default;
    virtual void SetModifiedFlag(int modified) = 0;
};
