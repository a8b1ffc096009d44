// Writing and reading a large payroll file (750 employees, and 7,500 for the
// read, 150 items, values in 12 periods) through the document's stream, side
// by side with zlib and with ISA-L's igzip alone compressing and
// decompressing the same uncompressed stream: the archive's own work is what
// the document adds to the compression library's. The igzip levels give the
// sizes and times from which the files' level is chosen (the counter "bytes"
// is the file size).
// The shipped model's file of a year of salaries read beside igzip's inflate
// of the file itself.
// Opening a file after a model update, beside the plain open of the same
// file, with 75, 750 and 7,500 employees: three chained items of the
// benchmark's own, and the shipped model whose accident deduction (AANP)
// changed its calculation.
#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "platform/SpecialFolders.h"
#include "bench/ModelDocument.h"
#include "bench/ReadAll.h"

namespace {

constexpr int kEmployees = 750;
constexpr int kItems = 150;
constexpr int kPeriods = 12;
// Items with values of one employee: each employee has a share of them.
constexpr int kItemsPerEmployee = 40;

// Items whose values a newer model asks to compute again: a few of those
// the employees have values for.
constexpr uint16_t kUpdatedItems[] = {20, 45, 70, 95, 120};

constexpr int kFirstValueItem = 11;

// Items 11 to 150, and employees with typed values in a share of them, each
// period holding a salary.
void AddStaff(CDuzazoreDoc& doc, int employees, int periods)
{
    docbuild::AddSpecialItems(doc);
    for (int n = kFirstValueItem; n <= kItems; ++n)
        docbuild::AddItem(doc, uint16_t(n), n % 3 == 0 ? rub::kDeduction : rub::kIndemnite,
                          rub::kModeNumerique, "Rubrique " + std::to_string(n));
    doc.EnsureUngroupedGroup();
    const int valueItems = kItems - kFirstValueItem + 1;
    for (int e = 0; e < employees; ++e) {
        CValueSet* set = docbuild::AddEmployee(doc, e + 1, "Nom" + std::to_string(e), "Prenom");
        for (int i = 0; i < kItemsPerEmployee; ++i) {
            const auto item = uint16_t(kFirstValueItem + (e * 7 + i) % valueItems);
            for (int p = 0; p < periods; ++p)
                set->SetValue(Fract64(int64_t(100000 + e * 13 + i * 7 + p), 2), docbuild::Value(item), p, 0);
        }
        for (int p = 0; p < periods; ++p)
            set->MarkSalary(p);
    }
}

struct LargeDocument {
    std::unique_ptr<CDuzazoreDoc> doc;
    std::string compressed;
    std::string raw;
    std::string zlibOnly;
    // The document's own items as a model file, as a newer model that
    // changed some of them, and as one that adds an item without calculation.
    enum class Model { kSame, kNewer, kAdded };
    std::string sameModel;
    std::string newerModel;
    std::string addedModel;

