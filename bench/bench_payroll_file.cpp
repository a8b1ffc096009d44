// Writing and reading a real payroll file, the model with 75, 750 and 7,500
// employees paid in every period of the year, beside ISA-L alone deflating
// (at the files' level) and inflating the same bytes in memory, both timed
// in each iteration. The time column is the program's; the counter "x_isal"
// is the program's time over ISA-L's, the share of the document's own
// serialisation; "isal_ms" is ISA-L's time. "x_isal_best" is the ratio of
// the fastest iteration of each, which other work of the machine disturbs
// least. "gzip_ms" is the program's own gzip stream alone writing or
// reading the same bytes in the pieces the document's stream hands it: the
// time beyond it is the document's serialisation.
#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/ModelDocument.h"
#include "kestrom/CGzipStream.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"
#include "bench/ReadAll.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// ISA-L alone: one gzip member made from the whole stream, and the stream
// made again from it, in buffers made beforehand.
class IsalAlone {
public:
    explicit IsalAlone(size_t streamSize)
        : m_level(ISAL_DEF_LVL1_DEFAULT)
        , m_out(streamSize + streamSize / 8 + 65536)
        , m_inflated(streamSize)
        , m_inflate(std::make_unique<inflate_state>())
    {
        static_assert(CGzipStream::kDefaultLevel == 1, "the level buffer is level 1's");
    }
    size_t Deflate(const std::string& stream)
    {
        isal_zstream s;
        isal_deflate_init(&s);
        s.gzip_flag = IGZIP_GZIP;
        s.level = CGzipStream::kDefaultLevel;
        s.level_buf = m_level.data();
        s.level_buf_size = uint32_t(m_level.size());
        s.end_of_stream = 1;
        s.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(stream.data()));
        s.avail_in = uint32_t(stream.size());
        s.next_out = m_out.data();
        s.avail_out = uint32_t(m_out.size());
        isal_deflate(&s);
        return s.total_out;
    }
    // The stream's length, 0 when the member is damaged.
    size_t Inflate(const std::string& member)
    {
        inflate_state& s = *m_inflate;
        isal_inflate_init(&s);
        s.crc_flag = ISAL_GZIP;
        s.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(member.data()));
        s.avail_in = uint32_t(member.size());
        s.next_out = m_inflated.data();
        s.avail_out = uint32_t(m_inflated.size());
        return isal_inflate(&s) == ISAL_DECOMP_OK && s.block_state == ISAL_BLOCK_FINISH ? s.total_out : 0;
    }
    const std::vector<uint8_t>& Inflated() const { return m_inflated; }

private:
    std::vector<uint8_t> m_level;
    std::vector<uint8_t> m_out;
    std::vector<uint8_t> m_inflated;
    std::unique_ptr<inflate_state> m_inflate;
};

// The model with its employees and the salaries of every period made.
std::unique_ptr<CDuzazoreDoc> MakePaidDocument(int employees)
{
    auto doc = MakeModelDocument(employees);
    if (!doc)
        return nullptr;
    for (int period = 0; period < doc->GetPeriodCount(); ++period)
        doc->MakeMonthSalaries(period, -1, doc->GetPeriodFirstDay(period));
    return doc;
}

// The file of each staff as the program writes it, and its stream.
struct PayrollFile {
    std::string path;
    std::string compressed;
    std::string stream;
};

std::string PathFor(int employees)
{
    return platform::PrivateTempFolder() + "/bench-payroll-" + std::to_string(employees) + ".sal6";
}

// The files this run wrote, removed at its end.
struct WrittenFiles {
    std::map<int, PayrollFile> files;
    ~WrittenFiles()
    {
        for (const auto& [employees, file] : files) {
            std::remove(file.path.c_str());
            std::remove((file.path + ".gzip").c_str());
        }
    }
};

WrittenFiles& Written()
{
    static WrittenFiles written;
    return written;
}

// Records the file the document was saved to.
const PayrollFile& Record(int employees)
{
    PayrollFile& file = Written().files[employees];
    file.path = PathFor(employees);
    file.compressed = ReadAll(file.path);
    // The stream's length is the member's last four bytes.
    const auto* tail = reinterpret_cast<const uint8_t*>(file.compressed.data() + file.compressed.size() - 4);
    IsalAlone isal(size_t(tail[0]) | size_t(tail[1]) << 8 | size_t(tail[2]) << 16 | size_t(tail[3]) << 24);
    const size_t length = isal.Inflate(file.compressed);
    file.stream.assign(reinterpret_cast<const char*>(isal.Inflated().data()), length);
    return file;
}

