// A stand-in for the outside e-transfer product's library, for the bridge's
// tests. It opens no window; it is driven by files in "trel-double/" inside
// the contracts folder it is given:
//   contracts         its contracts, one a line: number|name|contract|DTA_OUT|EZG_OUT|ESR_IN
//   TrelContract.dat  when present, the contract file it writes, as it stands
//   add               lines added to its contracts by ZAV_CommParams
//   v11               the records ZAV_ReceiveFile delivers into the buffer's
//                     file, or into the path given in "v11-path", which it
//                     then writes into the buffer
//   result-<function> the result to give (0 without it)
//   output-<function> bytes written into the output buffer, cut at its size
//                     without a terminating zero
//   hold-<function>   while it exists, the call waits
//   log               one line a call: the function, the thread id, the arguments
// Built without TREL_WITHOUT_FUNCTIONS it offers the twelve functions.
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zavbridge/TrelApi.h"

#ifndef TREL_WITHOUT_FUNCTIONS
namespace {

std::string Dir(const char* folder)
{
    return std::string(folder ? folder : "") + "/trel-double/";
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& bytes, bool append = false)
{
    std::ofstream(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc)) << bytes;
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Logs the call, waits while it is held, and gives the scripted result.
int32_t Enter(const char* folder, const char* function, const std::vector<std::string>& args)
{
    const std::string dir = Dir(folder);
    std::string line = std::string(function) + "\t" + std::to_string(syscall(SYS_gettid));
    for (const std::string& arg : args)
        line += "\t" + arg;
    Write(dir + "log", line + "\n", true);
    while (Exists(dir + "hold-" + function))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string result = Read(dir + "result-" + function);
    return result.empty() ? 0 : std::stoi(result);
}

void Output(const char* folder, const char* function, char* out, uint32_t size)
{
    const std::string path = Dir(folder) + "output-" + function;
    if (!out || size == 0 || !Exists(path))
        return;
    const std::string bytes = Read(path);
    std::memcpy(out, bytes.data(), std::min<size_t>(bytes.size(), size));
    if (bytes.size() < size)
        out[bytes.size()] = '\0';
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '|');)
        fields.push_back(field);
    fields.resize(6);
    return fields;
}

std::string ContractFile(const std::string& contracts)
{
    std::string trel = "[TREL]\r\n";
    std::string sections;
    int n = 0;
    for (const std::string& line : Lines(contracts)) {
        const std::vector<std::string> f = Fields(line);
        trel += "BC" + std::to_string(++n) + "=" + f[0] + "\r\n";
        sections += "[" + f[0] + "]\r\nNAME=" + f[1] + "\r\nCONTRACT=" + f[2] + "\r\nDTA_OUT=" + f[3] +
                    "\r\nEZG_OUT=" + f[4] + "\r\nESR_IN=" + f[5] + "\r\n";
    }
    return trel + sections;
}

std::string Text(const char* text)
{
    return text ? text : "(null)";
}

}  // namespace