    explicit LargeDocument(int employees)
    {
        LangInitModules();
        CDocumentContext::Get().defaultYear = 2024;
        doc = std::make_unique<CDuzazoreDoc>();
        AddStaff(*doc, employees, kPeriods);
        const std::string folder = platform::PrivateTempFolder();
        const std::string count = employees == kEmployees ? "" : "-" + std::to_string(employees);
        compressed = folder + "/bench-document" + count + ".sal6";
        raw = folder + "/bench-document-raw" + count + ".sal6";
        zlibOnly = folder + "/bench-document-zlib" + count + ".gz";
        sameModel = folder + "/bench-model" + count + ".sal6";
        newerModel = folder + "/bench-model-newer" + count + ".sal6";
        addedModel = folder + "/bench-model-added" + count + ".sal6";
        Write(compressed, true);
        Write(raw, false);
        WriteModel(sameModel, Model::kSame);
        WriteModel(newerModel, Model::kNewer);
        WriteModel(addedModel, Model::kAdded);
    }
    ~LargeDocument()
    {
        for (const std::string& path : {compressed, raw, zlibOnly, sameModel, newerModel, addedModel})
            std::remove(path.c_str());
    }
    void WriteModel(const std::string& path, Model kind) const
    {
        CDuzazoreDoc model;
        model.GetTable().CopyFrom(doc->GetTable());
        for (const uint16_t number : kUpdatedItems) {
            if (kind == Model::kNewer)
                model.GetTable().FindByNumber(number)->SetValueReset(rub::SlotOf(rub::kValeur), 2);
        }
        if (kind == Model::kAdded)
            docbuild::AddItem(model, kItems + 1, rub::kIndemnite, rub::kModeNumerique,
                              "Rubrique ajout\xE9"
                              "e")
                ->SetIdent("AJOUTEE1");
        model.SaveFile(path);
    }
    void Write(const std::string& path, bool compress) const
    {
        CChunkArchive ar;
        ar.Open(path, false, compress);
        doc->SerializeDocument(ar);
        ar.Close();
    }
};

// Each benchmark document is made once per staff size, on first use.
template <typename Document> Document& MadeOnce(int employees)
{
    static std::map<int, std::unique_ptr<Document>> documents;
    std::unique_ptr<Document>& document = documents[employees];
    if (!document)
        document = std::make_unique<Document>(employees);
    return *document;
}

// The document of 750 employees unless told otherwise.
LargeDocument& Large(int employees = kEmployees)
{
    // The pool starts empty before the first document only: the texts of
    // those made before stay in it.
    static const bool emptied = (CStringPool::Get().Reset(), true);
    (void)emptied;
    return MadeOnce<LargeDocument>(employees);
}

// A file whose items include calculations, with 13 periods (the months and
// a thirteenth salary) computed: a sum of two typed items, an item reading
// the sum and one reading that item, and items reading other typed items. A
// newer model changes the sum's calculation; the other model is the file's
// own items.
struct CalculatedDocument {
    static constexpr int kPeriods = 13;
    static constexpr uint16_t kSum = kItems + 1;
    std::string file;
    std::string sameModel;
    std::string changedModel;

    explicit CalculatedDocument(int employees)
    {
        LangInitModules();
        CDocumentContext::Get().defaultYear = 2024;
        CDuzazoreDoc doc;
        AddStaff(doc, employees, kPeriods);
        const std::string typedItems[] = {"Rubrique 14", "Rubrique 16", "Rubrique 17", "Rubrique 19",
                                          "Rubrique 20", "Rubrique 22", "Rubrique 23"};
        Define(doc, kSum, "Somme", "@Ind:Rubrique 11 + @Ind:Rubrique 13 + 100");
        Define(doc, kSum + 1, "Double", "@Ind:Somme * 2");
        Define(doc, kSum + 2, "Plus un", "@Ind:Double + 1");
        uint16_t number = kSum + 3;
        for (const std::string& typed : typedItems)
            Define(doc, number++, "Autre " + typed, "@Ind:" + typed + " * 3");
        for (int p = 0; p < kPeriods; ++p)
            doc.CalculatePeriodAll(p, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                   CValueSet::CalcMode::RespectLock);
        const std::string stem =
            platform::PrivateTempFolder() + "/bench-calculated-" + std::to_string(employees);
        file = stem + ".sal6";
        sameModel = stem + "-model.sal6";
        changedModel = stem + "-model-changed.sal6";
        doc.SaveFile(file);
        CDuzazoreDoc model;
        model.GetTable().CopyFrom(doc.GetTable());
        model.SaveFile(sameModel);
        CRubrique* sum = model.GetTable().FindByNumber(kSum);
        sum->GetField(rub::kValeur)
            ->calcul.SetText(Compile(model, "@Ind:Rubrique 11 + @Ind:Rubrique 13 + 200"), &model.GetTable());
        sum->SetValueReset(rub::SlotOf(rub::kValeur), 2);
        model.SaveFile(changedModel);
    }
    ~CalculatedDocument()
    {
        for (const std::string& path : {file, sameModel, changedModel})
            std::remove(path.c_str());
    }
    static std::string Compile(CDuzazoreDoc& doc, const std::string& source)
    {
        std::string tokens;
        int errorPos = -1;
        if (CompileCalc(nullptr, &doc.GetTable(), source, tokens, errorPos) != 1)
            std::fprintf(stderr, "calculation not compiled: %s\n", source.c_str());
        return tokens;
    }
    static void Define(CDuzazoreDoc& doc, uint16_t number, const std::string& name, const std::string& source)
    {
        CRubrique* item = docbuild::AddItem(doc, number, rub::kIndemnite, rub::kModeNumerique, name);
        item->SetIdent("CALC" + std::to_string(1000 + number));
        item->GetField(rub::kValeur)->calcul.SetText(Compile(doc, source), &doc.GetTable());
    }
};

const CalculatedDocument& Calculated(int employees)
{
    return MadeOnce<CalculatedDocument>(employees);
}

// A file of the shipped model with a year of salaries, the shipped model
// itself, that model with the accident deduction (AANP) rounded to 5
// centimes, and one with five deductions rounded so (AVS/AI/APG, AC, AANP,
// LPP, daily sickness allowance), each marked to be computed again.
struct ShippedModelDocument {
    std::string file;
    std::string changedModel;
    std::string fiveChangedModel;

