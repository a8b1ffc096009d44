/*
 * Runs operations of the outside product by name with text arguments. Each table row holds the
 * argument count and kinds, the argument that serves as buffer, and a lambda that converts the
 * texts and makes the call. ZvaGetNbParam tells a caller what to prepare; ZvaRunFunction checks
 * the arguments, runs the row and puts the buffer's text back into the list.
 */
#include "zavbridge/ZavDispatcher.h"

#include <cstring>
#include <functional>

#include "kestrom/TextFunctions.h"
#include "zavbridge/ZavOutside.h"

namespace zav {

namespace {

    // Unused places in kinds are 0. An operation with more than six arguments needs a larger array
    // here and in the callers of ZvaGetNbParam, since all six are copied whatever the count.
    struct Operation {
        const char* name;
        int count;
        int kinds[6];
        int buffer;  // the argument handed over as a buffer, -1 for none
        std::function<int(ZavChanel*, std::vector<std::string>&, char*)> call;
    };

    int Number(const std::string& text)
    {
        return ReadInt(text.c_str());
    }

    const std::vector<Operation>& Operations()
    {
        // Built once and kept, so the pointers Find returns stay valid.
        static const std::vector<Operation> kOperations = {
            {"CreateShipmentList",
             2,
             {1, 0},
             -1,
             [](ZavChanel* c, std::vector<std::string>& a, char*) {
                 return ZavCreateShipmentList(c, Number(a[0]), a[1].c_str());
             }},
            {"SendYBillFile",
             1,
             {0},
             -1,
             [](ZavChanel* c, std::vector<std::string>& a, char*) {
                 return ZavSendYBillFile(c, a[0].c_str());
             }},
            {"SendPayNetFile2",
             2,
             {0, 1},
             -1,
             [](ZavChanel* c, std::vector<std::string>& a, char*) {
                 return ZavSendPayNetFile2(c, a[0].c_str(), Number(a[1]));
             }},
            {"ReceivePayNetFile2",
             4,
             {0, 0, 1, 1},
             1,
             [](ZavChanel* c, std::vector<std::string>& a, char* b) {
                 // The caller's a[2] is not used: the size passed is that of the local buffer,
                 // which the library may fill.
                 return ZavReceivePayNetFile2(c, a[0].c_str(), b, kZavBufferSize, Number(a[3]));
             }},
            {"ReceiveYBillFile2",
             5,
             {0, 0, 1, 1, 0},
             1,
             [](ZavChanel* c, std::vector<std::string>& a, char* b) {
                 // No size is passed here; the library counts on kZavBufferSize bytes.
                 return ZavReceiveYBillFile2(c, a[0].c_str(), b, Number(a[2]), Number(a[3]), a[4].c_str());
             }},
            {"CreateAccStmtFile",
             6,
             {1, 0, 0, 0, 0, 1},
             4,
             [](ZavChanel* c, std::vector<std::string>& a, char* b) {
                 return ZavCreateAccStmtFile(c, static_cast<uint32_t>(Number(a[0])), a[1].c_str(),
                                             a[2].c_str(), a[3].c_str(), b, kZavBufferSize);
             }},
        };
        return kOperations;
    }

    const Operation* Find(const std::string& name)
    {
        for (const Operation& operation : Operations()) {
            if (name == operation.name)
                return &operation;
        }
        return nullptr;
    }

}  // namespace

int ZvaGetNbParam(const std::string& name, int& count, int* kinds)
{
    count = -1;
    const Operation* operation = Find(name);
    if (!operation)
        return 1;
    count = operation->count;
    if (kinds)
        std::memcpy(kinds, operation->kinds, sizeof operation->kinds);
    return 0;
}

int ZvaRunFunction(ZavChanel* channel, const std::string& name, std::vector<std::string>& args)
{
    const Operation* operation = Find(name);
    // Surplus arguments are ignored; too few would make the lambdas index past the end of the
    // list.
    if (!operation || args.size() < static_cast<size_t>(operation->count))
        return -1;
    char buffer[kZavBufferSize] = {};
    if (operation->buffer >= 0) {
        const std::string& text = args[operation->buffer];
        // A text of 259 bytes leaves one zero of the cleared buffer as its end; 260 would leave
        // none.
        if (text.size() >= kZavBufferSize)
            return -1;
        std::memcpy(buffer, text.c_str(), text.size());
    }
    const int result = operation->call(channel, args, buffer);
    // Done whatever the result, so after a failed call the argument holds what the buffer then
    // contains. The limit cuts a text without a closing zero at 259 bytes.
    if (operation->buffer >= 0)
        args[operation->buffer] = std::string(buffer, strnlen(buffer, kZavBufferSize - 1));
    return result;
}

}  // namespace zav
