#include "zavbridge/ZavOutside.h"

#include "zavbridge/CZavLibrary.h"
#include "zavbridge/ContractFile.h"
#include "zavbridge/ZavCall.h"
#include "zavbridge/ZavChanel.h"

namespace zav {

namespace {

    // Calls the outside function of type Fn by name with the contracts folder
    // and the arguments.
    template <class Fn, class... Args> int Call(const ZavChanel* channel, const char* name, Args... args)
    {
        if (!channel)
            return -1;
        const std::string folder = channel->contractsDir;
        return RunZavCall(channel, name, [&](void* function) {
            return static_cast<int>(reinterpret_cast<Fn*>(function)(folder.c_str(), args...));
        });
    }

    void Terminate(char* buffer, uint32_t size)
    {
        if (buffer && size > 0)
            buffer[size - 1] = '\0';
    }

}  // namespace

int ZavCommParams(ZavChanel* channel, int mode)
{
    return Call<ZAV_CommParams_Fn>(channel, "ZAV_CommParams", int32_t(mode));
}

int ZavShowList(ZavChanel* channel)
{
    return Call<ZAV_ShowList_Fn>(channel, "ZAV_ShowList");
}

int ZavReceiveFile(ZavChanel* channel, uint32_t contract, uint32_t type, char* buffer, uint32_t size)
{
    const int result = Call<ZAV_ReceiveFile_Fn>(channel, "ZAV_ReceiveFile", contract, type, buffer, size);
    Terminate(buffer, size);
    return result;
}

int ZavSendFileEx(ZavChanel* channel, const char* file, uint32_t flags)
{
    return Call<ZAV_SendFileEx_Fn>(channel, "ZAV_SendFileEx", file, flags);
}

int ZavDeleteContract(ZavChanel* channel, uint32_t contract)
{
    return Call<ZAV_DeleteContract_Fn>(channel, "ZAV_DeleteContract", contract);
}

int ZavCreateShipmentList(ZavChanel* channel, int value, const char* text)
{
    return Call<ZAV_CreateShipmentList_Fn>(channel, "ZAV_CreateShipmentList", int32_t(value), text);
}

int ZavCreateAccStmtFile(ZavChanel* channel, uint32_t number, const char* text1, const char* text2,
                         const char* text3, char* out, uint32_t size)
{
    const int result = Call<ZAV_CreateAccStmtFile_Fn>(channel, "ZAV_CreateAccStmtFile", number, text1, text2,
                                                      text3, out, size);
    Terminate(out, size);
    return result;
}

int ZavReceivePayNetFile2(ZavChanel* channel, const char* text, char* out, uint32_t size, int value)
{
    const int result =
        Call<ZAV_ReceivePayNetFile2_Fn>(channel, "ZAV_ReceivePayNetFile2", text, out, size, int32_t(value));
    Terminate(out, size);
    return result;
}

int ZavReceiveYBillFile2(ZavChanel* channel, const char* text, char* out, int value1, int value2,
                         const char* text2)
{
    const int result = Call<ZAV_ReceiveYBillFile2_Fn>(channel, "ZAV_ReceiveYBillFile2", text, out,
                                                      int32_t(value1), int32_t(value2), text2);
    Terminate(out, kZavBufferSize);
    return result;
}

int ZavSendYBillFile(ZavChanel* channel, const char* file)
{
    return Call<ZAV_SendYBillFile_Fn>(channel, "ZAV_SendYBillFile", file);
}

int ZavSendPayNetFile2(ZavChanel* channel, const char* file, int value)
{
    return Call<ZAV_SendPayNetFile2_Fn>(channel, "ZAV_SendPayNetFile2", file, int32_t(value));
}

int ZavGetContractList(ZavChanel* channel, std::vector<std::string>& out)
{
    CZavLibrary& library = CZavLibrary::Get();
    if (!channel || !library.Loaded())
        return -1;
    int result = 0;
    if (void* function = library.Lookup("ZAV_CreateContractList"))
        result = reinterpret_cast<ZAV_CreateContractList_Fn*>(function)(channel->contractsDir.c_str());
    ReadContractFile(*channel);
    out = channel->contracts;
    return result;
}

}  // namespace zav