    explicit ShippedModelDocument(int employees)
    {
        platform::SilentUi silent;
        const platform::UiScope quiet(silent);
        const auto doc = MakeModelDocument(employees);
        if (!doc)
            return;
        for (int period = 0; period < kPeriods; ++period)
            doc->MakeMonthSalaries(period, -1, doc->GetPeriodFirstDay(period));
        const std::string stem =
            platform::PrivateTempFolder() + "/bench-shipped-" + std::to_string(employees);
        file = stem + ".sal6";
        doc->SaveFile(file);
        CDuzazoreDoc model;
        if (!model.LoadFile(ShippedModel()))
            return;
        changedModel = stem + "-model-changed.sal6";
        RoundToFiveCentimes(model, "DEDLAAEM");
        model.SaveFile(changedModel);
        fiveChangedModel = stem + "-model-five-changed.sal6";
        for (const char* ident : {"DEDAVSAI", "DEDACEMP", "DEDLPPEM", "DEDIJMEM"})
            RoundToFiveCentimes(model, ident);
        model.SaveFile(fiveChangedModel);
    }
    ~ShippedModelDocument()
    {
        for (const std::string& path : {file, changedModel, fiveChangedModel})
            std::remove(path.c_str());
    }
    static std::string ShippedModel() { return platform::ProgramFolder() + "/MODELE6.SAL6"; }

    // The deduction's own calculation within ARRONDI(...; 0.05).
    static void RoundToFiveCentimes(CDuzazoreDoc& model, const char* ident)
    {
        CRubrique* deduction = model.GetTable().FindById(ident);
        CCalcul& calcul = deduction->GetField(rub::kValeur)->calcul;
        std::string source;
        DecompileCalcText(nullptr, &model.GetTable(), calcul.GetText(), source);
        calcul.SetText(CalculatedDocument::Compile(model, "ARRONDI(" + source + "; 0.05)"),
                       &model.GetTable());
        // As the model's maker asks it: one step past the item's own count,
        // which an earlier model may already have raised.
        deduction->SwitchValueReset(rub::kValeur, 1);
    }
};

const ShippedModelDocument& Shipped(int employees)
{
    return MadeOnce<ShippedModelDocument>(employees);
}

// The document held in a file written by the archive, compressed or not.
std::unique_ptr<CDuzazoreDoc> ReadDocument(const std::string& path)
{
    auto doc = std::make_unique<CDuzazoreDoc>();
    CChunkArchive ar;
    ar.Open(path, true);
    doc->SerializeDocument(ar);
    ar.Close();
    return doc;
}

// The bytes through zlib's file writer, as the archive uses it.
void ZlibWrite(const std::string& path, const std::string& stream)
{
    gzFile gz = gzopen(path.c_str(), "wb");
    gzwrite(gz, stream.data(), unsigned(stream.size()));
    gzclose(gz);
}

// The first open of the file in a process, whose memory the system has yet
// to hand over, beside the first load of its bytes alone into new memory.
// One iteration each, before any other reading.
void BM_FirstRawLoad(benchmark::State& state)
{
    LargeDocument& large = Large();
    const size_t length = ReadAll(large.raw).size();
    for (auto _ : state) {
        std::vector<char> buffer(length);
        gzFile gz = gzopen(large.compressed.c_str(), "rb");
        benchmark::DoNotOptimize(gzread(gz, buffer.data(), unsigned(buffer.size())));
        gzclose(gz);
    }
}

void BM_FirstOpen(benchmark::State& state)
{
    LargeDocument& large = Large();
    CDocumentContext::Get().modelPath = large.sameModel;
    for (auto _ : state) {
        auto doc = std::make_unique<CDuzazoreDoc>();
        auto storage = std::make_unique<CDocumentStorage>(*doc);
        storage->OnOpenDocument(large.compressed);
        state.PauseTiming();
        storage->OnCloseDocument();
        storage.reset();
        doc.reset();
        state.ResumeTiming();
    }
    CDocumentContext::Get().modelPath.clear();
}

void BM_DocumentWrite(benchmark::State& state)
{
    LargeDocument& large = Large();
    for (auto _ : state)
        large.Write(large.compressed, true);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ReadAll(large.raw).size()));
}

