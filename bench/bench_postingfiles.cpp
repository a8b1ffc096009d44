// The posting library at the twelfth month of a year for 750 employees,
// one line per employee for four items: opening the exchange files that
// hold eleven series of 3,000 lines, writing 3,000 lines and closing the
// series (files written). Beside it, plain reading and writing of the same
// bytes; and the first month, to compare the cost per line.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "dalvo32/CDalvo32.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "kestrom/KestromClock.h"
#include "platform/SilentUi.h"

namespace {

constexpr int kEmployees = 750;
constexpr const char* kAccounts[4][2] = {
    {"5000", "1020"}, {"5700", "2270"}, {"5710", "2271"}, {"5720", "2272"}};

// Dialogs 178 and 187 answer OK; the rest as a user who closes them.
class PostingUi : public platform::SilentUi {
public:
    int RunDialog(int, platform::DialogState&) override { return platform::kOk; }
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Year {
    std::string folder;
    std::string document;
    PostingUi ui;

    Year()
    {
        char pattern[] = "/tmp/bench-posting-XXXXXX";
        folder = mkdtemp(pattern);
        document = folder + "/Salaires 2024.sal6";
        std::ofstream(folder + "/Compta 2024.cre");
        std::ofstream plan(folder + "/Compta 2024.crp");
        plan << "DATEBEG=01.01.2024\nDATEEND=31.12.2024\nBEGIN=COMPTES\n";
        for (const auto& pair : kAccounts)
            plan << "ENTRY\nNUMBER=" << pair[0] << "\nENTRY\nNUMBER=" << pair[1] << "\n";
        plan << "END=\n";
        plan.close();
        std::ofstream(folder + "/Salaires 2024.ecs")
            << "#DALVO\t9.1 \tECS\r\n\r\n#NEXT\t0\r\n#VALID\t0\r\n\r\n"
               "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"Compta 2024.cre\"; 5; 0\r\n\r\n#UNIQUE\t1\r\n\r\n"
               "\r\n#END\r\n";
        platform::SetUi(&ui);
        KestromClock::Set([] { return LocalTime{2024, 12, 31, 10, 0, 0}; });
    }
    ~Year()
    {
        platform::SetUi(nullptr);
        KestromClock::Set({});
        const std::string command = "rm -rf '" + folder + "'";
        [[maybe_unused]] const int removed = std::system(command.c_str());
    }

    // One month posted: File, a line per employee and item, Check.
    void Post(int month, uint32_t& last) const
    {
        CDalvo32 dalvo;
        dalvo.File(document, 2, &last);
        dalvo::Day date = 0;
        dalvo::DayFromDate(2024, month, 28, date);
        for (int e = 0; e < kEmployees; ++e) {
            for (const auto& pair : kAccounts) {
                const std::string amount = std::to_string(1000 + e) + ".50";
                dalvo.Write(date, pair[0], pair[1], "S-" + std::to_string(e), "Salaire", amount, "", "", "",
                            1, uint32_t(e), 0, nullptr, 0);
            }
        }
        dalvo.Check(last, date);
    }
};

std::string Target(const Year& y)
{
    return y.folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs";
}

void PostMonth(benchmark::State& state, int month)
{
    dalvo::CDalvoContext::Get().Reset();
    Year year;
    uint32_t last = 0;
    for (int m = 1; m < month; ++m)
        year.Post(m, last);
    const std::string main = Slurp(year.folder + "/Salaires 2024.ecs");
    const std::string target = Slurp(Target(year));
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(year.folder + "/Salaires 2024.ecs", std::ios::binary) << main;
        std::ofstream(Target(year), std::ios::binary) << target;
        uint32_t number = last;
        state.ResumeTiming();
        year.Post(month, number);
    }
    state.counters["bytes"] = double(Slurp(Target(year)).size());
    state.counters["lines"] = double(kEmployees * 4);
    state.counters["ns/line"] = benchmark::Counter(
        double(kEmployees * 4), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PostingFirstMonth(benchmark::State& state)
{
    PostMonth(state, 1);
}

void BM_PostingTwelfthMonth(benchmark::State& state)
{
    PostMonth(state, 12);
}

// The same bytes read and written without the library: the floor.
void BM_PlainReadAndWriteOfTheFiles(benchmark::State& state)
{
    dalvo::CDalvoContext::Get().Reset();
    Year year;
    uint32_t last = 0;
    for (int m = 1; m <= 12; ++m)
        year.Post(m, last);
    const std::string path = Target(year);
    for (auto _ : state) {
        const std::string bytes = Slurp(path);
        std::ofstream(path + ".copy", std::ios::binary) << bytes;
        benchmark::DoNotOptimize(bytes.data());
    }
}

BENCHMARK(BM_PostingFirstMonth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PostingTwelfthMonth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainReadAndWriteOfTheFiles)->Unit(benchmark::kMillisecond);

}  // namespace
