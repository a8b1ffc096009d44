/*
 * Keeps a tree of keys and values per root in a text file and holds nothing in memory between
 * calls. A read loads and parses the whole file, looks the key up and copies the answer out,
 * without taking a lock. A change goes through one routine that locks, loads, lets a callback edit
 * the tree and renames a freshly written file over the old one, so a reader sees either the old
 * store or the new one whole. The string and number forms sit on top of the raw value calls.
 */
#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/FileLock.h"
#include "platform/FileWrite.h"
#include "platform/SpecialFolders.h"

namespace platform {

namespace {

    constexpr const char* kHeader = "NORVALE-REGISTRY 1";
    // Every key is stored with its full path, so the store grows with the
    // square of the nesting depth: deeper keys are refused, and a damaged
    // store's deeper sections are dropped.
    constexpr size_t kMaxKeyDepth = 64;

    // One key with its values and subkeys. Vectors keep the order of creation, which the name
    // lists promise; lookups go through them one by one. The root's name is empty.
    struct Node {
        std::string name;
        std::vector<std::pair<std::string, RegValue>> values;
        std::vector<Node> children;
    };

    char Lower(char c)
    {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }

    bool SameName(const std::string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (Lower(a[i]) != Lower(b[i]))
                return false;
        }
        return true;
    }