// What a clerk waits for after "Enregistrer": open the file, save it through
// the safe save and close it, which waits for the copy-back of the save.
// Beside BM_DocumentWrite, the wait shows as the difference.
void BM_OpenSaveClose(benchmark::State& state)
{
    LargeDocument& large = Large();
    for (auto _ : state) {
        CDuzazoreDoc doc;
        CDocumentStorage storage(doc);
        storage.OnOpenDocument(large.compressed);
        doc.SetModifiedFlag(1);
        storage.OnSaveDocument(large.compressed);
        storage.OnCloseDocument();
    }
}

// The heap in use, in bytes.
size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// The value series holding a block in every set of the document.
int64_t BlocksHeld(CDuzazoreDoc& doc)
{
    int64_t blocks = 0;
    const uint16_t last = doc.GetTable().GetMaxNumber();
    for (const CValueSet* set = doc.GetEmployees(); set != nullptr; set = set->GetNext()) {
        for (uint16_t n = 1; n <= last; ++n) {
            const CRubValue* value = set->GetRubValue(rub::FieldId(n));
            for (int k = 0; value != nullptr && k < CRubValue::kSeriesCount; ++k)
                blocks += value->Series(k).HasData() ? 1 : 0;
        }
    }
    return blocks;
}

// Opening the file as a clerk does, with the model beside it: the same items
// (nothing to compute again), or a newer model that changed a few items, so
// that what they changed is computed for every salary. The counters give the
// heap the open document holds and its value blocks.
void OpenWithModel(benchmark::State& state, const std::string& model)
{
    LargeDocument& large = Large();
    CDocumentContext::Get().modelPath = model;
    size_t heap = 0;
    int64_t blocks = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto doc = std::make_unique<CDuzazoreDoc>();
        auto storage = std::make_unique<CDocumentStorage>(*doc);
        storage->OnOpenDocument(large.compressed);
        state.PauseTiming();
        heap = HeapInUse() - before;
        blocks = BlocksHeld(*doc);
        storage->OnCloseDocument();
        storage.reset();
        doc.reset();
        state.ResumeTiming();
    }
    CDocumentContext::Get().modelPath.clear();
    state.counters["heap_MB"] = double(heap) / 1e6;
    state.counters["blocks"] = double(blocks);
}

void BM_OpenPlain(benchmark::State& state)
{
    OpenWithModel(state, Large().sameModel);
}

void BM_OpenAfterModelUpdate(benchmark::State& state)
{
    OpenWithModel(state, Large().newerModel);
}

void BM_OpenAfterAddedItem(benchmark::State& state)
{
    OpenWithModel(state, Large().addedModel);
}

// One open of the file with the model beside it, in seconds; the closing is
// not timed.
double TimedOpen(const std::string& path, const std::string& model)
{
    CDocumentContext::Get().modelPath = model;
    auto doc = std::make_unique<CDuzazoreDoc>();
    auto storage = std::make_unique<CDocumentStorage>(*doc);
    const auto start = std::chrono::steady_clock::now();
    storage->OnOpenDocument(path);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    storage->OnCloseDocument();
    CDocumentContext::Get().modelPath.clear();
    return took.count();
}

// The open of a file after a changed model, and in the same iteration its
// plain open with the unchanged model: "plain_ms" is the plain open,
// "ratio" the changed model's open over it.
void TimeOpensAfterChange(benchmark::State& state, const std::string& file, const std::string& plainModel,
                          const std::string& changedModel)
{
    double plain = 0;
    double updated = 0;
    for (auto _ : state) {
        plain += TimedOpen(file, plainModel);
        const double took = TimedOpen(file, changedModel);
        updated += took;
        state.SetIterationTime(took);
    }
    state.counters["plain_ms"] = plain * 1e3 / double(state.iterations());
    state.counters["ratio"] = updated / plain;
}

