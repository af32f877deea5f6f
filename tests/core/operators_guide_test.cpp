// The operator's guide: built beside the program as "talvane.pdf", and what Help opens.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"
#include "support/source_dir.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder the build puts the program in (the test programs are built beside it).
std::string BuildDir() {
    const char* dir = std::getenv("RIGDESK_BUILD_DIR");
    return dir && *dir ? std::string(dir) : platform::ExecutableDir();
}

// The text a PDF of the toolkit's writer shows, page after page, without blanks: every glyph of every
// content stream turned back into its character through its font's character map.
class PdfText {
  public:
    explicit PdfText(const std::string& pdf) {
        // The objects: "N 0 obj" ... "endobj", found by plain search (the font files in them are binary).
        for (size_t at = 0; (at = pdf.find(" 0 obj", at)) != std::string::npos;) {
            size_t digits = at;
            while (digits > 0 && std::isdigit(static_cast<unsigned char>(pdf[digits - 1]))) --digits;
            const size_t end = pdf.find("endobj", at);
            if (digits == at || end == std::string::npos) break;
            m_objects[std::stoi(pdf.substr(digits, at - digits))] = pdf.substr(at + 6, end - at - 6);
            at = end;
        }
        // Font resource names (/F7 7 0 R) and each font's character map; dictionaries only, not streams.
        const std::regex fontRef("/(F\\d+) (\\d+) 0 R");
        const std::regex toUnicode("/ToUnicode (\\d+) 0 R");
        const std::regex contents("/Contents (\\d+) 0 R");
        for (const auto& [id, body] : m_objects) {
            if (body.find("stream") != std::string::npos) continue;
            for (auto it = std::sregex_iterator(body.begin(), body.end(), fontRef);
                 it != std::sregex_iterator(); ++it) {
                std::smatch m;
                const std::string font = m_objects[std::stoi((*it)[2])];
                if (font.find("stream") == std::string::npos && std::regex_search(font, m, toUnicode))
                    m_fonts[(*it)[1]] = CMap(Stream(m_objects[std::stoi(m[1])]));
            }
        }
        // The pages' content streams, in the order of their objects (the writer's page order).
        for (const auto& [id, body] : m_objects) {
            std::smatch m;
            if (body.find("stream") == std::string::npos && body.find("/Type /Page\n") != std::string::npos &&
                std::regex_search(body, m, contents))
                m_pages.push_back(Show(Inflate(Stream(m_objects[std::stoi(m[1])]))));
        }
    }
    std::string all() const {
        std::string out;
        for (const auto& p : m_pages) out += p;
        return out;
    }
    size_t pages() const { return m_pages.size(); }

    static std::string Squeezed(const std::string& text) {
        std::string out;
        for (char c : text)
            if (!std::isspace(static_cast<unsigned char>(c))) out += c;
        return out;
    }

  private:
    static std::string Stream(const std::string& body) {
        const size_t from = body.find("stream");
        const size_t to = body.rfind("endstream");
        if (from == std::string::npos || to == std::string::npos || to < from) return "";
        size_t start = from + 6;
        if (body[start] == '\r') ++start;
        if (body[start] == '\n') ++start;
        return body.substr(start, to - start);
    }
    static std::string Inflate(const std::string& data) {
        // The toolkit's decompressor wants the expected size in front; it grows its buffer as needed.
        QByteArray framed(4, '\0');
        const quint32 guess = static_cast<quint32>(data.size() * 8 + 1024);
        for (int i = 0; i < 4; ++i) framed[i] = static_cast<char>((guess >> (24 - 8 * i)) & 0xFF);
        framed.append(data.data(), static_cast<qsizetype>(data.size()));
        const QByteArray out = qUncompress(framed);
        return std::string(out.constData(), static_cast<size_t>(out.size()));
    }
    static std::map<unsigned, char32_t> CMap(const std::string& text) {
        std::map<unsigned, char32_t> map;
        auto hex = [](const std::string& h) { return static_cast<unsigned>(std::stoul(h, nullptr, 16)); };
        const std::regex list("<([0-9A-Fa-f]+)> <([0-9A-Fa-f]+)> \\[([^\\]]*)\\]");
        const std::regex run("<([0-9A-Fa-f]+)> <([0-9A-Fa-f]+)> <([0-9A-Fa-f]+)>");
        const std::regex one("<([0-9A-Fa-f]+)>");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), list); it != std::sregex_iterator();
             ++it) {
            unsigned code = hex((*it)[1]);
            const std::string targets = (*it)[3];
            for (auto t = std::sregex_iterator(targets.begin(), targets.end(), one);
                 t != std::sregex_iterator(); ++t)
                map[code++] = hex((*t)[1]);
        }
        // Ranges onto consecutive characters, read once the lists are taken out of the text.
        const std::string rest = std::regex_replace(text, list, "");
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), run); it != std::sregex_iterator();
             ++it)
            for (unsigned c = hex((*it)[1]), u = hex((*it)[3]); c <= hex((*it)[2]); ++c, ++u) map[c] = u;
        return map;
    }
    // Runs the text operators of a content stream: "/F7 333 Tf" picks a font, "<0001> Tj" shows glyphs.
    std::string Show(const std::string& content) const {
        std::string out;
        const std::map<unsigned, char32_t>* font = nullptr;
        const std::regex op("/(F\\d+) [\\d.]+ Tf|<([0-9A-Fa-f]+)> Tj");
        for (auto it = std::sregex_iterator(content.begin(), content.end(), op); it != std::sregex_iterator();
             ++it) {
            if ((*it)[1].matched) {
                auto f = m_fonts.find((*it)[1]);
                font = f == m_fonts.end() ? nullptr : &f->second;
                continue;
            }
            const std::string glyphs = (*it)[2];
            for (size_t i = 0; font && i + 4 <= glyphs.size(); i += 4) {
                auto c = font->find(static_cast<unsigned>(std::stoul(glyphs.substr(i, 4), nullptr, 16)));
                if (c != font->end() && c->second < 0x80) out += static_cast<char>(c->second);
            }
        }
        return out;
    }
    std::map<int, std::string> m_objects;
    std::map<std::string, std::map<unsigned, char32_t>> m_fonts;
    std::vector<std::string> m_pages;
};

