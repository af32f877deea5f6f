// Whole-file reads, atomic replacement and the scripted file dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_dialog.h"
#include "platform/file_io.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"

using platform::FileError;

TEST(FileIo, ReadsAndReplacesWholeFiles) {
    testsupport::TempDir dir;
    std::string bytes;
    EXPECT_EQ(platform::ReadWholeFile(dir.file("absent"), &bytes), FileError::NotFound);
    EXPECT_EQ(platform::ReadWholeFile(dir.file("absent/x"), &bytes), FileError::NotFound);
    EXPECT_EQ(platform::ReadWholeFile(dir.path(), &bytes), FileError::Other) << "a folder is no file";
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(platform::ReadWholeFile(dir.file("fifo"), &bytes), FileError::Other)
        << "refused without waiting";
    EXPECT_EQ(platform::ReadWholeFile("/dev/zero", &bytes), FileError::Other);

    const std::string data("a\0b\r\n", 5);
    ASSERT_EQ(platform::ReplaceFileAtomically(dir.file("f"), data), FileError::None);
    ASSERT_EQ(platform::ReadWholeFile(dir.file("f"), &bytes), FileError::None);
    EXPECT_EQ(bytes, data);
    ::chmod(dir.file("f").c_str(), 0640);
    ASSERT_EQ(platform::ReplaceFileAtomically(dir.file("f"), "new"), FileError::None);
    EXPECT_EQ(dir.read("f"), "new");
    struct stat st {};
    ::stat(dir.file("f").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its mode";
    EXPECT_FALSE(dir.exists("f.tmp"));
    EXPECT_EQ(platform::ReplaceFileAtomically(dir.file("none/f"), "x"), FileError::NotFound);
    EXPECT_EQ(platform::ReplaceFileAtomically(dir.path(), "x"), FileError::Other);
}

// A link planted where the writer might put its temporary file never turns the write onto another file:
// the replaced file is a new regular file, the link's target keeps its bytes and nothing is left behind.
TEST(FileIo, AReplacementNeverFollowsAPlantedLink) {
    testsupport::TempDir dir;
    dir.write("victim", "precious");
    dir.write("f", "old");
    for (const char* planted : {"f.tmp", ".f.tmp", "f~", ".f"})
        ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file(planted).c_str()), 0) << planted;
    ASSERT_EQ(platform::ReplaceFileAtomically(dir.file("f"), "new"), FileError::None);
    EXPECT_EQ(dir.read("victim"), "precious");
    EXPECT_EQ(dir.read("f"), "new");
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("f").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 6) << "victim, f and the four links: no temporary file is left";

    // A new file follows the umask, as a plain create would.
    const mode_t old = ::umask(027);
    ASSERT_EQ(platform::ReplaceFileAtomically(dir.file("fresh"), "x"), FileError::None);
    ::umask(old);
    ASSERT_EQ(::stat(dir.file("fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

class FileDialogs : public testsupport::AppTest {};

TEST_F(FileDialogs, ScriptedAnswersAndTheDefaultExtension) {
    testsupport::FileDialogScript files;
    files.choose(dir.file("stations")).choose(dir.file("stations.old")).choose("");
    const char filter[] = "Memory Files(*.rmy)|*.rmy|All files(*.*)|*.*||";
    CFileDialog a(FALSE, "rmy", nullptr, OFN_OVERWRITEPROMPT, filter);
    ASSERT_EQ(a.DoModal(), IDOK);
    EXPECT_EQ(a.GetPathName(), dir.file("stations.rmy"));
    CFileDialog b(TRUE, "rmy", nullptr, OFN_FILEMUSTEXIST, filter);
    b.m_title = "Open Memory File";
    ASSERT_EQ(b.DoModal(), IDOK);
    EXPECT_EQ(b.GetPathName(), dir.file("stations.old"));
    CFileDialog c(TRUE, "rmy", nullptr, OFN_FILEMUSTEXIST, filter);
    EXPECT_EQ(c.DoModal(), IDCANCEL);
    ASSERT_EQ(files.shown().size(), 3u);
    EXPECT_FALSE(files.shown()[0].open);
    EXPECT_EQ(files.shown()[1].title, "Open Memory File");
    EXPECT_EQ(files.shown()[2].filter, filter);
}

TEST_F(FileDialogs, WithoutAScriptNothingWaits) {
    CFileDialog d(TRUE, "cdf", nullptr, OFN_FILEMUSTEXIST, "Memory Files(*.cdf)|*.cdf||");
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}
