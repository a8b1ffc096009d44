// The pages of the definitions editor: what each page's controls show of
// the current item and store into it, the rules that enable and show them,
// the authorisation masks of the model's items, the calculations the page
// buttons open and the validation of names and codes.
#include <algorithm>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "duzazore/entry/CEspionState.h"
#include "duzazore/entry/CRaisonSalaireState.h"
#include "duzazore/entry/CRemettreNomsState.h"
#include "platform/UiService.h"

using namespace rub;

namespace {

using PageModel = CRubriquePageModel;

constexpr unsigned kStrCertificate = 163100354;  // the allowance points, "|"-separated
constexpr unsigned kStrDeductionPoints = 163400354;
constexpr unsigned kStrUnits = 163200370;
constexpr unsigned kStrSpecialCases = 164200350;
constexpr unsigned kStrLanguageBase = 20;
constexpr unsigned kStrNonDeclare = 717;
constexpr unsigned kStrAutre = 800;
constexpr int kMsgCodeUsed = 280;
constexpr unsigned kStrNameElsewhere = 281;
constexpr unsigned kStrNamesOfItem = 282;
constexpr char kNoCertificateBase[] = "OGKBE132";
constexpr char kAvsBase[] = "SAKDKSIW";
constexpr char kAcBase[] = "NBJKY5JZ";
constexpr char kProfessionalBase[] = "JUJW65U6";
constexpr uint32_t kAll = 0xFFFFFFFF;
constexpr uint32_t kCarryOver = 0x800000;
constexpr uint32_t kDefaultBase = 0x400000;
constexpr uint32_t kAutBases = 0x400000;

std::vector<std::string> Cut(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return pieces;
        start = bar + 1;
    }
}

bool IsNamePage(int page)
{
    return page == 1631 || page == 1634 || page == 1638 || page == 1641;
}

// A "used" box, its calculation indicator and button, its "Modifiable" box
// and the controls that follow the box.
struct UsedGroup {
    int used;
    int indicator;
    int button;
    int modifiable;
    std::vector<int> followers;
};

std::vector<UsedGroup> UsedGroups(int page)
{
    switch (page) {
    case 1632:
    case 1635:
        return {{903, 913, 1230, 923, {}},
                {902, 912, 1229, 922, {370, 280, 281}},
                {901, 911, 1244, 921, {270, 271, 400, 401, 402}}};
    case 1636:
        return {{901, 911, 1244, 921, {270, 271}}, {902, 912, 1229, 922, {370, 280, 281}}};
    case 1639:
        return {{901, 911, 1244, 921, {}}, {902, 912, 1229, 922, {}}};
    default:
        return {};
    }
}

// The calculation a page button opens: its sub-field code (0: none).
int CalculOf(int page, int button)
{
    struct Entry {
        int button;
        int k;
    };
    std::vector<Entry> entries;
    switch (page) {
    case 1632:
    case 1635:
        entries = {{1244, kDeterminant}, {1229, kQuantite}, {1230, kValeur}};
        break;
    case 1633:
    case 1640:
        entries = {{1244, kCache},       {1229, kImprime},      {1230, kNom},
                   {1231, kObligatoire}, {1234, kReouvEmploye}, {1235, kReouvEmployeur}};
        break;
    case 1636:
        entries = {{1244, kEValeur}, {1229, kEQuantite}};
        break;
    case 1638:
        entries = {{1244, kListe}};
        break;
    case 1639:
        entries = {{1244, kValeur}, {1229, kEValeur}};
        break;
    case 1641:
        entries = {{1244, kValeur}, {1229, kImprime}};
        break;
    case 1644:
        entries = {{1244, kValeur}, {1229, kImprime}, {1230, kNom}, {1231, kCache}};
        break;
    default:
        break;
    }
    for (const Entry& e : entries) {
        if (e.button == button)
            return e.k;
    }
    return 0;
}

// The controls the masks govern: id, bit, second mask.
struct Governed {
    int id;
    uint32_t bit;
    bool second;
};

std::vector<Governed> GovernedControls(int page)
{
    switch (page) {
    case 1631:
        return {{480, 0x2, true}, {409, 0x1, true}, {410, 0x1, true}};
    case 1634:
        return {{409, 0x1, true}, {410, 0x1, true}};
    case 1632:
    case 1635:
        return {{903, 0x100, false},  {913, 0x4, false},   {1230, 0x4, false}, {923, 0x2000, false},
                {902, 0x400, false},  {912, 0x8, false},   {1229, 0x8, false}, {370, 0x8, false},
                {922, 0x8000, false}, {901, 0x200, false}, {911, 0x10, false}, {1244, 0x10, false},
                {921, 0x4000, false}};
    case 1636:
        return {{901, 0x1000, false}, {911, 0x20, false}, {1244, 0x20, false}, {921, 0x20000, false},
                {902, 0x800, false},  {912, 0x40, false}, {1229, 0x40, false}, {922, 0x10000, false}};
    case 1633:
        return {{404, 0x200000, true},    {405, 0x200000, true},     {406, 0x200000, true},
                {407, 0x40000, false},    {408, 0x40000, false},     {409, 0x40000, false},
                {1244, 0x40000, false},   {410, 0x80000, false},     {411, 0x80000, false},
                {412, 0x80000, false},    {1229, 0x80000, false},    {913, 0x20000000, false},
                {914, 0x20000000, false}, {1230, 0x20000000, false}, {1231, 0x20000000, false}};
    case 1638:
        return {{901, 0x100, false},      {902, 0x1000, false},     {400, 0x20000000, false},
                {401, 0x20000000, false}, {402, 0x20000000, false}, {403, 0x20000000, false},
                {404, 0x20000000, false}, {405, 0x20000000, false}, {406, 0x20000000, false},
                {407, 0x20000000, false}};
    case 1639:
        return {{911, 0x4, false},  {1244, 0x4, false},  {921, 0x2000, false},
                {912, 0x20, false}, {1229, 0x20, false}, {922, 0x20000, false}};
    case 1640:
        return {{407, 0x40000, false},     {408, 0x40000, false},     {409, 0x40000, false},
                {1244, 0x40000, false},    {913, 0x20000000, false},  {914, 0x20000000, false},
                {1230, 0x20000000, false}, {1231, 0x20000000, false}, {917, kAll, false},
                {918, kAll, false},        {1234, kAll, false},       {1235, kAll, false}};
    case 1641:
        return {{901, 0x100, false},   {911, 0x4, false},      {1244, 0x4, false},    {921, 0x2000, false},
                {271, 0x80, false},    {912, 0x400000, false}, {407, 0x80000, false}, {408, 0x80000, false},
                {409, 0x80000, false}, {1229, 0x80000, false}};
    default:
        return {};
    }
}