// The headings of the guide's source text ("# ..." and "## ..." lines).
std::vector<std::string> Headings(const std::string& markdown) {
    std::vector<std::string> out;
    std::istringstream in(markdown);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("# ", 0) == 0 || line.rfind("## ", 0) == 0)
            out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

}  // namespace

TEST(OperatorsGuide, IsBuiltBesideTheProgramAsAPdfOfSeveralPages) {
    const std::string dir = BuildDir();
    std::ifstream program(dir + "/rigdesk");
    ASSERT_TRUE(program.good()) << "no rigdesk in " << dir;
    const std::string pdf = ReadAll(dir + "/talvane.pdf");
    ASSERT_FALSE(pdf.empty()) << "no talvane.pdf beside rigdesk in " << dir;
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << "a PDF file";
    EXPECT_NE(pdf.find("%%EOF", pdf.size() > 32 ? pdf.size() - 32 : 0), std::string::npos) << "written whole";
    const PdfText text(pdf);
    EXPECT_GE(text.pages(), 2u) << "the whole guide, not its first heading alone";
    // Every heading of the guide's source stands in the document, in the source's order.
    const std::vector<std::string> headings = Headings(ReadAll(testsupport::SourceDir() + "/docs/guide.md"));
    ASSERT_GE(headings.size(), 6u);
    const std::string shown = PdfText::Squeezed(text.all());
    size_t at = 0;
    for (const std::string& h : headings) {
        const size_t found = shown.find(PdfText::Squeezed(h), at);
        EXPECT_NE(found, std::string::npos) << "heading \"" << h << "\"";
        if (found != std::string::npos) at = found;
    }
    // Its subjects, as the operator looks for them.
    for (const char* subject : {"Pickingtheradioanditsport", "Keys", "Thepanes", "Theremotebase"})
        EXPECT_NE(shown.find(subject), std::string::npos) << subject;
}

class HelpMenu : public MainWindowTest {
  protected:
    void TearDown() override {
        platform::SetOpenDocumentHook(nullptr);
        platform::SetExecutableDirForTest("");
        MainWindowTest::TearDown();
    }
};

TEST_F(HelpMenu, OpensTheGuideOfTheWorkingFolderOrElseTheOneBesideTheProgram) {
    const struct {
        bool ownCopy;        // a talvane.pdf in the working folder
        bool beside;         // the program's folder holds one
        const char* opened;  // "work", "program" or "" (nothing opened, the operator told)
    } cases[] = {{false, true, "program"}, {true, true, "work"}, {true, false, "work"}, {false, false, ""}};
    const std::string programFolder = dir.file("program");
    ASSERT_EQ(::mkdir(programFolder.c_str(), 0755), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("own copy ") + (c.ownCopy ? "yes" : "no") + ", beside " +
                     (c.beside ? "yes" : "no"));
        std::remove(dir.file("talvane.pdf").c_str());
        std::remove((programFolder + "/talvane.pdf").c_str());
        if (c.ownCopy) dir.write("talvane.pdf", "%PDF-1.4 own copy\n");
        if (c.beside) std::ofstream(programFolder + "/talvane.pdf") << "%PDF-1.4 shipped\n";
        platform::SetExecutableDirForTest(programFolder);
        std::vector<std::string> opened;
        platform::SetOpenDocumentHook([&](const std::string& path) {
            opened.push_back(path);
            return 4242L;
        });
        testsupport::MessageBoxScript boxes;
        CMainWin* w = g_mainwin ? g_mainwin : Open();
        w->SendMessage(WM_COMMAND, 510, 0);  // Help > "Vexa Help"
        if (std::string(c.opened).empty()) {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_NE(boxes.shown()[0].text.find("talvane.pdf"), std::string::npos);
            continue;
        }
        ASSERT_EQ(opened.size(), 1u);
        const std::string want =
            (std::string(c.opened) == "work" ? dir.path() : programFolder) + "/talvane.pdf";
        EXPECT_EQ(opened[0], want);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text;
    }
}

TEST_F(HelpMenu, OpensTheBuiltGuideFromAFreshWorkingFolder) {
    std::vector<std::string> opened;
    platform::SetOpenDocumentHook([&](const std::string& path) {
        opened.push_back(path);
        return 4242L;
    });
    platform::SetExecutableDirForTest(BuildDir());  // as the program, built in the build folder, sees it
    testsupport::MessageBoxScript boxes;
    Open()->SendMessage(WM_COMMAND, 510, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], BuildDir() + "/talvane.pdf");
    EXPECT_EQ(ReadAll(opened[0]).rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(boxes.shown().empty());
}
