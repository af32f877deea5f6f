#include "platform/profile.h"

#include "platform/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {
// A file's text as read, in memory whose pages are made present in one call before the read: on a virtual
// machine a fault per page of a fresh buffer can cost more than reading the file itself.
class ReadText {
  public:
    ReadText() = default;
    ~ReadText() { Release(); }
    ReadText(const ReadText&) = delete;
    ReadText& operator=(const ReadText&) = delete;
    const char* data() const { return m_data; }
    size_t size() const { return m_size; }
    // The last Read found a named pipe, a device or a socket at the name.
    bool notRegular() const { return m_notRegular; }
    // The whole file; false when it cannot be read. A named pipe or a device at the name is never waited
    // on: it is reported and reads as a file that cannot be read.
    bool Read(const std::string& path) {
        Release();
        int fd = platform::OpenRegular(path, O_RDONLY, 0, true, &m_notRegular);
        if (fd < 0) return false;
        struct stat st {};
        // One byte more than the file shows its end in the same pass.
        size_t cap = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536;
        bool ok = Grow(cap);
        while (ok) {
            if (m_size == m_cap && !(ok = Grow(m_cap * 2))) break;
            ssize_t n = ::read(fd, m_data + m_size, m_cap - m_size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            m_size += static_cast<size_t>(n);
        }
        ::close(fd);
        if (!ok) Release();
        return ok;
    }

    // A text already in memory (a map handed over whole), as if read from a file.
    bool Copy(const std::string& text) {
        Release();
        if (!Grow(text.size() + 1)) return false;
        std::memcpy(m_data, text.data(), text.size());
        m_size = text.size();
        return true;
    }

  private:
    bool Grow(size_t cap) {
        char* p = static_cast<char*>(std::malloc(cap));
        if (!p) return false;
#ifdef MADV_POPULATE_WRITE
        // Only whole pages inside the block; a kernel without this leaves the faults to the read.
        const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1),
                        to = (reinterpret_cast<uintptr_t>(p) + cap) & ~(page - 1);
        if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
        if (m_data) std::memcpy(p, m_data, m_size);
        std::free(m_data);
        m_data = p;
        m_cap = cap;
        return true;
    }
    void Release() {
        std::free(m_data);
        m_data = nullptr;
        m_size = m_cap = 0;
    }
    char* m_data = nullptr;
    size_t m_size = 0, m_cap = 0;
    bool m_notRegular = false;
};
}  // namespace

// One parsed file. The text as read is kept whole and shared by copies. A section stays a range of that
// text until it is looked into or changed; then it is split into lines, each a piece of the text (or, once
// changed or added, a text of the document's own) with its own line end. A rewrite reproduces every line it
// does not change byte for byte, and a large file (an operator's notes) costs one buffer and an entry per
// section, not an allocation per line.
struct platform::ProfileDoc {
    enum LineEnd : unsigned char { kNone, kLf, kCrLf };  // kNone only for a last line without a line end
    struct Line {
        size_t at = 0;    // offset in the text as read, or index in `own` for a changed or added line
        size_t size = 0;  // length in the text as read
        bool owned = false;
        LineEnd eol = kNone;
    };
    struct Section {
        bool header = false;      // false only for the lines before the first section header
        size_t from = 0, to = 0;  // its bytes in the text as read, while it is not split
        // Split and indexed at the first lookup, under the profile lock, also in a shared (snapshot)
        // document: most sections of a large file are never looked at.
        mutable bool split = false;
        mutable std::vector<Line> lines;  // lines[0] is the header line when there is one
        mutable bool indexed = false;
        mutable std::unordered_map<std::string, size_t> keys;  // folded key name -> its first line
        mutable size_t lastKey = 0;                            // last key line, or the header
    };
    std::shared_ptr<const ReadText> read;             // the file's text as read
    std::vector<std::string> own;                     // texts of changed and added lines
    std::vector<Section> sections;                    // sections[0]: the lines before the first header
    std::unordered_map<std::string, size_t> firstOf;  // folded section name -> its first occurrence
    LineEnd eol = kLf;                                // line end of new lines: the file's own

    std::string_view Text(const Line& l) const {
        if (l.owned) return own[l.at];
        return std::string_view(read->data() + l.at, l.size);
    }
};