// The check boxes of page 1642 and the mask bits they set.
const std::vector<Governed>& MakerBoxes()
{
    static const std::vector<Governed> boxes = {
        {901, 0x2, true},      {902, 0x1, true},      {912, 0x200000, true},  {913, 0x40000, false},
        {914, 0x80000, false}, {915, 0x80, false},    {927, 0x400000, false}, {916, 0x100, false},
        {903, 0x4, false},     {904, 0x2000, false},  {917, 0x400, false},    {905, 0x8, false},
        {906, 0x8000, false},  {918, 0x200, false},   {907, 0x10, false},     {908, 0x4000, false},
        {926, 0x1000, false},  {920, 0x20, false},    {921, 0x20000, false},  {919, 0x800, false},
        {910, 0x40, false},    {911, 0x10000, false}, {923, 0x1000000, false}};
    return boxes;
}

// The take-over edits of page 1642: sub-field, set edit (the row edit follows).
constexpr int kGralmEdits[5][2] = {
    {kValeur, 264}, {kDeterminant, 266}, {kQuantite, 268}, {kEValeur, 270}, {kEQuantite, 272}};

// The reset boxes of page 1642 after the name and position boxes: box, sub-field.
constexpr int kResetBoxes[5][2] = {
    {928, kValeur}, {929, kQuantite}, {930, kDeterminant}, {931, kEValeur}, {932, kEQuantite}};

uint32_t ModesOf(const PageModel& page, std::initializer_list<std::pair<int, uint32_t>> boxes)
{
    uint32_t bits = 0;
    for (const auto& [id, bit] : boxes) {
        if (page.Checked(id))
            bits |= bit;
    }
    return bits;
}

void CheckModes(PageModel& page, uint32_t modes, std::initializer_list<std::pair<int, uint32_t>> boxes)
{
    for (const auto& [id, bit] : boxes)
        page.SetCheck(id, (modes & bit) != 0 ? 1 : 0);
}

std::string Int(int n)
{
    return std::to_string(n);
}

}  // namespace

// ---- base boxes of page 1631

void CDefinitionsRubriquesState::AssignBaseBoxes()
{
    m_baseBoxes.assign(kBaseBoxCount, 0);
    size_t box = 0;
    for (const CRubrique* item = m_table.GetFirst(); item != nullptr && box < m_baseBoxes.size();
         item = item->GetNext()) {
        if (item->GetGenre() != kBase || item->GetDeterminantFor(m_language).empty() ||
            !item->IsUsed(kValeur))
            continue;
        std::string caption = item->GetFieldNum(kValeur);
        if (!caption.empty())
            caption += ' ';
        caption += item->GetName(MakeFieldId(item->GetNumero(), kValeur));
        m_pageModel.SetText(kFirstBaseBox + int(box), caption);
        m_baseBoxes[box++] = item->GetNumero();
    }
    for (size_t b = 0; b < m_baseBoxes.size(); ++b)
        m_pageModel.Show(kFirstBaseBox + int(b), m_baseBoxes[b] != 0);
}

// A box's base may hold the item unless the item's amount is computed from
// it, or it follows the AVS base by itself.
bool CDefinitionsRubriquesState::ComputedFrom(CRubrique& item, const CRubrique& base) const
{
    CCalcul* calcul = nullptr;
    const FieldId baseAmount = MakeFieldId(base.GetNumero(), kValeur);
    return item.GetCalcul(MakeFieldId(item.GetNumero(), kValeur), calcul) && calcul != nullptr &&
           !calcul->IsEmpty() &&
           calcul->DependsOn(baseAmount, const_cast<CRubriqueTable*>(&m_table), 0xFFFFF);
}

bool CDefinitionsRubriquesState::BaseAllowed(CRubrique& item, const CRubrique& base) const
{
    return !ComputedFrom(item, base) && !FollowsAvs(base);
}

bool CDefinitionsRubriquesState::FollowsAvs(const CRubrique& base) const
{
    if (m_document == nullptr)
        return false;
    const CDuzazoreDoc::Settings& settings = m_document->GetSettings();
    return (base.GetIdent() == kAcBase && settings.acBaseFlag == 0) ||
           (base.GetIdent() == kProfessionalBase && settings.professionalBaseFlag == 0);
}