extern "C" {

ZAV_CreateContractList_Fn ZAV_CreateContractList;
ZAV_CommParams_Fn ZAV_CommParams;
ZAV_ShowList_Fn ZAV_ShowList;
ZAV_ReceiveFile_Fn ZAV_ReceiveFile;
ZAV_SendFileEx_Fn ZAV_SendFileEx;
ZAV_DeleteContract_Fn ZAV_DeleteContract;
ZAV_CreateShipmentList_Fn ZAV_CreateShipmentList;
ZAV_CreateAccStmtFile_Fn ZAV_CreateAccStmtFile;
ZAV_ReceivePayNetFile2_Fn ZAV_ReceivePayNetFile2;
ZAV_ReceiveYBillFile2_Fn ZAV_ReceiveYBillFile2;
ZAV_SendYBillFile_Fn ZAV_SendYBillFile;
ZAV_SendPayNetFile2_Fn ZAV_SendPayNetFile2;

__attribute__((visibility("default"))) int32_t ZAV_CreateContractList(const char* folder)
{
    const int32_t result = Enter(folder, "ZAV_CreateContractList", {Text(folder)});
    const std::string dir = Dir(folder);
    const std::string given = dir + "TrelContract.dat";
    Write(std::string(folder) + "/TrelContract.dat",
          Exists(given) ? Read(given) : ContractFile(Read(dir + "contracts")));
    return result;
}

__attribute__((visibility("default"))) int32_t ZAV_CommParams(const char* folder, int32_t mode)
{
    const int32_t result = Enter(folder, "ZAV_CommParams", {Text(folder), std::to_string(mode)});
    const std::string dir = Dir(folder);
    if (Exists(dir + "add")) {
        Write(dir + "contracts", Read(dir + "add"), true);
        std::filesystem::remove(dir + "add");
    }
    return result;
}

__attribute__((visibility("default"))) int32_t ZAV_ShowList(const char* folder)
{
    return Enter(folder, "ZAV_ShowList", {Text(folder)});
}

__attribute__((visibility("default"))) int32_t ZAV_ReceiveFile(const char* folder, uint32_t contract,
                                                               uint32_t type, char* buffer, uint32_t size)
{
    const int32_t result = Enter(
        folder, "ZAV_ReceiveFile",
        {Text(folder), std::to_string(contract), std::to_string(type), Text(buffer), std::to_string(size)});
    const std::string dir = Dir(folder);
    if (Exists(dir + "v11")) {
        const std::string other = Read(dir + "v11-path");
        Write(other.empty() ? std::string(buffer) : other, Read(dir + "v11"));
        if (!other.empty() && other.size() < size)
            std::strcpy(buffer, other.c_str());
    }
    Output(folder, "ZAV_ReceiveFile", buffer, size);
    return result;
}

__attribute__((visibility("default"))) int32_t ZAV_SendFileEx(const char* folder, const char* file,
                                                              uint32_t flags)
{
    return Enter(folder, "ZAV_SendFileEx", {Text(folder), Text(file), std::to_string(flags)});
}

__attribute__((visibility("default"))) int32_t ZAV_DeleteContract(const char* folder, uint32_t contract)
{
    const int32_t result = Enter(folder, "ZAV_DeleteContract", {Text(folder), std::to_string(contract)});
    const std::string dir = Dir(folder);
    std::string kept;
    for (const std::string& line : Lines(Read(dir + "contracts"))) {
        if (Fields(line)[0] != std::to_string(contract))
            kept += line + "\n";
    }
    Write(dir + "contracts", kept);
    return result;
}

__attribute__((visibility("default"))) int32_t ZAV_CreateShipmentList(const char* folder, int32_t value,
                                                                      const char* text)
{
    return Enter(folder, "ZAV_CreateShipmentList", {Text(folder), std::to_string(value), Text(text)});
}

__attribute__((visibility("default"))) int32_t ZAV_CreateAccStmtFile(const char* folder, uint32_t number,
                                                                     const char* text1, const char* text2,
                                                                     const char* text3, char* out,
                                                                     uint32_t size)
{
    const int32_t result = Enter(folder, "ZAV_CreateAccStmtFile",
                                 {Text(folder), std::to_string(number), Text(text1), Text(text2), Text(text3),
                                  Text(out), std::to_string(size)});
    Output(folder, "ZAV_CreateAccStmtFile", out, size);
    return result;
}

__attribute__((visibility("default"))) int32_t ZAV_ReceivePayNetFile2(const char* folder, const char* text,
                                                                      char* out, uint32_t size, int32_t value)
{
    const int32_t result =
        Enter(folder, "ZAV_ReceivePayNetFile2",
              {Text(folder), Text(text), Text(out), std::to_string(size), std::to_string(value)});
    Output(folder, "ZAV_ReceivePayNetFile2", out, size);
    return result;
}

__attribute__((visibility("default"))) int32_t ZAV_ReceiveYBillFile2(const char* folder, const char* text,
                                                                     char* out, int32_t value1,
                                                                     int32_t value2, const char* text2)
{
    const int32_t result = Enter(
        folder, "ZAV_ReceiveYBillFile2",
        {Text(folder), Text(text), Text(out), std::to_string(value1), std::to_string(value2), Text(text2)});
    Output(folder, "ZAV_ReceiveYBillFile2", out, zav::kZavBufferSize);
    return result;
}

__attribute__((visibility("default"))) int32_t ZAV_SendYBillFile(const char* folder, const char* file)
{
    return Enter(folder, "ZAV_SendYBillFile", {Text(folder), Text(file)});
}

__attribute__((visibility("default"))) int32_t ZAV_SendPayNetFile2(const char* folder, const char* file,
                                                                   int32_t value)
{
    return Enter(folder, "ZAV_SendPayNetFile2", {Text(folder), Text(file), std::to_string(value)});
}

}  // extern "C"
#else
// A library that offers none of the functions.
extern "C" __attribute__((visibility("default"))) int TrelDoubleWithoutFunctions()
{
    return 0;
}
#endif