namespace {
using Doc = platform::ProfileDoc;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Names match without regard to letter case and to blanks around them.
std::string Fold(std::string_view s) {
    std::string r(Trim(s));
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

bool SectionName(std::string_view line, std::string_view* name) {
    std::string_view t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    *name = t.substr(1, close - 1);
    return true;
}

bool KeyName(std::string_view line, std::string_view* key) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    *key = line.substr(0, eq);
    return true;
}

std::string Unquote(std::string_view v) {
    v = Trim(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// One line of the text as read, from `pos`; `pos` moves past its line end.
Doc::Line NextLine(const char* data, size_t end, size_t* pos) {
    Doc::Line line;
    line.at = *pos;
    size_t stop = end;
    if (const void* found = std::memchr(data + *pos, '\n', end - *pos)) {
        stop = static_cast<size_t>(static_cast<const char*>(found) - data);
        *pos = stop + 1;
        line.eol = Doc::kLf;
        if (stop > line.at && data[stop - 1] == '\r') {
            --stop;
            line.eol = Doc::kCrLf;
        }
    } else {
        *pos = end;
    }
    line.size = stop - line.at;
    return line;
}

const Doc::Section& Split(const Doc& doc, const Doc::Section& sec) {
    if (sec.split) return sec;
    sec.lines.clear();
    for (size_t pos = sec.from; pos < sec.to;) sec.lines.push_back(NextLine(doc.read->data(), sec.to, &pos));
    sec.split = true;
    return sec;
}

bool Empty(const Doc::Section& sec) { return sec.split ? sec.lines.empty() : sec.from == sec.to; }

const Doc::Section& Indexed(const Doc& doc, const Doc::Section& sec) {
    Split(doc, sec);
    if (sec.indexed) return sec;
    sec.keys.clear();
    sec.lastKey = 0;
    for (size_t i = sec.header ? 1 : 0; i < sec.lines.size(); ++i) {
        std::string_view k;
        if (!KeyName(doc.Text(sec.lines[i]), &k)) continue;
        sec.keys.emplace(Fold(k), i);  // the first occurrence wins
        sec.lastKey = i;
    }
    sec.indexed = true;
    return sec;
}

void ReindexSections(Doc& doc) {
    doc.firstOf.clear();
    for (size_t s = 1; s < doc.sections.size(); ++s) {
        const Doc::Section& sec = Split(doc, doc.sections[s]);
        std::string_view name;
        SectionName(doc.Text(sec.lines[0]), &name);
        doc.firstOf.emplace(Fold(name), s);
    }
}

// Finds the sections; their lines are split when they are looked into.
std::shared_ptr<Doc> Parse(std::shared_ptr<const ReadText> text) {
    auto doc = std::make_shared<Doc>();
    doc->read = std::move(text);
    const char* data = doc->read->data();
    const size_t size = doc->read->size();
    doc->sections.emplace_back();
    for (size_t pos = 0; pos < size;) {
        const size_t at = pos;
        const Doc::Line line = NextLine(data, size, &pos);
        if (at == 0 && line.eol != Doc::kNone) doc->eol = line.eol;
        std::string_view name;
        if (!SectionName(std::string_view(data + line.at, line.size), &name)) continue;
        doc->sections.back().to = at;
        doc->sections.emplace_back();
        doc->sections.back().header = true;
        doc->sections.back().from = at;
        doc->firstOf.emplace(Fold(name), doc->sections.size() - 1);  // the first occurrence wins
    }
    doc->sections.back().to = size;
    return doc;
}

// The document's text as pieces, in order; with a limit, at least its first `limit` bytes.
std::vector<std::string_view> Pieces(const Doc& doc, size_t limit = std::string::npos) {
    static const std::string_view kEnds[] = {"", "\n", "\r\n"};
    std::vector<std::string_view> out;
    size_t total = 0;
    auto add = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Neighbouring pieces of the text as read go out as one.
        if (!out.empty() && out.back().data() + out.back().size() == piece.data())
            out.back() = std::string_view(out.back().data(), out.back().size() + piece.size());
        else
            out.push_back(piece);
        total += piece.size();
    };
    const Doc::Section* lastFilled = nullptr;
    for (const auto& sec : doc.sections)
        if (!Empty(sec)) lastFilled = &sec;
    for (const auto& sec : doc.sections) {
        if (total >= limit) break;
        if (!sec.split) {
            if (sec.to > sec.from) add(std::string_view(doc.read->data() + sec.from, sec.to - sec.from));
            continue;
        }
        for (size_t i = 0; i < sec.lines.size(); ++i) {
            const Doc::Line& l = sec.lines[i];
            add(doc.Text(l));
            if (l.eol == Doc::kNone) {
                // The original last line keeps its missing line end when it is still last; it gets one
                // when lines were added after it.
                if (&sec != lastFilled || i + 1 != sec.lines.size()) add(kEnds[doc.eol]);
            } else if (l.owned) {
                add(kEnds[l.eol]);
            } else {
                add(std::string_view(doc.read->data() + l.at + l.size, l.eol == Doc::kCrLf ? 2 : 1));
            }
        }
    }
    return out;
}

std::string Joined(const std::vector<std::string_view>& pieces) {
    size_t total = 0;
    for (auto p : pieces) total += p.size();
    std::string out;
    out.reserve(total);
    for (auto p : pieces) out += p;
    return out;
}

// The value of section/key as a read gives it (trimmed, unquoted); false when absent.
bool FindValue(const Doc& doc, const std::string& section, const std::string& key, std::string* value) {
    auto s = doc.firstOf.find(Fold(section));
    if (s == doc.firstOf.end()) return false;
    const Doc::Section& sec = Indexed(doc, doc.sections[s->second]);
    auto k = sec.keys.find(Fold(key));
    if (k == sec.keys.end()) return false;
    const std::string_view text = doc.Text(sec.lines[k->second]);
    *value = Unquote(text.substr(text.find('=') + 1));
    return true;
}

// A line of the document's own text (a changed or an added one).
Doc::Line OwnLine(Doc& doc, std::string text, Doc::LineEnd eol) {
    doc.own.push_back(std::move(text));
    Doc::Line line;
    line.at = doc.own.size() - 1;
    line.owned = true;
    line.eol = eol;
    return line;
}

Doc::Line NewLine(Doc& doc, std::string text) { return OwnLine(doc, std::move(text), doc.eol); }

// Applies one write; false when the file's content would not change.
bool Apply(Doc& doc, const char* section, const char* key, const char* value) {
    const std::string want(Trim(section));
    auto s = doc.firstOf.find(Fold(want));
    if (s == doc.firstOf.end()) {
        if (!key || !value) return false;  // nothing to delete
        const Doc::Line* last = nullptr;
        for (auto it = doc.sections.rbegin(); it != doc.sections.rend() && !last; ++it)
            if (!Empty(*it)) last = &Split(doc, *it).lines.back();
        Doc::Section sec;
        if (last && !Trim(doc.Text(*last)).empty()) {
            Doc::Line blank = NewLine(doc, "");
            doc.sections.back().lines.push_back(blank);
        }
        sec.header = true;
        sec.split = true;
        sec.lines.push_back(NewLine(doc, "[" + want + "]"));
        sec.lines.push_back(NewLine(doc, std::string(Trim(key)) + "=" + value));
        doc.sections.push_back(std::move(sec));
        doc.firstOf.emplace(Fold(want), doc.sections.size() - 1);
        return true;
    }
    if (!key) {
        doc.sections.erase(doc.sections.begin() + static_cast<long>(s->second));
        ReindexSections(doc);
        return true;
    }
    Doc::Section& sec = doc.sections[s->second];
    Indexed(doc, sec);
    const std::string wantKey(Trim(key));
    auto k = sec.keys.find(Fold(wantKey));
    if (k != sec.keys.end()) {
        const size_t i = k->second;
        if (!value) {
            sec.lines.erase(sec.lines.begin() + static_cast<long>(i));
            sec.indexed = false;
            return true;
        }
        // A value that reads back the same is left as the operator formatted it.
        const std::string_view text = doc.Text(sec.lines[i]);
        if (Unquote(text.substr(text.find('=') + 1)) == Unquote(value)) return false;
        Doc::Line& line = sec.lines[i];
        if (line.owned)
            doc.own[line.at] = wantKey + "=" + value;  // a line changed before keeps its place in `own`
        else
            line = OwnLine(doc, wantKey + "=" + value, line.eol);
        return true;
    }
    if (!value) return false;
    // Appended after the section's last key line, so blank separator lines stay between sections.
    const size_t at = sec.lastKey + 1;
    const Doc::Line added = NewLine(doc, wantKey + "=" + value);
    sec.lines.insert(sec.lines.begin() + static_cast<long>(at), added);
    sec.keys.emplace(Fold(wantKey), at);
    sec.lastKey = at;
    return true;
}

thread_local std::string t_lastError;

platform::ProfileReadHook& ReadHook() {
    static platform::ProfileReadHook hook;
    return hook;
}

bool Fail(const std::string& what) {
    t_lastError = what + ": " + std::strerror(errno);
    return false;
}

// The file a write must replace: a symbolic link is followed, so the link stays and its target changes.
std::string ResolveLinks(const std::string& path) {
    std::string p = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return p;
        std::string target(buf, static_cast<size_t>(n));
        if (target[0] != '/') {
            size_t slash = p.rfind('/');
            if (slash != std::string::npos) target = p.substr(0, slash + 1) + target;
        }
        p = target;
    }
    return p;
}

// Writes the text to a fresh temporary file beside the target and renames it over the target, so a crash
// or a full disk never leaves a half-written file.
bool ReplaceFile(const std::string& path, const std::vector<std::string_view>& text) {
    const std::string target = ResolveLinks(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        // The operator's read-only mark is respected even where the folder would allow a rename.
        const bool writable =
            st.st_uid == ::geteuid() ? (st.st_mode & S_IWUSR) != 0 : ::access(target.c_str(), W_OK) == 0;
        if (!writable) {
            errno = EACCES;
            return Fail(target);
        }
    }
    // A new file may hold secrets: its owner alone reads it.
    if (!platform::WriteReplacing(target, text, 0600)) return Fail(target);
    return true;
}

struct FileState {
    bool known = false;    // the entry reflects the file as last seen
    bool present = false;  // the file exists
    bool unreadable = false;
    bool special = false;  // unreadable because a named pipe or a device is at the name
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    std::shared_ptr<Doc> doc;  // null while the file is absent or unreadable
    int depth = 0;             // open batches
    bool checked = false;      // the file was checked in the open batch
    bool dirty = false;        // the batch holds changes not yet written
};

std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
}