bool CDefinitionsRubriquesState::ShownInBase(CRubrique& item, const CRubrique& base, bool member,
                                             bool byAvsBox) const
{
    if (ComputedFrom(item, base))
        return false;
    if (!FollowsAvs(base))
        return member;
    // The base follows the AVS base: the item counts for it as it counts
    // for AVS, as the AVS box shows it once the page is loaded.
    for (size_t b = 0; byAvsBox && b < m_baseBoxes.size(); ++b) {
        const CRubrique* avs = m_baseBoxes[b] != 0 ? m_table.FindByNumber(m_baseBoxes[b]) : nullptr;
        if (avs != nullptr && avs->GetIdent() == kAvsBase)
            return m_pageModel.Checked(kFirstBaseBox + int(b));
    }
    return item.IsDeterminantFor(std::string("|") + kAvsBase + '|', true, false);
}

// ---- reasons

std::vector<std::pair<std::string, int>> CDefinitionsRubriquesState::ReasonEntries() const
{
    std::vector<std::pair<std::string, int>> entries = {{LangString(kStrNonDeclare), 0}};
    for (size_t i = 0; i < m_reasons.size(); ++i) {
        if (!m_reasons[i].empty())
            entries.emplace_back(m_reasons[i].size() > 9 ? m_reasons[i].substr(9) : std::string(),
                                 int(i) + 1);
    }
    entries.emplace_back(LangString(kStrAutre), -2);
    return entries;
}

void CDefinitionsRubriquesState::SelectReason(int value)
{
    const auto entries = ReasonEntries();
    m_reasonIndex = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].second == value)
            m_reasonIndex = int(i);
    }
}

int CDefinitionsRubriquesState::ReasonValue() const
{
    const auto entries = ReasonEntries();
    return m_reasonIndex >= 0 && m_reasonIndex < int(entries.size()) ? entries[size_t(m_reasonIndex)].second
                                                                     : 0;
}

bool CDefinitionsRubriquesState::IsReasonShown() const
{
    const CRubrique* item = Current();
    return m_showReasons && m_page == 1631 && item != nullptr && item->IsUsed(kValeur);
}

// "autre...": dialog 223 on the editor's copy of the reasons; the reason
// chosen there is selected after OK, "non déclaré" after Cancel.
void CDefinitionsRubriquesState::OnOtherReason()
{
    CRaisonSalaireState dialog(m_reasons);
    m_reasonIndex = 0;
    if (platform::Ui().RunDialog(CRaisonSalaireState::kTemplate, dialog) != platform::kOk)
        return;
    m_reasons = dialog.m_reasons;
    m_reasonsChanged = true;
    m_reasonIndex = dialog.m_resultRow + 1;
}

// ---- loading a page