// The pieces in which the document's stream hands its bytes to the file.
constexpr size_t kPiece = 65536;

// The program's gzip stream alone: the stream written to another file, and
// the file read.
void GzipWrite(const PayrollFile& file)
{
    auto gz = CGzipStream::OpenToWrite(file.path + ".gzip");
    for (size_t at = 0; at < file.stream.size(); at += kPiece)
        gz->Write(file.stream.data() + at, std::min(kPiece, file.stream.size() - at));
    gz->Close();
}

void GzipRead(const PayrollFile& file, std::vector<uint8_t>& piece)
{
    auto gz = CGzipStream::OpenToRead(file.path);
    while (gz->Read(piece.data(), int(piece.size())) > 0) { }
}

// The times of the program, of ISA-L alone and of the program's gzip stream
// alone, iteration by iteration.
struct Times {
    double program = 0;
    double isal = 0;
    double gzip = 0;
    double bestProgram = 1e9;
    double bestIsal = 1e9;
    void Add(double programTime, double isalTime, double gzipTime)
    {
        program += programTime;
        isal += isalTime;
        gzip += gzipTime;
        bestProgram = std::min(bestProgram, programTime);
        bestIsal = std::min(bestIsal, isalTime);
    }
};

void Counters(benchmark::State& state, const Times& times, const PayrollFile& file)
{
    const auto iterations = double(state.iterations());
    state.counters["isal_ms"] = times.isal * 1000 / iterations;
    state.counters["gzip_ms"] = times.gzip * 1000 / iterations;
    state.counters["x_isal"] = times.program / times.isal;
    state.counters["x_isal_best"] = times.bestProgram / times.bestIsal;
    state.counters["stream_MB"] = double(file.stream.size()) / 1e6;
    state.counters["file_MB"] = double(file.compressed.size()) / 1e6;
}

// The paid document of that many employees saved to its file, or null with
// the benchmark skipped.
std::unique_ptr<CDuzazoreDoc> WritePaidFile(benchmark::State& state, int employees)
{
    auto doc = MakePaidDocument(employees);
    if (doc && doc->SaveFile(PathFor(employees)))
        return doc;
    state.SkipWithError("the model document MODELE6.SAL6 is missing, or the file was not written");
    return nullptr;
}

void BM_WriteFile(benchmark::State& state)
{
    platform::SilentUi silent;
    const platform::UiScope quiet(silent);
    const int employees = int(state.range(0));
    const auto doc = WritePaidFile(state, employees);
    if (!doc)
        return;
    const PayrollFile& file = Record(employees);
    IsalAlone isal(file.stream.size());
    Times times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        doc->SaveFile(file.path);
        const Clock::time_point saved = Clock::now();
        benchmark::DoNotOptimize(isal.Deflate(file.stream));
        const Clock::time_point deflated = Clock::now();
        GzipWrite(file);
        times.Add(Seconds(start, saved), Seconds(saved, deflated), Seconds(deflated, Clock::now()));
        state.SetIterationTime(Seconds(start, saved));
    }
    Counters(state, times, file);
}

// The document read is freed outside the timing.
void BM_ReadFile(benchmark::State& state)
{
    platform::SilentUi silent;
    const platform::UiScope quiet(silent);
    const int employees = int(state.range(0));
    if (Written().files.count(employees) == 0 && !WritePaidFile(state, employees))
        return;
    const PayrollFile& file = Record(employees);
    IsalAlone isal(file.stream.size());
    Times times;
    std::vector<uint8_t> piece(kPiece);
    for (auto _ : state) {
        auto doc = std::make_unique<CDuzazoreDoc>();
        const Clock::time_point start = Clock::now();
        const bool read = doc->LoadFile(file.path);
        const Clock::time_point loaded = Clock::now();
        benchmark::DoNotOptimize(isal.Inflate(file.compressed));
        const Clock::time_point inflated = Clock::now();
        if (!read) {
            state.SkipWithError("the file did not read");
            break;
        }
        GzipRead(file, piece);
        times.Add(Seconds(start, loaded), Seconds(loaded, inflated), Seconds(inflated, Clock::now()));
        state.SetIterationTime(Seconds(start, loaded));
        doc.reset();
    }
    Counters(state, times, file);
}

BENCHMARK(BM_WriteFile)->Arg(75)->Arg(750)->Arg(7500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFile)->Arg(75)->Arg(750)->Arg(7500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