std::map<std::string, FileState>& Files() {
    static std::map<std::string, FileState> f;
    return f;
}

// One entry per file, however its path is spelt ("/a//b.ini", a linked folder): two spellings with entries
// of their own would each write their own copy, and one would undo the other's changes. Only absolute
// paths are remembered, since the working folder may change.
std::string FileKey(const std::string& path) {
    static std::unordered_map<std::string, std::string> known;
    auto it = known.find(path);
    if (it != known.end()) return it->second;
    const size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == std::string::npos) return path;
    char buf[PATH_MAX];
    if (!::realpath(slash == 0 ? "/" : path.substr(0, slash).c_str(), buf)) return path;
    std::string key = std::string(buf) + (std::string(buf) == "/" ? "" : "/") + path.substr(slash + 1);
    known.emplace(path, key);
    return key;
}

void Remember(FileState& fs, const struct stat& st) {
    fs.dev = st.st_dev;
    fs.ino = st.st_ino;
    fs.size = st.st_size;
    fs.mtime = st.st_mtim;
}

// Brings the entry up to date with the file: one status check, and a parse only when the file changed.
// Inside a batch the file is checked once; a batch holding unwritten changes keeps its own copy.
FileState& Current(const std::string& path) {
    FileState& fs = Files()[FileKey(path)];
    if (fs.depth > 0 && (fs.checked || fs.dirty)) return fs;
    if (fs.depth > 0) fs.checked = true;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        fs.known = true;
        fs.present = false;
        fs.unreadable = false;
        fs.doc.reset();
        return fs;
    }
    if (fs.known && fs.present && !fs.unreadable && fs.dev == st.st_dev && fs.ino == st.st_ino &&
        fs.size == st.st_size && fs.mtime.tv_sec == st.st_mtim.tv_sec &&
        fs.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return fs;
    fs.known = true;
    fs.present = true;
    auto text = std::make_shared<ReadText>();
    if (!text->Read(path)) {
        fs.unreadable = true;
        fs.special = text->notRegular();
        fs.doc.reset();
        return fs;
    }
    fs.unreadable = false;
    Remember(fs, st);
    fs.doc = Parse(std::move(text));
    return fs;
}