void CDefinitionsRubriquesState::LoadPage()
{
    CRubrique* item = Current();
    if (item == nullptr)
        return;
    if (!m_snapshot || m_snapshot->GetNumero() != item->GetNumero()) {
        m_snapshot = std::make_unique<CRubrique>(nullptr, *item);
        m_stamped = false;
    }
    if (m_page == 0 || item->IsSeparator() != (m_page == kSeparatorPage)) {
        ShowPage(m_tab, item->IsSeparator() ? 1 : 0);
        return;
    }
    PageModel& page = m_pageModel;
    const uint16_t number = item->GetNumero();
    const uint32_t modes = item->GetModes();
    const uint32_t modes2 = item->GetModes2();
    const auto name = [&](int k) {
        return item->GetName(FieldId(MakeFieldId(number, k) | kNameKeepMnemonics), m_language);
    };
    const auto has = [&](int k) { return item->HasCalcul(MakeFieldId(number, k)); };
    if (m_page == 1638 || m_page == 1639 || m_page == 1640)
        CheckModes(page, modes, {{901, kModeValeurUsed}, {902, kModeEValeurUsed}});
    if (IsNamePage(m_page)) {
        page.SetText(261, item->GetFieldNum(kValeur));
        page.SetText(260, name(kValeur));
        page.SetText(266, item->GetFieldModelNames(kValeur).GetText(0, m_language, true));
        for (int id : {1215, 266, 1026, 1025})
            page.Show(id, item->IsFromModel());
    }
    switch (m_page) {
    case 1631: {
        page.SetRadio(409, 410, (modes2 & 0x1) != 0 ? 410 : 409);
        page.SetCheck(480, (modes2 & 0x2) != 0);
        page.SetCheck(927, (modes & kCarryOver) != 0);
        page.SetEntries(353, Cut(LangString(kStrCertificate)));
        page.SetIndex(353, std::max(0, item->GetStoredCertificatPoint()));
        for (size_t b = 0; b < m_baseBoxes.size(); ++b) {
            const CRubrique* base = m_baseBoxes[b] != 0 ? m_table.FindByNumber(m_baseBoxes[b]) : nullptr;
            const int id = kFirstBaseBox + int(b);
            page.SetCheck(id, base != nullptr && ShownInBase(*item, *base,
                                                             item->IsDeterminantFor(
                                                                 '|' + base->GetIdent() + '|', true, false),
                                                             false));
        }
        SelectReason(item->GetRaison());
        break;
    }
    case 1634:
        page.SetRadio(409, 410, (modes2 & 0x1) != 0 ? 410 : 409);
        page.SetCheck(917, (modes & kCarryOver) != 0);
        page.SetEntries(353, Cut(LangString(kStrDeductionPoints)));
        page.SetIndex(353, std::max(0, item->GetStoredCertificatPoint() - 20));
        break;
    case 1632:
    case 1635:
        CheckModes(page, modes,
                   {{903, kModeValeurUsed},
                    {923, 0x2000},
                    {902, kModeQuantUsed},
                    {922, 0x8000},
                    {901, kModeDetermUsed},
                    {921, 0x4000}});
        page.SetCheck(913, item->IsUsed(kValeur) && has(kValeur));
        page.SetCheck(912, has(kQuantite));
        page.SetCheck(911, has(kDeterminant));
        page.SetRadio(400, 402, (modes & kModeDate) != 0 ? 401 : (modes & kModeOuiNon) != 0 ? 402 : 400);
        page.SetText(270, item->GetFieldNum(kDeterminant));
        page.SetText(271, name(kDeterminant));
        page.SetText(280, item->GetFieldNum(kQuantite));
        page.SetText(281, name(kQuantite));
        page.SetEntries(370, Cut(LangString(kStrUnits)));
        page.SetIndex(370, item->GetUniteQuantite(kQuantite));
        break;
    case 1636:
        CheckModes(page, modes,
                   {{902, kModeEQuantUsed}, {922, 0x10000}, {901, kModeEValeurUsed}, {921, 0x20000}});
        page.SetCheck(912, has(kEQuantite));
        page.SetCheck(911, has(kEValeur));
        page.SetText(280, item->GetFieldNum(kEQuantite));
        page.SetText(281, name(kEQuantite));
        page.SetText(270, item->GetFieldNum(kEValeur));
        page.SetText(271, name(kEValeur));
        page.SetEntries(370, Cut(LangString(kStrUnits)));
        page.SetIndex(370, item->GetUniteQuantite(kEQuantite));
        break;
    case 1633:
        page.SetRadio(404, 406, (modes2 & 0x100000) != 0 ? 405 : (modes2 & 0x200000) != 0 ? 406 : 404);
        page.SetRadio(407, 409, has(kCache) ? 409 : (modes & 0x40000) != 0 ? 408 : 407);
        page.SetRadio(410, 412, has(kImprime) ? 412 : (modes & 0x80000) != 0 ? 410 : 411);
        page.SetCheck(913, has(kNom));
        page.SetCheck(914, has(kObligatoire));
        break;
    case 1638: {
        const uint32_t type = modes & 0x10001F;
        static constexpr uint32_t kTypes[8] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x100001, 0x100002, 0x100008};
        for (int r = 0; r < 8; ++r)
            page.SetCheck(400 + r, type == kTypes[r]);
        page.SetText(280, item->GetFieldNum(kEValeur));
        page.SetText(281, name(kEValeur));
        CheckModes(page, modes, {{903, 0x40000000}, {925, 0x4000000}});
        page.SetText(262, Int(item->GetEditLength()));
        break;
    }
    case 1639:
        page.SetCheck(911, item->IsUsed(kValeur) && has(kValeur));
        page.SetCheck(912, item->IsUsed(kEValeur) && has(kEValeur));
        CheckModes(page, modes,
                   {{921, 0x2000},
                    {922, 0x20000},
                    {903, 0x20},
                    {904, 0x40},
                    {905, 0x80},
                    {906, 0x80000000},
                    {917, kCarryOver},
                    {907, 0x10000000},
                    {918, 0x2000000},
                    {908, 0x8000000}});
        break;
    case 1640:
        page.SetRadio(407, 409, has(kCache) ? 409 : (modes & 0x40000) != 0 ? 408 : 407);
        page.SetCheck(913, has(kNom));
        page.SetCheck(914, has(kObligatoire));
        page.SetCheck(917, item->IsUsed(kValeur) && has(kReouvEmploye));
        page.SetCheck(918, item->IsUsed(kEValeur) && has(kReouvEmployeur));
        break;
    case 1641:
        page.SetCheck(901, item->IsUsed(kValeur));
        page.SetCheck(911, item->IsUsed(kValeur) && has(kValeur));
        page.SetText(271, item->GetDeterminantFor(m_language));
        page.SetCheck(912, (modes & kDefaultBase) != 0);
        page.SetRadio(407, 409, has(kImprime) ? 409 : (modes & 0x80000) != 0 ? 407 : 408);
        break;
    case 1644:
        page.SetText(260, name(kValeur));
        page.SetRadio(404, 406, has(kValeur) ? 406 : (modes & 0x10000000) != 0 ? 405 : 404);
        page.SetRadio(407, 409, has(kCache) ? 409 : 407);
        page.SetRadio(410, 412, has(kImprime) ? 412 : (modes & 0x80000) != 0 ? 410 : 411);
        page.SetCheck(925, item->GetActivePositionResetLevel() != 0 ? 2 : 0);
        break;
    case kMakerPage:
        LoadMakerPage(*item);
        break;
    default:
        break;
    }
    if (m_page == 1632 || m_page == 1635)
        m_previousName = page.Text(271);
    else if (m_page != kMakerPage)
        m_previousName = page.Text(260);
    UpdateControls();
    if (!m_stamped)
        TakeSnapshot(*item);
}

// The snapshot is the item as its page stores it unchanged, so that what a
// store merely writes back in its own form (a member list put in order, a
// base that follows the AVS base) is no change of the user's.
void CDefinitionsRubriquesState::TakeSnapshot(CRubrique& item)
{
    const bool modified = m_modified;
    const bool namesChanged = std::exchange(m_namesChanged, false);
    StorePageContents();
    m_snapshot = std::make_unique<CRubrique>(nullptr, item);
    m_stamped = false;
    m_modified = modified;
    m_namesChanged = namesChanged;
}

