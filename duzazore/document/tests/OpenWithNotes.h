#pragma once
// Opens a payroll file whose open shows the notes of what it changed (a model
// update, a table mended) and hands back their text, for the tests to read.
#include <string>

#include "duzazore/core/CNotesState.h"
#include "duzazore/document/CDocumentStorage.h"
#include "platform/DialogState.h"
#include "testsupport/TestUi.h"

inline bool OpenWithNotes(CDocumentStorage& storage, const std::string& path, std::string& notes)
{
    norvale::testing::TestUi().ExpectDialog(
        CNotesState::kTemplate, platform::kOk,
        [&notes](platform::DialogState& state) { notes = static_cast<CNotesState&>(state).m_text; });
    return storage.OnOpenDocument(path);
}
