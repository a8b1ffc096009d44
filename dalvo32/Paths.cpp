#include "dalvo32/Paths.h"

#include <algorithm>

#include "dalvo32/Numbers.h"

namespace dalvo {

namespace {

    bool IsSeparator(char c)
    {
        return c == '/' || c == '\\';
    }

    size_t LastSeparator(const std::string& path)
    {
        return path.find_last_of("/\\");
    }

    char Lower(char c)
    {
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }

}  // namespace

std::string FileNamePart(const std::string& path)
{
    const size_t sep = LastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string FolderOf(const std::string& path)
{
    std::string p = path;
    if (!p.empty() && IsSeparator(p.back()))
        p.pop_back();
    const size_t sep = LastSeparator(p);
    return sep == std::string::npos ? std::string() : p.substr(0, sep + 1);
}

std::string SetExtension(const std::string& path, const std::string& extension)
{
    std::string out = path;
    const size_t dot = out.rfind('.');
    const size_t sep = LastSeparator(out);
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep))
        out.erase(dot);
    if (extension.empty() || extension[0] != '.')
        out += '.';
    return out + extension;
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool SameFileName(const std::string& a, const std::string& b)
{
    return SameName(FileNamePart(a), FileNamePart(b));
}

std::string RelativePath(const std::string& path, const std::string& baseFile)
{
    size_t p = 0;
    size_t b = 0;
    bool shared = false;
    while (true) {
        const size_t ps = path.find_first_of("/\\", p);
        const size_t bs = baseFile.find_first_of("/\\", b);
        if (ps == std::string::npos || bs == std::string::npos || ps - p != bs - b ||
            !SameName(path.substr(p, ps - p), baseFile.substr(b, bs - b)))
            break;
        shared = true;
        p = ps + 1;
        b = bs + 1;
    }
    if (!shared)
        return path;
    std::string out;
    for (size_t i = b; i < baseFile.size(); ++i) {
        if (IsSeparator(baseFile[i]))
            out += "../";
    }
    return out + path.substr(p);
}

std::string AbsolutePath(const std::string& path, const std::string& baseFile)
{
    if (ForeignPath(path))
        return path;
    // The path's folders taken one by one from the base file's folder (or
    // the root): "." stays, ".." goes up, never above the root.
    std::string out = !path.empty() && IsSeparator(path[0]) ? "/" : FolderOf(baseFile);
    const size_t root = out.empty() || out[0] != '/' ? 0 : 1;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part == "..") {
            if (out.size() > root)
                out = FolderOf(out);
        } else if (!part.empty() && part != ".") {
            out += part + (end < path.size() ? "/" : "");
        }
    }
    return out;
}

bool ForeignPath(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '\\') ||
           (path.size() >= 2 && path[0] == '/' && path[1] == '/');
}

bool InsideFolder(const std::string& path, const std::string& folder)
{
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

std::string PathBeside(const std::string& path, const std::string& baseFile)
{
    // "S:name" names a file of the drive's current folder.
    const std::string folder = FolderOf(baseFile);
    if (ForeignPath(path))
        return folder + FileNamePart(path[1] == ':' ? path.substr(2) : path);
    // A name leading out of the base file's folder is the file of its name
    // there: a file of another system's folders is never made here.
    const std::string absolute = AbsolutePath(path, baseFile);
    return InsideFolder(absolute, folder) ? absolute : folder + FileNamePart(absolute);
}

std::string ShiftYear(const std::string& path, int shift)
{
    const size_t sep = LastSeparator(path);
    const size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        dot = path.size();
    size_t digits = dot;
    while (digits > nameStart && path[digits - 1] >= '0' && path[digits - 1] <= '9')
        --digits;
    if (digits == dot || dot - digits > 9)
        return path;
    const int64_t year =
        std::max<int64_t>(0, std::stoll(path.substr(digits, dot - digits)) + (shift == 0 ? 1 : -1));
    const std::string number = WriteInt(year, shift == 0 && dot - digits == 2 ? 2 : 0);
    std::string stem = path.substr(nameStart, digits - nameStart);
    if (dot - nameStart <= 8 && stem.size() + number.size() > 8)
        stem.resize(8 - std::min<size_t>(8, number.size()));
    return path.substr(0, nameStart) + stem + number + path.substr(dot);
}

}  // namespace dalvo