void CDefinitionsRubriquesState::LoadMakerPage(CRubrique& item)
{
    PageModel& page = m_pageModel;
    page.SetText(263, Int(item.GetNumero()) + ' ' + item.GetIdent());
    page.SetEntries(350, Cut(LangString(kStrSpecialCases)));
    page.SetIndex(350, item.GetSpecialNumber());
    for (const Governed& box : MakerBoxes())
        page.SetCheck(box.id,
                      ((box.second ? item.GetAutorisations2() : item.GetAutorisations()) & box.bit) != 0);
    page.Show(927, item.GetGenre() == kIndemnite || item.GetGenre() == kBase);
    if (item.GetGenre() == kBase)
        page.SetText(927, page.Text(1215));
    page.Show(1215, false);
    page.Show(909, false);
    page.SetCheck(924, item.GetActiveNameResetLevel() != 0 ? 2 : 0);
    page.SetCheck(925, item.GetActivePositionResetLevel() != 0 ? 2 : 0);
    for (const auto& box : kResetBoxes)
        page.SetCheck(box[0], item.IsValueResetSet(box[1]) ? 2 : 0);
    page.SetCheck(922, item.GetDebugFlags() != 0);
    for (const auto& edits : kGralmEdits) {
        int set = 0;
        int row = 0;
        item.GetGralmSource(edits[0], set, row);
        page.SetText(edits[1], Int(set));
        page.SetText(edits[1] + 1, Int(row));
    }
    page.Enable(kSpy, m_document != nullptr);
}

// ---- storing a page

bool CDefinitionsRubriquesState::StorePage()
{
    m_storePending = -1;
    const bool stored = StorePageContents();
    m_storePending = 0;
    return stored;
}

bool CDefinitionsRubriquesState::StorePageContents()
{
    CRubrique* item = Current();
    if (item == nullptr || m_page == 0 || !m_snapshot || m_snapshot->GetNumero() != item->GetNumero())
        return true;
    PageModel& page = m_pageModel;
    const uint16_t number = item->GetNumero();
    const auto setName = [&](int k, int id) {
        item->SetName(MakeFieldId(number, k), page.Text(id), m_language);
    };
    if (IsNamePage(m_page) && (m_page == 1638 || item->IsUsed(kValeur))) {
        item->SetFieldNum(kValeur, page.Text(261));
        setName(kValeur, 260);
    }
    switch (m_page) {
    case 1631:
        item->ChangeModes2(0x3, (page.Checked(410) ? 0x1 : 0) | (page.Checked(480) ? 0x2 : 0));
        item->ChangeModes(kCarryOver, page.Checked(927) ? kCarryOver : 0);
        item->SetCertificatPoint(std::max(0, page.Index(353)));
        for (size_t b = 0; b < m_baseBoxes.size(); ++b) {
            const CRubrique* base = m_baseBoxes[b] != 0 ? m_table.FindByNumber(m_baseBoxes[b]) : nullptr;
            const int id = kFirstBaseBox + int(b);
            if (base == nullptr)
                continue;
            const bool member = item->IsDeterminantFor('|' + base->GetIdent() + '|', true, false);
            // The bases that follow the AVS base keep what the document gives them.
            bool wanted = page.IsVisible(id) && BaseAllowed(*item, *base) ? page.Checked(id) : member;
            if (ComputedFrom(*item, *base))
                wanted = false;
            if (wanted != member)
                item->SetDeterminantForId(base->GetIdent(), wanted);
        }
        if (IsReasonShown())
            item->SetRaison(std::max(0, ReasonValue()));
        break;
    case 1634:
        item->ChangeModes2(0x1, page.Checked(410) ? 0x1 : 0);
        item->ChangeModes(kCarryOver, page.Checked(917) ? kCarryOver : 0);
        item->SetCertificatPoint(std::max(0, page.Index(353)) + 20);
        break;
    case 1632:
    case 1635:
        item->SetFieldNum(kDeterminant, page.Text(270));
        setName(kDeterminant, 271);
        item->SetFieldNum(kQuantite, page.Text(280));
        setName(kQuantite, 281);
        item->SetUniteQuantite(kQuantite, int16_t(std::max(0, page.Index(370))));
        item->ChangeModes(0xE700, ModesOf(page, {{903, kModeValeurUsed},
                                                 {902, kModeQuantUsed},
                                                 {901, kModeDetermUsed},
                                                 {923, 0x2000},
                                                 {922, 0x8000},
                                                 {921, 0x4000}}));
        item->ChangeModes(0xC, page.Checked(401) ? kModeDate : page.Checked(402) ? kModeOuiNon : 0);
        break;
    case 1636:
        item->SetFieldNum(kEQuantite, page.Text(280));
        setName(kEQuantite, 281);
        item->SetFieldNum(kEValeur, page.Text(270));
        setName(kEValeur, 271);
        item->SetUniteQuantite(kEQuantite, int16_t(std::max(0, page.Index(370))));
        item->ChangeModes(
            0x31800,
            ModesOf(page, {{902, kModeEQuantUsed}, {901, kModeEValeurUsed}, {922, 0x10000}, {921, 0x20000}}));
        break;
    case 1633:
        item->ChangeModes(0xC0000, (page.Checked(408) ? 0x40000 : 0) | (page.Checked(410) ? 0x80000 : 0));
        item->ChangeModes2(0x300000, page.Checked(405) ? 0x100000 : page.Checked(406) ? 0x200000 : 0);
        break;
    case 1638: {
        static constexpr uint32_t kTypes[8] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x100001, 0x100002, 0x100008};
        const int radio = page.Radio(400, 407);
        uint32_t bits = radio != 0 ? kTypes[radio - 400] : (item->GetModes() & 0x10001F);
        bits |= ModesOf(
            page, {{901, kModeValeurUsed}, {902, kModeEValeurUsed}, {903, 0x40000000}, {925, 0x4000000}});
        item->ChangeModes(0x4410111F, bits);
        item->SetFieldNum(kEValeur, page.Text(280));
        setName(kEValeur, 281);
        item->SetEditLength(std::atoi(page.Text(262).c_str()));
        break;
    }
    case 1639:
        item->ChangeModes(0x9A8220E0, ModesOf(page, {{921, 0x2000},
                                                     {922, 0x20000},
                                                     {903, 0x20},
                                                     {904, 0x40},
                                                     {905, 0x80},
                                                     {906, 0x80000000},
                                                     {917, kCarryOver},
                                                     {907, 0x10000000},
                                                     {918, 0x2000000},
                                                     {908, 0x8000000}}));
        break;
    case 1640:
        item->ChangeModes(0x40000, page.Checked(408) ? 0x40000 : 0);
        break;
    case 1641:
        item->ChangeModes(0x482100,
                          ModesOf(page, {{901, kModeValeurUsed}, {407, 0x80000}, {912, kDefaultBase}}));
        item->SetDeterminantFor(page.Text(271), m_language);
        break;
    case 1644: {
        uint32_t bits = 0;
        if (!page.Checked(404))
            bits |= m_kind == kDonnee || m_kind == kDeduction ? 0x1100 : 0x100;
        if (page.Checked(405))
            bits |= 0x10000000;
        if (page.Checked(410))
            bits |= 0x80000;
        item->ChangeModes(0x1C081F00, bits);
        setName(kValeur, 260);
        if (page.Has(925))
            item->SwitchPositionResetLevel(page.Check(925));
        break;
    }
    case kMakerPage:
        StoreMakerPage(*item);
        break;
    default:
        break;
    }
    if (m_namesChanged && !m_validating) {
        if (m_page != kSeparatorPage) {
            if (CheckNames() || (m_page == 1641 && CheckAccumulationCode()))
                return false;
        }
        m_namesChanged = false;
    }
    if (!m_stamped && item->CompareDefinition(*m_snapshot, true) != 0) {
        m_stamped = true;
        m_modified = true;
        item->TouchModified();
    }
    return true;
}

