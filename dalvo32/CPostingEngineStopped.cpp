// A write of the exchange files stopped between its renames, finished or
// undone by the next operation before it reads them.
#include <cstdio>
#include <optional>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/ExchangeFormat.h"
#include "dalvo32/Numbers.h"
#include "dalvo32/PostingTwins.h"
#include "dalvo32/TextLines.h"
#include "platform/Cp1252.h"

namespace dalvo {

namespace {

    constexpr int kUndoFinished = 2033;
    constexpr int kUndoUndone = 2034;

    // A file of the format written whole: its version line first, its last
    // line ended, and for a main file or an index its "#END" line.
    bool Whole(const std::string& text, bool endLine)
    {
        const std::string first = KeywordText(kKeyDalvo) + "\t";
        const std::string lineEnd = kLineEnd;
        return text.compare(0, first.size(), first) == 0 && text.size() >= lineEnd.size() &&
               text.compare(text.size() - lineEnd.size(), lineEnd.size(), lineEnd) == 0 &&
               (!endLine || HasLine(text, KeywordText(kKeyEnd)));
    }

    // The only twin of the file, written whole.
    std::optional<std::string> WholeTwin(const std::string& path, bool endLine)
    {
        const std::vector<std::string> twins = TwinsOf(path);
        if (twins.size() != 1)
            return std::nullopt;
        const std::optional<std::string> text = ReadWholeFile(twins[0]);
        return text && Whole(*text, endLine) ? std::optional<std::string>(twins[0]) : std::nullopt;
    }

    // The last series a main file's text counts; -1 without its line.
    int32_t LastSeriesOf(const std::string& text)
    {
        const std::string keyword = KeywordText(kKeyNext) + "\t";
        LineReader lines(text);
        std::string line;
        while (lines.Next(line)) {
            if (line.compare(0, keyword.size(), keyword) == 0)
                return ReadInt(line.substr(keyword.size()));
        }
        return -1;
    }

}  // namespace

CPostingEngine::Stopped CPostingEngine::FinishStoppedWrite()
{
    // A write puts every file to its twin, then renames the per-target
    // files' twins, the main file's and the indexes' in that order: once
    // one was renamed, the twins left hold the rest of a whole new state.
    // Each file is the one a link at its name leads to, beside which its
    // twin was written.
    std::vector<std::string> targets, indexes;
    for (const CTargetSlot& s : m_slots) {
        if (!s.Defined() || s.blocked || s.sharesWith >= 0)
            continue;
        targets.push_back(WrittenPath(s.exchangeName));
        indexes.push_back(WrittenPath(IndexPath(s)));
    }
    const std::string main = WrittenPath(m_exchangePath);
    bool targetRenamed = false, targetLeft = false;
    for (const std::string& target : targets) {
        const bool twin = !TwinsOf(target).empty();
        targetRenamed = targetRenamed || !twin;
        targetLeft = targetLeft || twin;
    }
    std::vector<std::pair<std::string, std::string>> renames;  // twin, file
    const std::optional<std::string> mainTwin = WholeTwin(main, true);
    const std::optional<std::string> mainText = mainTwin ? ReadWholeFile(*mainTwin) : std::nullopt;
    // Only an undo, or a control taking series back, writes a main file
    // that counts fewer series.
    const bool undo = mainText && LastSeriesOf(*mainText) < m_lastSeries;
    Stopped stopped = Stopped::None;
    if (undo && !targetRenamed)
        return Stopped::Undone;  // its twins go as litter: the files are as before
    if (undo) {
        for (const std::string& target : targets) {
            if (const std::optional<std::string> twin = WholeTwin(target, false))
                renames.emplace_back(*twin, target);
        }
        renames.emplace_back(*mainTwin, main);
        stopped = Stopped::Finished;
    } else if (targetLeft || !TwinsOf(main).empty()) {
        return Stopped::None;
    }
    // Only the indexes' twins are left: the other files are new.
    for (const std::string& index : indexes) {
        if (const std::optional<std::string> twin = WholeTwin(index, true))
            renames.emplace_back(*twin, index);
    }
    for (const auto& [twin, file] : renames) {
        if (rename(twin.c_str(), file.c_str()) != 0) {
            Damaged(file);
            return Stopped::Failed;
        }
    }
    return stopped;
}

void CPostingEngine::TellStopped(Stopped stopped) const
{
    if (stopped != Stopped::Finished && stopped != Stopped::Undone)
        return;
    CDalvoContext::Get().Message(stopped == Stopped::Finished ? kUndoFinished : kUndoUndone,
                                 {platform::Utf8ToCp1252(m_exchangePath)}, platform::Buttons::Ok,
                                 platform::Icon::Information);
}

}  // namespace dalvo
