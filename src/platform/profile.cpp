#include "platform/profile.h"

#include "platform/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// One parsed file: its lines grouped by section, each line kept with its own text and line end so that a
// rewrite reproduces every line it does not change byte for byte.
struct platform::ProfileDoc {
    enum LineEnd : unsigned char { kNone, kLf, kCrLf };  // kNone only for a last line without a line end
    struct Line {
        std::string text;
        LineEnd eol = kNone;
    };
    struct Section {
        bool header = false;      // false only for the lines before the first section header
        std::vector<Line> lines;  // lines[0] is the header line when there is one
        std::unordered_map<std::string, size_t> keys;  // folded key name -> its first line
        size_t lastKey = 0;                            // last key line, or the header
    };
    std::vector<Section> sections;                    // sections[0]: the lines before the first header
    std::unordered_map<std::string, size_t> firstOf;  // folded section name -> its first occurrence
    LineEnd eol = kLf;                                // line end of new lines: the file's own
};

namespace {
using Doc = platform::ProfileDoc;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Names match without regard to letter case and to blanks around them.
std::string Fold(const std::string& s) {
    std::string r = Trim(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

bool SectionName(const std::string& line, std::string* name) {
    std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    *name = t.substr(1, close - 1);
    return true;
}

bool KeyName(const std::string& line, std::string* key) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    *key = line.substr(0, eq);
    return true;
}

std::string Unquote(std::string v) {
    v = Trim(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

void IndexKey(Doc::Section& sec, size_t i) {
    std::string k;
    if (!KeyName(sec.lines[i].text, &k)) return;
    sec.keys.emplace(Fold(k), i);  // the first occurrence wins
    sec.lastKey = i;
}

void ReindexSection(Doc::Section& sec) {
    sec.keys.clear();
    sec.lastKey = 0;
    for (size_t i = sec.header ? 1 : 0; i < sec.lines.size(); ++i) IndexKey(sec, i);
}

void ReindexSections(Doc& doc) {
    doc.firstOf.clear();
    for (size_t s = 1; s < doc.sections.size(); ++s) {
        std::string name;
        SectionName(doc.sections[s].lines[0].text, &name);
        doc.firstOf.emplace(Fold(name), s);
    }
}

std::shared_ptr<Doc> Parse(const std::string& text) {
    auto doc = std::make_shared<Doc>();
    doc->sections.emplace_back();
    bool eolSeen = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        Doc::Line line;
        if (nl == std::string::npos) {
            line.text = text.substr(pos);
            pos = text.size();
        } else {
            line.text = text.substr(pos, nl - pos);
            line.eol = Doc::kLf;
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.eol = Doc::kCrLf;
            }
            pos = nl + 1;
            if (!eolSeen) {
                doc->eol = line.eol;
                eolSeen = true;
            }
        }
        std::string name;
        if (SectionName(line.text, &name)) {
            doc->sections.emplace_back();
            doc->sections.back().header = true;
            doc->firstOf.emplace(Fold(name), doc->sections.size() - 1);
            doc->sections.back().lines.push_back(std::move(line));
            continue;
        }
        Doc::Section& sec = doc->sections.back();
        sec.lines.push_back(std::move(line));
        if (sec.header) IndexKey(sec, sec.lines.size() - 1);
    }
    return doc;
}

std::string Serialize(const Doc& doc) {
    size_t total = 0;
    for (const auto& sec : doc.sections)
        for (const auto& l : sec.lines) total += l.text.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& sec : doc.sections)
        for (const auto& l : sec.lines) {
            out += l.text;
            // A last line that had no line end gets one when lines were added after it.
            if ((l.eol == Doc::kNone ? doc.eol : l.eol) == Doc::kCrLf) out += '\r';
            out += '\n';
        }
    // The original last line keeps its missing line end when it is still last.
    for (auto s = doc.sections.rbegin(); s != doc.sections.rend(); ++s) {
        if (s->lines.empty()) continue;
        if (s->lines.back().eol == Doc::kNone) {
            out.pop_back();
            if (doc.eol == Doc::kCrLf) out.pop_back();
        }
        break;
    }
    return out;
}

// The value of section/key as a read gives it (trimmed, unquoted); false when absent.
bool FindValue(const Doc& doc, const std::string& section, const std::string& key, std::string* value) {
    auto s = doc.firstOf.find(Fold(section));
    if (s == doc.firstOf.end()) return false;
    const Doc::Section& sec = doc.sections[s->second];
    auto k = sec.keys.find(Fold(key));
    if (k == sec.keys.end()) return false;
    const std::string& text = sec.lines[k->second].text;
    *value = Unquote(text.substr(text.find('=') + 1));
    return true;
}

Doc::Line NewLine(const Doc& doc, std::string text) { return Doc::Line{std::move(text), doc.eol}; }

// Applies one write; false when the file's content would not change.
bool Apply(Doc& doc, const char* section, const char* key, const char* value) {
    const std::string want = Trim(section);
    auto s = doc.firstOf.find(Fold(want));
    if (s == doc.firstOf.end()) {
        if (!key || !value) return false;  // nothing to delete
        const Doc::Line* last = nullptr;
        for (auto it = doc.sections.rbegin(); it != doc.sections.rend() && !last; ++it)
            if (!it->lines.empty()) last = &it->lines.back();
        Doc::Section sec;
        if (last && !Trim(last->text).empty()) doc.sections.back().lines.push_back(NewLine(doc, ""));
        sec.header = true;
        sec.lines.push_back(NewLine(doc, "[" + want + "]"));
        sec.lines.push_back(NewLine(doc, Trim(key) + "=" + value));
        ReindexSection(sec);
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
    const std::string wantKey = Trim(key);
    auto k = sec.keys.find(Fold(wantKey));
    if (k != sec.keys.end()) {
        const size_t i = k->second;
        if (!value) {
            sec.lines.erase(sec.lines.begin() + static_cast<long>(i));
            ReindexSection(sec);
            return true;
        }
        // A value that reads back the same is left as the operator formatted it.
        const std::string& text = sec.lines[i].text;
        if (Unquote(text.substr(text.find('=') + 1)) == Unquote(value)) return false;
        sec.lines[i].text = wantKey + "=" + value;
        return true;
    }
    if (!value) return false;
    // Appended after the section's last key line, so blank separator lines stay between sections.
    const size_t at = sec.lastKey + 1;
    sec.lines.insert(sec.lines.begin() + static_cast<long>(at), NewLine(doc, wantKey + "=" + value));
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
bool ReplaceFile(const std::string& path, const std::string& text) {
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

bool ReadWhole(const std::string& path, std::string* out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out->clear();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out->reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out->append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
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
    std::string text;
    if (!ReadWhole(path, &text)) {
        fs.unreadable = true;
        fs.doc.reset();
        return fs;
    }
    fs.unreadable = false;
    Remember(fs, st);
    fs.doc = Parse(text);
    return fs;
}

bool Store(const std::string& path, FileState& fs) {
    if (!ReplaceFile(path, Serialize(*fs.doc))) {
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
    const std::string def = defaultText ? Trim(defaultText) : std::string();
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
        t_lastError = std::string(path) + ": the file could not be read";
        return FALSE;
    }
    if (!fs.doc) {
        if (!key || !value) return TRUE;
        fs.doc = std::make_shared<Doc>();
        fs.doc->sections.emplace_back();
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
    s.m_doc = Parse(text);
    return s;
}

bool platform::ProfileSnapshot::Find(const std::string& section, const std::string& key,
                                     std::string* value) const {
    std::string v;
    if (!m_doc || !FindValue(*m_doc, section, key, &v)) return false;
    if (value) *value = std::move(v);
    return true;
}

std::string platform::ProfileValueAsRead(const std::string& value) { return Unquote(value); }
