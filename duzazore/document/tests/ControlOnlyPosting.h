#pragma once
// A fake posting library for the tests of opening, saving and backups: they
// only control the link and list the exchange files, so any posting or undo
// call fails the test.
#include <gtest/gtest.h>

#include "duzazore/document/CPostingLibrary.h"

class ControlOnlyPosting : public CPostingLibrary {
public:
    int File(const std::string&, int16_t, uint32_t*) override { return Unexpected(); }
    void SetBackUp(const std::string&) override { Unexpected(); }
    int Write(int32_t, const std::string&, const std::string&, const std::string&, const std::string&,
              const std::string&, const std::string&, const std::string&, const std::string&, int, uint32_t,
              uint16_t, const std::vector<int16_t>&) override
    {
        return Unexpected();
    }
    int Check(uint32_t&, int32_t) override { return Unexpected(); }
    int UndoList(uint32_t&) override { return Unexpected(); }
    int UndoLast(uint32_t&) override { return Unexpected(); }

private:
    static int Unexpected()
    {
        ADD_FAILURE() << "a posting call where only the link is read";
        return 1;
    }
};