    std::vector<std::string> SplitKey(const std::string& key)
    {
        std::vector<std::string> parts;
        std::string part;
        for (char c : key) {
            if (c == '\\') {
                if (!part.empty())
                    parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        if (!part.empty())
            parts.push_back(part);
        return parts;
    }

    Node* Child(Node& node, const std::string& name)
    {
        for (Node& child : node.children) {
            if (SameName(child.name, name))
                return &child;
        }
        return nullptr;
    }

    Node* Find(Node& root, const std::string& key)
    {
        Node* node = &root;
        for (const std::string& part : SplitKey(key)) {
            node = Child(*node, part);
            if (!node)
                return nullptr;
        }
        return node;
    }

    // Sets created when it adds a node and otherwise leaves it alone, so the caller must start it
    // at false. Growing a children vector can move the siblings in it, but not the node that owns
    // it, so this walk stays valid; pointers kept from an earlier walk may not.
    Node* FindOrCreate(Node& root, const std::vector<std::string>& parts, bool& created)
    {
        Node* node = &root;
        for (const std::string& part : parts) {
            Node* child = Child(*node, part);
            if (!child) {
                node->children.push_back(Node{part, {}, {}});
                child = &node->children.back();
                created = true;
            }
            node = child;
        }
        return node;
    }

    std::pair<std::string, RegValue>* FindValue(Node& node, const std::string& name)
    {
        for (auto& v : node.values) {
            if (SameName(v.first, name))
                return &v;
        }
        return nullptr;
    }

    // Names are written with their unusual bytes as %XX.
    std::string Escape(const std::string& s)
    {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        for (char ch : s) {
            // A negative char would give a bad index into hex, hence unsigned: 0xE9 becomes %E9.
            // The characters tested below shape the store's lines, so a bare one in a name could
            // make Parse split it wrongly.
            const auto c = static_cast<unsigned char>(ch);
            if (c <= 0x20 || c >= 0x7F || c == '%' || c == '=' || c == '[' || c == ']' || c == '\\' ||
                c == ':') {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
        return out;
    }

    int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }

    // False when a '%' lacks two hex digits after it; out is then incomplete and must not be used.
    // "%41" gives 4 * 16 + 1 = 65, the letter A.
    bool Unescape(const std::string& s, std::string& out)
    {
        out.clear();
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '%') {
                out += s[i];
                continue;
            }
            if (i + 2 >= s.size())
                return false;
            const int hi = HexDigit(s[i + 1]);
            const int lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        return true;
    }

    std::string ToHex(const std::string& data)
    {
        static const char* hex = "0123456789abcdef";
        std::string out;
        out.reserve(data.size() * 2);
        for (char ch : data) {
            const auto c = static_cast<unsigned char>(ch);
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        return out;
    }

    // An odd length is refused before the loop reads text[i + 1]. "4f4b" gives 79 and 75, "OK";
    // empty text is valid and gives no bytes.
    bool FromHex(const std::string& text, std::string& out)
    {
        if (text.size() % 2)
            return false;
        out.clear();
        for (size_t i = 0; i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]);
            const int lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
        }
        return true;
    }

    // Lines that do not read are skipped: a damaged store loses those entries only.
    Node Parse(std::istream& in)
    {
        Node root;
        Node* current = &root;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line == kHeader)
                continue;
            if (line.front() == '[' && line.back() == ']') {
                std::vector<std::string> parts;
                bool ok = true;
                // Split first, decode after: a %5C inside a name must not act as a separator. The
                // empty section that Write puts out for the root has no parts and leads back to
                // the root.
                for (const std::string& escaped : SplitKey(line.substr(1, line.size() - 2))) {
                    std::string part;
                    ok = ok && Unescape(escaped, part) && !part.empty();
                    parts.push_back(part);
                }
                bool created = false;
                ok = ok && parts.size() <= kMaxKeyDepth;
                // A refused section sets current to null, so its values are skipped until the next
                // good section instead of landing in the key before it. A section that comes twice
                // is merged into one node.
                current = ok ? FindOrCreate(root, parts, created) : nullptr;
                continue;
            }
            if (!current)
                continue;
            // Width=4:10000000 has eq at 5 and colon at 7: the name is Width, the type 4 and the
            // data the bytes 10 00 00 00.
            const size_t eq = line.find('=');
            const size_t colon = line.find(':', eq == std::string::npos ? 0 : eq);
            if (eq == std::string::npos || colon == std::string::npos)
                continue;
            std::string name;
            RegValue value;
            const std::string type = line.substr(eq + 1, colon - eq - 1);
            // Nine digits at most keep the type below 2^32 and std::stoul from throwing.
            if (!Unescape(line.substr(0, eq), name) || type.empty() || type.size() > 9 ||
                type.find_first_not_of("0123456789") != std::string::npos ||
                !FromHex(line.substr(colon + 1), value.data)) {
                continue;
            }
            value.type = static_cast<uint32_t>(std::stoul(type));
            if (auto* existing = FindValue(*current, name)) {
                existing->second = value;
            } else {
                current->values.emplace_back(name, value);
            }
        }
        return root;
    }

    // path is the full path of node, already escaped. The values have to follow their own section
    // line before a child is written, since Parse gives a value to the latest section. A key
    // without values still gets its line, or it would be lost. The recursion stays within
    // kMaxKeyDepth, which CreateKey and Parse both enforce.
    void Write(std::ostream& out, const Node& node, const std::string& path)
    {
        out << '[' << path << "]\n";
        for (const auto& [name, value] : node.values) {
            out << Escape(name) << '=' << value.type << ':' << ToHex(value.data) << '\n';
        }
        for (const Node& child : node.children) {
            Write(out, child, path.empty() ? Escape(child.name) : path + "\\" + Escape(child.name));
        }
    }

    Node Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return Node{};
        return Parse(in);
    }

    // Runs a change on the root's tree under the root's lock; the store is
    // replaced only when the change says it changed something.
    bool Change(RegRoot root, const std::function<bool(Node&, bool&)>& change)
    {
        const std::string path = Registry::StorePath(root);
        const size_t slash = path.rfind('/');
        if (!MakeFolders(path.substr(0, slash)))
            return false;
        // A user's own settings name his files and folders: as private as
        // his payroll files. The machine's are read by every user.
        const bool own = root == RegRoot::CurrentUser || root == RegRoot::Users;
        const mode_t mode = own ? PrivateFileMode(path) : 0644;
        // The lock is a file of its own because rename puts a new file in the store's place, and a
        // lock on the old one would no longer keep others out. It is taken before Load: two
        // processes starting from the same tree would otherwise both write, and the later one
        // would undo the earlier change.
        const FileLock lock(path + ".lock", FileLock::Wait::UntilFree, FileLock::Release::Keep, 0,
                            own ? mode : 0);
        if (!lock.IsLocked())
            return false;
        Node tree = Load(path);
        bool changed = false;
        bool ok = change(tree, changed);
        if (ok && changed) {
            std::ostringstream text;
            text << kHeader << '\n';
            Write(text, tree, std::string());
            // In the same folder, so that rename stays within one file system and is atomic; the
            // process number keeps different processes apart.
            const std::string temp = path + ".tmp" + std::to_string(getpid());
            const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
            ok = fd >= 0;
            if (ok) {
                // open lets the umask reduce the mode and ignores it for a file already there, so
                // fchmod sets it exactly. fsync comes before rename, or a crash could leave the
                // store's name on a file whose contents never reached the disk.
                ok = fchmod(fd, mode) == 0 && WriteAll(fd, text.str()) && fsync(fd) == 0;
                // close stands first so that the descriptor is closed even after a failed write.
                ok = (close(fd) == 0) && ok;
                ok = ok && rename(temp.c_str(), path.c_str()) == 0;
                if (!ok)
                    unlink(temp.c_str());
            }
        }
        return ok;
    }

}  // namespace

std::string Registry::StorePath(RegRoot root)
{
    switch (root) {
    case RegRoot::LocalMachine:
        return MachineFolder() + "/registry/HKLM.reg";
    case RegRoot::ClassesRoot:
        return MachineFolder() + "/registry/HKCR.reg";
    case RegRoot::CurrentUser:
        return ProfileFolder() + "/registry/HKCU.reg";
    case RegRoot::Users:
        return ProfileFolder() + "/registry/HKU.reg";
    }
    return std::string();
}

bool Registry::KeyExists(RegRoot root, const std::string& key)
{
    Node tree = Load(StorePath(root));
    return Find(tree, key) != nullptr;
}

