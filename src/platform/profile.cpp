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
#include <string_view>
#include <unordered_map>
#include <vector>

// One parsed file. The text as read is kept whole and shared by copies; each line is a piece of it (or, once
// changed or added, a text of the document's own), with its own line end, so a rewrite reproduces every line
// it does not change byte for byte. A large file (an operator's notes) costs one buffer and one vector of
// lines per section, not an allocation per line.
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
        std::vector<Line> lines;  // lines[0] is the header line when there is one
        // The key index is built on the first lookup in the section: most sections of a large file are
        // never looked at. Built under the profile lock, also in a shared (snapshot) document.
        mutable bool indexed = false;
        mutable std::unordered_map<std::string, size_t> keys;  // folded key name -> its first line
        mutable size_t lastKey = 0;                            // last key line, or the header
    };
    std::shared_ptr<const std::string> read;          // the file's text as read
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

const Doc::Section& Indexed(const Doc& doc, const Doc::Section& sec) {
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
        std::string_view name;
        SectionName(doc.Text(doc.sections[s].lines[0]), &name);
        doc.firstOf.emplace(Fold(name), s);
    }
}

std::shared_ptr<Doc> Parse(std::string text) {
    auto doc = std::make_shared<Doc>();
    doc->read = std::make_shared<const std::string>(std::move(text));
    const char* data = doc->read->data();
    const size_t size = doc->read->size();
    // All lines first, then each section's lines in a vector of its exact size.
    std::vector<Doc::Line> lines;
    std::vector<size_t> headers;  // indices in `lines` of the section header lines
    lines.reserve(size / 32 + 1);
    bool eolSeen = false;
    size_t pos = 0;
    while (pos < size) {
        const void* found = std::memchr(data + pos, '\n', size - pos);
        Doc::Line line;
        line.at = pos;
        size_t end = size;
        if (!found) {
            pos = size;
        } else {
            end = static_cast<size_t>(static_cast<const char*>(found) - data);
            pos = end + 1;
            line.eol = Doc::kLf;
            if (end > line.at && data[end - 1] == '\r') {
                --end;
                line.eol = Doc::kCrLf;
            }
            if (!eolSeen) {
                doc->eol = line.eol;
                eolSeen = true;
            }
        }
        line.size = end - line.at;
        std::string_view name;
        if (SectionName(std::string_view(data + line.at, line.size), &name)) {
            headers.push_back(lines.size());
            doc->firstOf.emplace(Fold(name), headers.size());  // the first occurrence wins
        }
        lines.push_back(line);
    }
    doc->sections.resize(headers.size() + 1);
    for (size_t s = 0; s <= headers.size(); ++s) {
        const size_t from = s == 0 ? 0 : headers[s - 1], to = s < headers.size() ? headers[s] : lines.size();
        Doc::Section& sec = doc->sections[s];
        sec.header = s > 0;
        sec.lines.assign(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to));
    }
    return doc;
}

// The document's text; with a limit, at least its first `limit` bytes (for a look at the file's start).
std::string Serialize(const Doc& doc, size_t limit = std::string::npos) {
    std::string out;
    if (limit == std::string::npos) {
        size_t total = 0;
        for (const auto& sec : doc.sections)
            for (const auto& l : sec.lines) total += doc.Text(l).size() + 2;
        out.reserve(total);
    }
    for (const auto& sec : doc.sections)
        for (const auto& l : sec.lines) {
            if (out.size() >= limit) return out;
            out += doc.Text(l);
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
            if (!it->lines.empty()) last = &it->lines.back();
        Doc::Section sec;
        if (last && !Trim(doc.Text(*last)).empty()) {
            Doc::Line blank = NewLine(doc, "");
            doc.sections.back().lines.push_back(blank);
        }
        sec.header = true;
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
    // Read straight into the text, sized by the file (one byte more shows the end in the same pass).
    struct stat st {};
    size_t want = 65536;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) want = static_cast<size_t>(st.st_size) + 1;
    out->assign(want, '\0');
    size_t got = 0;
    for (;;) {
        if (got == out->size()) out->resize(out->size() * 2);
        ssize_t n = ::read(fd, out->data() + got, out->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            out->clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    out->resize(got);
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
    fs.doc = Parse(std::move(text));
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
    std::string text = Serialize(*m_doc, limit);
    if (text.size() > limit) text.resize(limit);
    return text;
}

std::string platform::ProfileValueAsRead(const std::string& value) { return Unquote(value); }