void CDefinitionsRubriquesState::StoreMakerPage(CRubrique& item)
{
    const PageModel& page = m_pageModel;
    uint32_t first = 0;
    uint32_t second = 0;
    for (const Governed& box : MakerBoxes()) {
        if (page.Checked(box.id))
            (box.second ? second : first) |= box.bit;
    }
    item.SetAutorisations(first);
    item.SetAutorisations2(second);
    item.SetSpecialId(std::max(0, page.Index(350)));
    item.SwitchNameResetLevel(page.Check(924));
    item.SwitchPositionResetLevel(page.Check(925));
    for (const auto& box : kResetBoxes)
        item.SwitchValueReset(box[1], page.Check(box[0]));
    item.SetDebugFlags(page.Checked(922), int32_t(item.GetModes() & kModeUsedMask));
    for (const auto& edits : kGralmEdits)
        item.SetGralmSource(edits[0], std::atoi(page.Text(edits[1]).c_str()),
                            std::atoi(page.Text(edits[1] + 1).c_str()));
}

// ---- enabling

void CDefinitionsRubriquesState::UpdateControls()
{
    CRubrique* item = Current();
    if (item == nullptr || m_page == 0)
        return;
    const bool restricted = item->IsFromModel() && !m_maker;
    const uint32_t mask = restricted ? item->GetAutorisations() : kAll;
    const uint32_t mask2 = restricted ? item->GetAutorisations2() : kAll;
    ApplyAuthorisations(mask, mask2, true);
    UpdateDependents(*item);
    if (!m_maker)
        ApplyAuthorisations(mask, mask2, false);
}

void CDefinitionsRubriquesState::ApplyAuthorisations(uint32_t mask, uint32_t mask2, bool enable)
{
    for (const Governed& g : GovernedControls(m_page)) {
        const uint32_t word = g.second ? mask2 : mask;
        const bool allowed = g.bit == kAll ? word == kAll : (word & g.bit) != 0;
        if (enable && allowed)
            m_pageModel.Enable(g.id, true);
        else if (!enable && !allowed)
            m_pageModel.Enable(g.id, false);
    }
}