// An existing key leaves changed false, so the call succeeds without rewriting the store. The
// depth is checked up front, since Parse would drop a deeper section on the next load.
bool Registry::CreateKey(RegRoot root, const std::string& key)
{
    const std::vector<std::string> parts = SplitKey(key);
    if (parts.size() > kMaxKeyDepth)
        return false;
    return Change(root, [&](Node& tree, bool& changed) {
        FindOrCreate(tree, parts, changed);
        return true;
    });
}

// A missing key makes the callback return false, and Change then leaves the file alone. An
// existing value is replaced in place and keeps the spelling of its name; the store is rewritten
// even when the new value is equal.
bool Registry::SetValue(RegRoot root, const std::string& key, const std::string& name, const RegValue& value)
{
    return Change(root, [&](Node& tree, bool& changed) {
        Node* node = Find(tree, key);
        if (!node)
            return false;
        if (auto* existing = FindValue(*node, name)) {
            existing->second = value;
        } else {
            node->values.emplace_back(name, value);
        }
        changed = true;
        return true;
    });
}

std::optional<RegValue> Registry::GetValue(RegRoot root, const std::string& key, const std::string& name)
{
    Node tree = Load(StorePath(root));
    Node* node = Find(tree, key);
    if (!node)
        return std::nullopt;
    auto* value = FindValue(*node, name);
    if (!value)
        return std::nullopt;
    return value->second;
}

bool Registry::DeleteValue(RegRoot root, const std::string& key, const std::string& name)
{
    return Change(root, [&](Node& tree, bool& changed) {
        Node* node = Find(tree, key);
        if (!node)
            return false;
        for (auto it = node->values.begin(); it != node->values.end(); ++it) {
            if (SameName(it->first, name)) {
                node->values.erase(it);
                changed = true;
                return true;
            }
        }
        return false;
    });
}

// A key without subkeys and a missing key both give an empty list; KeyExists tells them apart.
std::vector<std::string> Registry::SubKeys(RegRoot root, const std::string& key)
{
    Node tree = Load(StorePath(root));
    std::vector<std::string> names;
    if (Node* node = Find(tree, key)) {
        for (const Node& child : node->children)
            names.push_back(child.name);
    }
    return names;
}

std::vector<std::string> Registry::ValueNames(RegRoot root, const std::string& key)
{
    Node tree = Load(StorePath(root));
    std::vector<std::string> names;
    if (Node* node = Find(tree, key)) {
        for (const auto& v : node->values)
            names.push_back(v.first);
    }
    return names;
}

namespace {

    // Walks to the parent only, since erasing needs the vector that holds the key; the root has no
    // parent and is refused. Erasing the node takes its values and everything below it along.
    bool RemoveKey(RegRoot root, const std::string& key, bool withSubkeys)
    {
        std::vector<std::string> parts = SplitKey(key);
        if (parts.empty())
            return false;
        const std::string last = parts.back();
        parts.pop_back();
        return Change(root, [&](Node& tree, bool& changed) {
            Node* parent = &tree;
            for (const std::string& part : parts) {
                parent = Child(*parent, part);
                if (!parent)
                    return false;
            }
            for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
                if (!SameName(it->name, last))
                    continue;
                if (!withSubkeys && !it->children.empty())
                    return false;
                parent->children.erase(it);
                changed = true;
                return true;
            }
            return false;
        });
    }

}  // namespace

bool Registry::DeleteKey(RegRoot root, const std::string& key)
{
    return RemoveKey(root, key, false);
}

bool Registry::DeleteTree(RegRoot root, const std::string& key)
{
    return RemoveKey(root, key, true);
}

bool Registry::SetString(RegRoot root, const std::string& key, const std::string& name,
                         const std::string& text)
{
    RegValue value{kRegString, text};
    value.data += '\0';
    return SetValue(root, key, name, value);
}

std::optional<std::string> Registry::GetString(RegRoot root, const std::string& key, const std::string& name)
{
    auto value = GetValue(root, key, name);
    if (!value || value->type != kRegString)
        return std::nullopt;
    // Text after an embedded zero is not returned; data without a zero is taken whole.
    const size_t zero = value->data.find('\0');
    return zero == std::string::npos ? value->data : value->data.substr(0, zero);
}

bool Registry::SetDword(RegRoot root, const std::string& key, const std::string& name, uint32_t v)
{
    RegValue value{kRegDword, std::string()};
    for (int i = 0; i < 4; ++i)
        value.data += static_cast<char>((v >> (8 * i)) & 0xFF);  // low byte first
    return SetValue(root, key, name, value);
}

std::optional<uint32_t> Registry::GetDword(RegRoot root, const std::string& key, const std::string& name)
{
    auto value = GetValue(root, key, name);
    if (!value || value->type != kRegDword || value->data.size() != 4)
        return std::nullopt;
    // Starts at the highest byte: 02 01 00 00 gives 0, 0, 1, then 1 * 256 + 2 = 258. Without
    // unsigned char a byte of 0x80 or more could be sign-extended and fill the upper bits.
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(value->data[static_cast<size_t>(i)]);
    return v;
}

}  // namespace platform