bool Store(const std::string& path, FileState& fs) {
    if (!ReplaceFile(path, Pieces(*fs.doc))) {
        fs.known = false;  // the next read sees the file as it is
        fs.checked = false;
        fs.doc.reset();
        return false;
    }
    fs.known = true;
    fs.present = true;
    fs.unreadable = false;
    struct stat here {};
    if (::stat(path.c_str(), &here) == 0) Remember(fs, here);
    return true;
}

std::string OneLine(const char* text) {
    std::string r(text);
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

void CutInto(const std::string& text, char* buffer, DWORD size) {
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                               DWORD size, const char* path) {
    if (!buffer || size == 0) return 0;
    if (section && key && path) {
        std::lock_guard<std::recursive_mutex> lk(Mutex());
        if (ReadHook()) ReadHook()(path, section, key);
        FileState& fs = Current(path);
        std::string v;
        if (fs.doc && FindValue(*fs.doc, section, key, &v)) {
            CutInto(v, buffer, size);
            return static_cast<DWORD>(std::min<size_t>(v.size(), size - 1));
        }
    }
    const std::string def = defaultText ? std::string(Trim(defaultText)) : std::string();
    CutInto(def, buffer, size);
    return static_cast<DWORD>(std::min<size_t>(def.size(), size - 1));
}

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* path) {
    char buf[64];
    std::string def = std::to_string(defaultValue);
    GetPrivateProfileStringA(section, key, def.c_str(), buf, sizeof buf, path);
    return static_cast<UINT>(std::strtol(buf, nullptr, 10));
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path) {
    if (!section || !path) return FALSE;
    // A line break inside a name or value would start a line of its own: a value taken from a peer could
    // then add any key to the file. Each one is written as a blank.
    const std::string sectionText = OneLine(section), keyText = key ? OneLine(key) : "",
                      valueText = value ? OneLine(value) : "";
    section = sectionText.c_str();
    if (key) key = keyText.c_str();
    if (value) value = valueText.c_str();
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    FileState& fs = Current(path);
    // A file that exists but cannot be read is left alone: writing now would replace it with one key.
    if (fs.unreadable) {
        t_lastError =
            std::string(path) + (fs.special ? ": " + platform::FileErrorText(platform::FileError::NotRegular)
                                            : std::string(": the file could not be read"));
        return FALSE;
    }
    if (!fs.doc) {
        if (!key || !value) return TRUE;
        fs.doc = std::make_shared<Doc>();
        fs.doc->sections.emplace_back().split = true;  // no text as read: the document is all its own
    } else if (fs.doc.use_count() > 1) {
        fs.doc = std::make_shared<Doc>(*fs.doc);  // a snapshot holds the old one
    }
    if (!Apply(*fs.doc, section, key, value)) {
        if (!fs.present && fs.depth == 0) fs.doc.reset();
        return TRUE;
    }
    if (fs.depth > 0) {
        fs.dirty = true;
        return TRUE;
    }
    return Store(path, fs) ? TRUE : FALSE;
}