void CDefinitionsRubriquesState::UpdateDependents(CRubrique& item)
{
    PageModel& page = m_pageModel;
    for (const UsedGroup& group : UsedGroups(m_page)) {
        const bool used = page.Checked(group.used);
        page.Enable(group.indicator, used);
        page.Enable(group.button, used);
        if (!used)
            page.SetCheck(group.indicator, 0);
        const bool computed = page.Checked(group.indicator);
        page.Enable(group.modifiable, used && computed);
        if (!used)
            page.SetCheck(group.modifiable, 0);
        else if (!computed)
            page.SetCheck(group.modifiable, 1);
        for (int id : group.followers)
            page.Enable(id, used);
    }
    const bool amount = item.IsUsed(kValeur);
    switch (m_page) {
    case 1631: {
        for (int id : {260, 261, 409, 410, 353})
            page.Enable(id, amount);
        page.Enable(480, amount && (!item.IsFromModel() || m_maker));
        page.Show(1217, amount);
        const bool certificate = amount && !item.IsDeterminantFor(kNoCertificateBase, true, false);
        page.Show(1218, certificate);
        page.Show(353, certificate);
        for (size_t b = 0; b < m_baseBoxes.size(); ++b) {
            const int id = kFirstBaseBox + int(b);
            const CRubrique* base = m_baseBoxes[b] != 0 ? m_table.FindByNumber(m_baseBoxes[b]) : nullptr;
            if (base == nullptr)
                continue;
            const bool allowed = BaseAllowed(item, *base);
            if (!allowed)
                page.SetCheck(id, ShownInBase(item, *base, false, true));
            const bool hiddenBase = base->GetDeterminantFor(0).rfind('.', 0) == 0;
            page.Show(id, amount && (!hiddenBase || page.Checked(id)));
            page.Enable(id, allowed && (!item.IsFromModel() || (item.GetAutorisations() & kAutBases) != 0) &&
                                (!hiddenBase || m_maker));
        }
        break;
    }
    case 1634:
        page.Show(1218, amount);
        page.Show(353, amount);
        page.Enable(260, amount);
        page.Enable(261, amount);
        break;
    case 1632:
    case 1635:
        page.Show(914, false);
        page.Show(360, false);
        break;
    case 1638: {
        page.Enable(260, page.Checked(901));
        page.Enable(261, page.Checked(901));
        page.Enable(280, page.Checked(902));
        page.Enable(281, page.Checked(902));
        const bool text = page.Checked(401) || page.Checked(407);
        for (int id : {1218, 1217, 903, 262})
            page.Show(id, text);
        page.Show(925, m_maker);
        page.Show(1244, page.Checked(407));
        break;
    }
    case 1639: {
        page.Show(901, false);
        page.Show(902, false);
        page.Show(907, false);
        page.Enable(907, page.Checked(903));
        for (int id : {908, 917, 918})
            page.Enable(id, true);
        if (page.Checked(918)) {
            for (int id : {907, 908, 917})
                page.Enable(id, false);
        }
        if (page.Checked(907)) {
            page.Enable(908, false);
            page.Enable(918, false);
        }
        if (page.Checked(908)) {
            for (int id : {907, 918, 917})
                page.Enable(id, false);
        }
        break;
    }
    case 1640:
        page.Show(901, false);
        page.Show(902, false);
        page.Enable(917, page.Checked(901));
        page.Enable(1234, page.Checked(901));
        page.Enable(918, page.Checked(902));
        page.Enable(1235, page.Checked(902));
        if (!page.Checked(902))
            page.SetCheck(918, 0);
        break;
    case 1641:
        for (int id : {911, 1244, 271})
            page.Enable(id, page.Checked(901));
        page.Show(921, false);
        page.Enable(912, !page.Text(271).empty());
        break;
    case 1644:
        page.Enable(405, false);
        page.Show(925, m_maker);
        break;
    default:
        break;
    }
}

// ---- what the page reports

void CDefinitionsRubriquesState::OnPageText(int id, const std::string& text)
{
    PageModel& page = m_pageModel;
    if (!page.Has(id))
        return;
    page.SetText(id, text);
    const CRubrique* item = Current();
    const bool calculs = m_page == 1632 || m_page == 1635;
    const auto follow = [&](int target, const std::string& typed) {
        std::string derived = page.Text(target);
        if (!m_previousName.empty())
            StringReplaceAll(derived, m_previousName, typed);
        page.SetText(target, derived);
        m_previousName = typed;
    };
    if (id == 260 && (IsNamePage(m_page) || m_page == kSeparatorPage)) {
        std::string shown = text;
        StripMnemonics(shown);
        if (shown.empty() && item != nullptr) {
            // What the row shows once this language's name is gone.
            CLangStr names;
            item->GetFieldNames(kValeur, names);
            names.EmptyText(0, m_language);
            shown = names.GetText(0, m_language, true);
        }
        m_list.SetCurrentItemText(1, shown);
        if (m_page == 1638)
            follow(281, text);
    } else if (id == 261 && IsNamePage(m_page)) {
        m_list.SetCurrentItemText(0, text);
    } else if (id == 271) {
        if (calculs && item != nullptr && !item->IsUsed(kValeur)) {
            follow(281, text);
            m_list.SetCurrentItemText(1, text);
        }
    } else if (id == 281) {
        if (calculs && item != nullptr && !item->IsUsed(kValeur) && !item->IsUsed(kDeterminant))
            m_list.SetCurrentItemText(1, text);
    } else {
        return;
    }
    m_namesChanged = true;
    m_modified = true;
}

void CDefinitionsRubriquesState::OnPageCheck(int id, int state)
{
    PageModel& page = m_pageModel;
    int first = 0;
    int last = 0;
    if (page.RadioRun(id, first, last))
        page.SetRadio(first, last, id);
    else
        page.SetCheck(id, state);
    const int button = IndicatorButton(id);
    if (button != 0 && page.Has(button) && CalculOf(m_page, button) != 0 && !(m_page == 1641 && id == 912)) {
        // An indicator shows what the calculation says: a click opens it.
        EditCalcul(button);
        return;
    }
    if ((id == 901 || id == 902 || id == 903) && StorePage()) {
        LoadPage();
        return;
    }
    UpdateControls();
}

// The button an indicator box stands for: 911 as 1244, 912 as 1229, 913 as
// 1230, 914 as 1231, 917 as 1234, 918 as 1235.
int CDefinitionsRubriquesState::IndicatorButton(int id) const
{
    switch (id) {
    case 911:
        return 1244;
    case 912:
        return 1229;
    case 913:
        return 1230;
    case 914:
        return 1231;
    case 917:
        return m_page == 1640 ? 1234 : 0;
    case 918:
        return m_page == 1640 ? 1235 : 0;
    default:
        return 0;
    }
}

void CDefinitionsRubriquesState::OnPageIndex(int id, int index)
{
    if (id == kReasonCombo) {
        m_reasonIndex = index;
        m_modified = true;
        if (ReasonValue() == -2)
            OnOtherReason();
        return;
    }
    m_pageModel.SetIndex(id, index);
    if (id == 353) {
        const int base = m_page == 1634 ? 320 : 300;
        m_list.SetCurrentItemText(2, LangString(unsigned(base + index)));
        m_modified = true;
    }
}

void CDefinitionsRubriquesState::OnPageButton(int id)
{
    if (id == 1025 || id == 1026)
        RestoreNames(id == 1026);
    else if (id == kSpy)
        OnSpy();
    else if (CalculOf(m_page, id) != 0)
        EditCalcul(id);
}