// A newer model changed one calculation of the benchmark's own items.
void BM_OpenAfterCalculationChange(benchmark::State& state)
{
    const CalculatedDocument& calculated = Calculated(int(state.range(0)));
    TimeOpensAfterChange(state, calculated.file, calculated.sameModel, calculated.changedModel);
}

// A year's salaries of the shipped model's file after a changed model.
void OpenShippedAfterChange(benchmark::State& state, const std::string ShippedModelDocument::*changed)
{
    const ShippedModelDocument& shipped = Shipped(int(state.range(0)));
    if ((shipped.*changed).empty()) {
        state.SkipWithError("the model document MODELE6.SAL6 is missing");
        return;
    }
    platform::SilentUi silent;
    const platform::UiScope quiet(silent);
    TimeOpensAfterChange(state, shipped.file, ShippedModelDocument::ShippedModel(), shipped.*changed);
}

// The accident deduction's calculation changed.
void BM_OpenAfterDeductionChange(benchmark::State& state)
{
    OpenShippedAfterChange(state, &ShippedModelDocument::changedModel);
}

// Five deductions' calculations changed.
void BM_OpenAfterFiveDeductionsChange(benchmark::State& state)
{
    OpenShippedAfterChange(state, &ShippedModelDocument::fiveChangedModel);
}

// The document's own work: the same stream written and read uncompressed.
void BM_DocumentWritePlain(benchmark::State& state)
{
    LargeDocument& large = Large();
    for (auto _ : state)
        large.Write(large.raw, false);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ReadAll(large.raw).size()));
}

void BM_DocumentReadPlain(benchmark::State& state)
{
    LargeDocument& large = Large();
    for (auto _ : state) {
        auto doc = ReadDocument(large.raw);
        benchmark::DoNotOptimize(doc->GetEmployeeCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ReadAll(large.raw).size()));
}