std::string platform::GetProfileText(const std::string& section, const std::string& key,
                                     const std::string& defaultText, const std::string& path,
                                     DWORD bufferSize) {
    std::vector<char> buf(bufferSize ? bufferSize : 1);
    GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultText.c_str(), buf.data(),
                             static_cast<DWORD>(buf.size()), path.c_str());
    return std::string(buf.data());
}

void platform::SetProfileReadHook(ProfileReadHook hook) {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    ReadHook() = std::move(hook);
}

std::string platform::LastProfileError() { return t_lastError; }

bool platform::ProfileWritable(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    FileState& fs = Current(path);
    if (fs.unreadable) {
        t_lastError = path + ": the file could not be read";
        return false;
    }
    if (fs.present && fs.doc) return Store(path, fs);
    // No file yet: the first write creates one beside where it will stand.
    const std::string target = ResolveLinks(path);
    const size_t slash = target.rfind('/');
    std::string probe = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                        (slash == std::string::npos ? target : target.substr(slash + 1)) + ".XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return Fail(target);
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

platform::ProfileBatch::ProfileBatch(const std::string& path) : m_path(path) {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    FileState& fs = Files()[FileKey(m_path)];
    if (fs.depth++ == 0) {
        fs.checked = false;
        fs.dirty = false;
    }
}

platform::ProfileBatch::~ProfileBatch() {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    auto it = Files().find(FileKey(m_path));
    if (it == Files().end() || it->second.depth == 0) return;
    if (it->second.depth == 1) Commit();
    --it->second.depth;
}

bool platform::ProfileBatch::Commit() {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    auto it = Files().find(FileKey(m_path));
    if (it == Files().end() || !it->second.dirty || !it->second.doc) return true;
    it->second.dirty = false;
    return Store(m_path, it->second);
}

platform::ProfileSnapshot platform::ProfileSnapshot::Take(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    ProfileSnapshot s;
    s.m_doc = Current(path).doc;
    return s;
}

platform::ProfileSnapshot platform::ProfileSnapshot::FromText(const std::string& text) {
    ProfileSnapshot s;
    auto read = std::make_shared<ReadText>();
    if (read->Copy(text)) s.m_doc = Parse(std::move(read));
    return s;
}

bool platform::ProfileSnapshot::Find(const std::string& section, const std::string& key,
                                     std::string* value) const {
    std::lock_guard<std::recursive_mutex> lk(Mutex());  // the lookup may build a section's key index
    std::string v;
    if (!m_doc || !FindValue(*m_doc, section, key, &v)) return false;
    if (value) *value = std::move(v);
    return true;
}

std::string platform::ProfileSnapshot::Text(size_t limit) const {
    if (!m_doc) return std::string();
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    std::string text = Joined(Pieces(*m_doc, limit));
    if (text.size() > limit) text.resize(limit);
    return text;
}

std::string platform::ProfileValueAsRead(const std::string& value) { return Unquote(value); }