// Dialog 1647 on the current item or on the whole table; what it restores
// or empties counts as a change, so that Esc asks before dropping it.
void CDefinitionsRubriquesState::RestoreNames(bool all)
{
    if (!StorePage())
        return;
    ApplyListOrder();
    CRubrique* item = Current();
    if (!all && item == nullptr)
        return;
    CRemettreNomsState dialog(all ? nullptr : item, all ? &m_table : nullptr);
    platform::Ui().RunDialog(CRemettreNomsState::kTemplate, dialog);
    if (dialog.m_changed) {
        m_modified = true;
        FillList(-2);
    } else {
        LoadPage();
    }
}

// The usage explorer on the current item, editing the working table's
// calculations.
void CDefinitionsRubriquesState::OnSpy()
{
    CRubrique* item = Current();
    if (item == nullptr || m_document == nullptr || !StorePage()) {
        UpdateControls();
        return;
    }
    ApplyListOrder();
    if (CEspionState::Explore(*m_document, m_table, item->GetNumero(), CEspionState::kModeDefinitions))
        m_modified = true;
    LoadPage();
}

void CDefinitionsRubriquesState::EditCalcul(int button)
{
    const int k = CalculOf(m_page, button);
    CRubrique* item = Current();
    if (k == 0 || item == nullptr || !StorePage()) {
        UpdateControls();
        return;
    }
    ApplyListOrder();
    const FieldId fieldId = MakeFieldId(item->GetNumero(), k);
    CCalcul* calcul = nullptr;
    if (item->GetCalcul(fieldId, calcul) && calcul != nullptr) {
        std::string tokens = calcul->GetText();
        const std::string title = item->GetName(FieldId(fieldId | kNameWithPrefix));
        if (CCalculState::Edit(m_document, &m_table, title, tokens, fieldId)) {
            calcul->SetText(tokens, &m_table);
            if (m_page == kSeparatorPage && button == 1244 && item->IsUsed(kEValeur))
                item->GetField(kEValeur)->calcul.SetText(tokens, &m_table);
        }
    }
    LoadPage();
}

// ---- the store timer

void CDefinitionsRubriquesState::OnEditFocusLost(int id)
{
    if ((id == 260 || id == 271 || id == 281) && m_namesChanged && m_storePending == 0) {
        m_storeEditId = id;
        m_storePending = 1;
    }
}

void CDefinitionsRubriquesState::OnStoreTimer()
{
    if (m_storePending != 1)
        return;
    m_storePending = 0;
    StorePage();
}

// ---- validation

bool CDefinitionsRubriquesState::CheckNames()
{
    CRubrique* item = Current();
    if (item == nullptr)
        return false;
    for (int k = kValeur; k <= kEValeur; ++k) {
        for (int lang = 0; lang < 4; ++lang) {
            const FieldId id = MakeFieldId(item->GetNumero(), item->IsUsed(k) ? k : kValeur);
            const std::string name = item->GetName(id, lang);
            if (name.empty())
                continue;
            for (const CRubrique* other : m_slots) {
                if (other == nullptr || other == item)
                    continue;
                const bool money = (m_kind == kIndemnite || m_kind == kDeduction) &&
                                   (other->GetGenre() == kIndemnite || other->GetGenre() == kDeduction);
                const int filter = money ? other->GetGenre() : m_kind;
                const int32_t found = other->FindFieldName(filter | (k << 16), name);
                if (found < 0)
                    continue;
                ReportName(*item, *other, lang);
                return lang == m_language;
            }
        }
    }
    return false;
}

void CDefinitionsRubriquesState::ReportName(const CRubrique& item, const CRubrique& other, int lang)
{
    m_validating = true;
    std::string text = LangString(kStrNamesOfItem);
    std::vector<std::string> listed;
    for (int k = kValeur; k <= kEValeur; ++k) {
        for (int l = 0; l < 4; ++l) {
            const std::string name =
                item.GetName(FieldId(MakeFieldId(item.GetNumero(), k) | kNameWithPrefix), l);
            if (name.empty() || std::find(listed.begin(), listed.end(), name) != listed.end())
                continue;
            if (l < 2)
                listed.push_back(name);
            text += name + " (" + LangString(kStrLanguageBase + unsigned(l)) + ")\n";
        }
    }
    text += "\n\n" + LangString(kStrNameElsewhere) + "\n\n";
    for (int k = kValeur; k <= kEValeur; ++k) {
        if (!other.IsUsed(k))
            continue;
        const std::string name =
            other.GetName(FieldId(MakeFieldId(other.GetNumero(), k) | kNameWithPrefix), lang);
        if (!name.empty())
            text += name + " (" + LangString(kStrLanguageBase + unsigned(lang)) + ")\n";
    }
    platform::MessageBox(text, platform::Buttons::Ok, platform::Icon::Error);
    m_focus = m_storeEditId != 0 ? m_storeEditId : 260;
    m_validating = false;
}

bool CDefinitionsRubriquesState::CheckAccumulationCode()
{
    CRubrique* item = Current();
    const std::string code = item != nullptr ? item->GetDeterminantFor(m_language) : std::string();
    if (code.empty())
        return false;
    for (const CRubrique* other : m_slots) {
        if (other == nullptr || other == item || other->GetGenre() != kBase)
            continue;
        if (other->IsDeterminantFor(code, true, false) || other->GetDeterminantFor(m_language) == code) {
            m_validating = true;
            platform::MessageBoxNumber(LangActiveTable(), kMsgCodeUsed, {}, platform::Buttons::Ok,
                                       platform::Icon::Error);
            m_validating = false;
            m_focus = 271;
            return true;
        }
    }
    return false;
}