// The same uncompressed bytes through zlib's file writer, as the archive uses it.
void BM_ZlibCompress(benchmark::State& state)
{
    LargeDocument& large = Large();
    const std::string stream = ReadAll(large.raw);
    for (auto _ : state)
        ZlibWrite(large.zlibOnly, stream);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

// The document read is freed outside the timing: closing a document is not
// part of reading one (BM_DocumentFree times it).
void BM_DocumentRead(benchmark::State& state)
{
    LargeDocument& large = Large(int(state.range(0)));
    for (auto _ : state) {
        auto doc = ReadDocument(large.compressed);
        const int employees = doc->GetEmployeeCount();
        state.PauseTiming();
        if (employees != state.range(0))
            state.SkipWithError("the file did not read whole");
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
        auto doc = ReadDocument(large.compressed);
        state.ResumeTiming();
        doc.reset();
    }
}

void BM_ZlibDecompress(benchmark::State& state)
{
    LargeDocument& large = Large();
    const std::string stream = ReadAll(large.raw);
    ZlibWrite(large.zlibOnly, stream);
    std::vector<char> buffer(stream.size());
    for (auto _ : state) {
        gzFile gz = gzopen(large.zlibOnly.c_str(), "rb");
        benchmark::DoNotOptimize(gzread(gz, buffer.data(), unsigned(buffer.size())));
        gzclose(gz);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

// igzip compressing the whole stream at once into one gzip member, in
// buffers made beforehand.
struct IsalBuffers {
    std::vector<uint8_t> level;
    std::string out;
    IsalBuffers(size_t streamSize, int levelNumber)
        : level(levelNumber == 0   ? 0
                : levelNumber == 1 ? ISAL_DEF_LVL1_DEFAULT
                : levelNumber == 2 ? ISAL_DEF_LVL2_DEFAULT
                                   : ISAL_DEF_LVL3_DEFAULT)
        , out(streamSize + streamSize / 8 + 65536, '\0')
    {
    }
};

size_t IsalGzip(const std::string& stream, int level, IsalBuffers& buffers)
{
    std::vector<uint8_t>& levelBuffer = buffers.level;
    std::string& out = buffers.out;
    isal_zstream s;
    isal_deflate_init(&s);
    s.gzip_flag = IGZIP_GZIP;
    s.level = uint32_t(level);
    s.level_buf = levelBuffer.empty() ? nullptr : levelBuffer.data();
    s.level_buf_size = uint32_t(levelBuffer.size());
    s.end_of_stream = 1;
    s.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(stream.data()));
    s.avail_in = uint32_t(stream.size());
    s.next_out = reinterpret_cast<uint8_t*>(out.data());
    s.avail_out = uint32_t(out.size());
    isal_deflate(&s);
    return s.total_out;
}

void BM_IsalCompress(benchmark::State& state)
{
    const std::string stream = ReadAll(Large().raw);
    IsalBuffers buffers(stream.size(), int(state.range(0)));
    size_t size = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(size = IsalGzip(stream, int(state.range(0)), buffers));
    state.counters["bytes"] = double(size);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

// Decompressing the level-1 member, whole or in pieces of 256 KB as a
// streaming reader takes it, of the file of 750 or 7,500 employees.
void BM_IsalDecompress(benchmark::State& state)
{
    const std::string stream = ReadAll(Large(int(state.range(1))).raw);
    IsalBuffers buffers(stream.size(), 1);
    std::string member = buffers.out.substr(0, IsalGzip(stream, 1, buffers));
    std::vector<uint8_t> out(stream.size());
    const auto piece = uint32_t(state.range(0) == 0 ? out.size() : size_t(state.range(0)));
    auto s = std::make_unique<inflate_state>();
    for (auto _ : state) {
        isal_inflate_init(s.get());
        s->crc_flag = ISAL_GZIP;
        s->next_in = reinterpret_cast<uint8_t*>(member.data());
        s->avail_in = uint32_t(member.size());
        size_t made = 0;
        while (s->block_state != ISAL_BLOCK_FINISH && made < out.size()) {
            s->next_out = out.data() + made;
            s->avail_out = uint32_t(std::min<size_t>(piece, out.size() - made));
            if (isal_inflate(s.get()) != ISAL_DECOMP_OK)
                break;
            made = s->total_out;
        }
        benchmark::DoNotOptimize(made);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

// The shipped model's file of a year of salaries read (the document freed
// outside the time), beside igzip inflating that file's own gzip member into
// a buffer made beforehand, in the same iteration: "isal_ms" is the inflate,
// "ratio" the read over it.
void BM_ShippedRead(benchmark::State& state)
{
    const ShippedModelDocument& shipped = Shipped(int(state.range(0)));
    if (shipped.file.empty()) {
        state.SkipWithError("the model document MODELE6.SAL6 is missing");
        return;
    }
    std::string member = ReadAll(shipped.file);
    std::vector<uint8_t> out(member.size() * 64);
    auto inflater = std::make_unique<inflate_state>();
    double read = 0;
    double inflated = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto doc = ReadDocument(shipped.file);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        read += took.count();
        state.SetIterationTime(took.count());
        if (doc->GetEmployeeCount() != state.range(0))
            state.SkipWithError("the file did not read whole");
        doc.reset();
        start = std::chrono::steady_clock::now();
        isal_inflate_init(inflater.get());
        inflater->crc_flag = ISAL_GZIP;
        inflater->next_in = reinterpret_cast<uint8_t*>(member.data());
        inflater->avail_in = uint32_t(member.size());
        inflater->next_out = out.data();
        inflater->avail_out = uint32_t(out.size());
        const int code = isal_inflate(inflater.get());
        inflated += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != ISAL_DECOMP_OK || inflater->block_state != ISAL_BLOCK_FINISH)
            state.SkipWithError("the file is not one whole gzip member");
    }
    state.counters["isal_ms"] = inflated * 1e3 / double(state.iterations());
    state.counters["ratio"] = read / inflated;
}

BENCHMARK(BM_FirstRawLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSaveClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAfterModelUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAfterAddedItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAfterCalculationChange)
    ->Arg(75)
    ->Arg(750)
    ->Arg(7500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAfterDeductionChange)
    ->Arg(75)
    ->Arg(750)
    ->Arg(7500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAfterFiveDeductionsChange)
    ->Arg(750)
    ->Arg(7500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedRead)->Arg(750)->Arg(7500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentRead)->Arg(kEmployees)->Arg(7500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentWritePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentReadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDecompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsalCompress)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsalDecompress)->ArgsProduct({{0, 262144}, {kEmployees, 7500}})->Unit(benchmark::kMillisecond);

}  // namespace
