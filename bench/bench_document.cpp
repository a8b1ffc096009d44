// Writing and reading a large payroll file (750 employees, 150 items, values
// in 12 periods) through the document's stream, side by side with zlib alone
// compressing and decompressing the same uncompressed stream: the archive's
// own work is what the document adds to zlib's.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kEmployees = 750;
constexpr int kItems = 150;
constexpr int kPeriods = 12;
// Items with values of one employee: each employee has a share of them.
constexpr int kItemsPerEmployee = 40;

struct LargeDocument {
    std::unique_ptr<CDuzazoreDoc> doc;
    std::string compressed;
    std::string raw;
    std::string zlibOnly;

    LargeDocument()
    {
        LangInitModules();
        CStringPool::Get().Reset();
        CDocumentContext::Get().defaultYear = 2024;
        doc = std::make_unique<CDuzazoreDoc>();
        docbuild::AddSpecialItems(*doc);
        const int firstValueItem = 11;
        for (int n = firstValueItem; n <= kItems; ++n)
            docbuild::AddItem(*doc, uint16_t(n), n % 3 == 0 ? rub::kDeduction : rub::kIndemnite,
                              rub::kModeNumerique, "Rubrique " + std::to_string(n));
        doc->EnsureUngroupedGroup();
        const int valueItems = kItems - firstValueItem + 1;
        for (int e = 0; e < kEmployees; ++e) {
            CValueSet* set = docbuild::AddEmployee(*doc, e + 1, "Nom" + std::to_string(e), "Prenom");
            for (int i = 0; i < kItemsPerEmployee; ++i) {
                const auto item = uint16_t(firstValueItem + (e * 7 + i) % valueItems);
                for (int p = 0; p < kPeriods; ++p)
                    set->SetValue(Fract64(int64_t(100000 + e * 13 + i * 7 + p), 2), docbuild::Value(item), p,
                                  0);
            }
        }
        const std::string folder = platform::PrivateTempFolder();
        compressed = folder + "/bench-document.sal6";
        raw = folder + "/bench-document-raw.sal6";
        zlibOnly = folder + "/bench-document-zlib.gz";
        Write(compressed, true);
        Write(raw, false);
    }
    ~LargeDocument()
    {
        for (const std::string& path : {compressed, raw, zlibOnly})
            std::remove(path.c_str());
    }
    void Write(const std::string& path, bool compress) const
    {
        CChunkArchive ar;
        ar.Open(path, false, compress);
        doc->SerializeDocument(ar);
        ar.Close();
    }
};

LargeDocument& Large()
{
    static LargeDocument large;
    return large;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

void BM_DocumentWrite(benchmark::State& state)
{
    LargeDocument& large = Large();
    for (auto _ : state)
        large.Write(large.compressed, true);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ReadAll(large.raw).size()));
}

// The same uncompressed bytes through zlib's file writer, as the archive uses it.
void BM_ZlibCompress(benchmark::State& state)
{
    LargeDocument& large = Large();
    const std::string stream = ReadAll(large.raw);
    for (auto _ : state) {
        gzFile gz = gzopen(large.zlibOnly.c_str(), "wb");
        gzwrite(gz, stream.data(), unsigned(stream.size()));
        gzclose(gz);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

// The document read is freed outside the timing: closing a document is not
// part of reading one (BM_DocumentFree times it).
void BM_DocumentRead(benchmark::State& state)
{
    LargeDocument& large = Large();
    for (auto _ : state) {
        auto doc = std::make_unique<CDuzazoreDoc>();
        CChunkArchive ar;
        ar.Open(large.compressed, true);
        doc->SerializeDocument(ar);
        ar.Close();
        benchmark::DoNotOptimize(doc->GetEmployeeCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ReadAll(large.raw).size()));
}

void BM_DocumentFree(benchmark::State& state)
{
    LargeDocument& large = Large();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CDuzazoreDoc>();
        CChunkArchive ar;
        ar.Open(large.compressed, true);
        doc->SerializeDocument(ar);
        ar.Close();
        state.ResumeTiming();
        doc.reset();
    }
}

void BM_ZlibDecompress(benchmark::State& state)
{
    LargeDocument& large = Large();
    const std::string stream = ReadAll(large.raw);
    {
        gzFile gz = gzopen(large.zlibOnly.c_str(), "wb");
        gzwrite(gz, stream.data(), unsigned(stream.size()));
        gzclose(gz);
    }
    std::vector<char> buffer(stream.size());
    for (auto _ : state) {
        gzFile gz = gzopen(large.zlibOnly.c_str(), "rb");
        benchmark::DoNotOptimize(gzread(gz, buffer.data(), unsigned(buffer.size())));
        gzclose(gz);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

BENCHMARK(BM_DocumentWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDecompress)->Unit(benchmark::kMillisecond);

}  // namespace
