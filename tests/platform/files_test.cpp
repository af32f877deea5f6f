// Whole-file reads, atomic replacement and the scripted file dialogs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/file_io.h"
#include "platform/log_file.h"
#include "platform/profile.h"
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
    EXPECT_EQ(platform::ReadWholeFile(dir.file("fifo"), &bytes), FileError::NotRegular)
        << "refused without waiting";
    EXPECT_EQ(platform::ReadWholeFile("/dev/zero", &bytes), FileError::NotRegular);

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

// What a killed save left is removed; a save of this minute, a link, another user's file and files of
// other names are left alone.
TEST(FileIo, StaleTemporaryFilesOfItsOwnFilesAreRemoved) {
    testsupport::TempDir dir;
    auto aged = [&](const std::string& name) {
        dir.write(name, "x");
        const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
        ::utimes(dir.file(name).c_str(), old);
    };
    aged(".talvane.ini.a1B2c3");
    aged(".stations.rmy.Zz9999");
    aged(".notes.txt.a1B2c3");   // not a file the program writes
    aged(".talvane.ini.a1B2c");  // not the writer's pattern
    aged("talvane.ini.tmp");
    dir.write(".ldg.dat.q1w2e3", "x");  // a save under way
    aged(".talvane.out.x9x9x9");
    ::mkdir(dir.file(".talvane.out.d1d1d1").c_str(), 0700);
    ::symlink(dir.file(".notes.txt.a1B2c3").c_str(), dir.file(".ldg.dat.l1l1l1").c_str());
    const bool root = ::geteuid() == 0;
    if (root) {  // another user's
        ASSERT_EQ(::chown(dir.file(".talvane.out.x9x9x9").c_str(), 65534, 65534), 0);
    }

    EXPECT_EQ(
        platform::RemoveStaleReplacements(dir.path(), {"talvane.ini", "talvane.out", "ldg.dat"}, {".rmy"}),
        root ? 2 : 3);
    EXPECT_FALSE(dir.exists(".talvane.ini.a1B2c3"));
    EXPECT_FALSE(dir.exists(".stations.rmy.Zz9999"));
    for (const char* kept : {".notes.txt.a1B2c3", ".talvane.ini.a1B2c", "talvane.ini.tmp", ".ldg.dat.q1w2e3",
                             ".talvane.out.d1d1d1", ".ldg.dat.l1l1l1"})
        EXPECT_TRUE(dir.exists(kept)) << kept;
    EXPECT_EQ(dir.exists(".talvane.out.x9x9x9"), root);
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

// The state files other programs poll are replaced without waiting for the disk, under the same rules:
// whole, keeping their mode, never through a planted link, never over a file that may not be written.
TEST(FileIo, StateFileReplacementKeepsTheWritersRules) {
    testsupport::TempDir dir;
    dir.write("victim", "precious");
    dir.write("state", "old");
    ::chmod(dir.file("state").c_str(), 0640);
    ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file(".state").c_str()), 0);
    ASSERT_EQ(platform::ReplaceStateFile(dir.file("state"), "14.200000\r\nUSB\r\n"), FileError::None);
    EXPECT_EQ(dir.read("state"), "14.200000\r\nUSB\r\n");
    EXPECT_EQ(dir.read("victim"), "precious");
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("state").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 3) << "victim, state and the link: no temporary file is left";
    EXPECT_EQ(platform::ReplaceStateFile(dir.file("none/state"), "x"), FileError::NotFound);
    if (::geteuid() != 0) {  // root writes anyway
        ::chmod(dir.file("state").c_str(), 0440);
        EXPECT_EQ(platform::ReplaceStateFile(dir.file("state"), "x"), FileError::AccessDenied);
    }
}

// The state-file thread: the newest text handed over is what the file holds once written, each file its
// own; a file that cannot be written is reported once.
TEST(FileIo, StateFilesHandedOverHoldTheirNewestTextOnceWritten) {
    testsupport::TempDir dir;
    dir.write("b", "old b");
    for (int i = 0; i < 500; ++i) {
        platform::ReplaceStateFileLater(dir.file("a"), "a" + std::to_string(i));
        if (i % 7 == 0) platform::ReplaceStateFileLater(dir.file("b"), "b" + std::to_string(i));
    }
    platform::FlushStateFiles();
    EXPECT_EQ(dir.read("a"), "a499");
    EXPECT_EQ(dir.read("b"), "b497");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2) << "no temporary file is left";
    EXPECT_TRUE(platform::TakeStateFileFailures().empty());

    platform::ReplaceStateFileLater(dir.file("none/state"), "x");
    platform::ReplaceStateFileLater(dir.file("a"), "a again");
    platform::FlushStateFiles();
    EXPECT_EQ(platform::TakeStateFileFailures(), std::vector<std::string>{dir.file("none/state")});
    EXPECT_TRUE(platform::TakeStateFileFailures().empty()) << "each failure is reported once";
    EXPECT_EQ(dir.read("a"), "a again");
}

// A relative name is the file in the folder of the moment it was handed over, however late the write.
TEST(FileIo, AStateFileNamedRelativelyIsWrittenInTheFolderOfItsHandOver) {
    testsupport::TempDir first;
    // A large text ahead of it keeps the writer busy while the folder changes.
    platform::ReplaceStateFileLater(first.file("large"), std::string(32 << 20, 'x'));
    platform::ReplaceStateFileLater("state", "14.200000\r\nUSB\r\n");
    {
        testsupport::TempDir second;
        platform::FlushStateFiles();
        EXPECT_FALSE(second.exists("state"));
    }
    EXPECT_EQ(first.read("state"), "14.200000\r\nUSB\r\n");
}

// A named pipe where a file goes: every way the programs open a file comes back at once, refused, whether
// or not another program holds the pipe open for reading, and nothing goes through the pipe. The pipe
// stays, and is reported once for the program's log.
TEST(FileIo, ANamedPipeAtAFileNameIsNeitherWaitedOnNorWrittenThrough) {
    testsupport::TempDir dir;
    const std::string pipe = dir.file("p.txt");
    const struct {
        const char* what;
        std::function<bool()> refused;
    } opens[] = {
        {"CreateOwnFile", [&] { return platform::CreateOwnFile(pipe) == nullptr; }},
        {"AppendOwnFile", [&] { return platform::AppendOwnFile(pipe) == nullptr; }},
        {"AppendPrivateFile", [&] { return !platform::AppendPrivateFile(pipe, "x"); }},
        {"LogFile", [&] { return !platform::LogFile().Create(pipe); }},
        {"OpenRegularFile r", [&] { return platform::OpenRegularFile(pipe, "r") == nullptr; }},
        {"OpenRegularFile w", [&] { return platform::OpenRegularFile(pipe, "w") == nullptr; }},
        {"OpenRegularFile a", [&] { return platform::OpenRegularFile(pipe, "a") == nullptr; }},
        {"ReadWholeFile",
         [&] {
             std::string text;
             return platform::ReadWholeFile(pipe, &text) == FileError::NotRegular;
         }},
        {"ReplaceFileAtomically",
         [&] { return platform::ReplaceFileAtomically(pipe, "x") == FileError::NotRegular; }},
        {"profile read", [&] { return platform::GetProfileText("S", "K", "default", pipe) == "default"; }},
        {"profile write",
         [&] {
             return !WritePrivateProfileStringA("S", "K", "v", pipe.c_str()) &&
                    platform::LastProfileError().find("named pipe") != std::string::npos;
         }},
    };
    platform::TakeLinkReports();
    for (bool withReader : {false, true}) {
        for (const auto& o : opens) {
            SCOPED_TRACE(std::string(o.what) + (withReader ? ", a reader holds the pipe" : ""));
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
            const int reader = withReader ? ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK) : -1;
            // A call that waits on the pipe is left waiting on a thread of its own, and the test fails.
            auto done = std::make_shared<std::promise<bool>>();
            std::thread([done, f = o.refused] { done->set_value(f()); }).detach();
            auto result = done->get_future();
            ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "it waits";
            EXPECT_TRUE(result.get());
            struct stat st {};
            ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it was";
            if (reader >= 0) {
                char c;
                EXPECT_LE(::read(reader, &c, 1), 0) << "something was written through the pipe";
                ::close(reader);
            }
            ::unlink(pipe.c_str());
        }
    }
    const std::vector<std::string> reports = platform::TakeLinkReports();
    EXPECT_EQ(reports,
              std::vector<std::string>{"\"" + pipe + "\" is a named pipe, not a regular file: left alone"});
}

// What the one opener does with what is at the name besides a pipe: it empties only a regular file it has
// opened, makes a new file as a plain create would, hands over a descriptor that waits as usual, calls a
// missing folder no link, and names a device for what it is.
TEST(FileIo, TheOpenerEmptiesOnlyAFileItOpenedAndSaysWhatElseItFound) {
    testsupport::TempDir dir;
    platform::TakeLinkReports();
    dir.write("old.txt", "old text");
    std::FILE* f = platform::OpenRegularFile(dir.file("old.txt"), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(::fcntl(::fileno(f), F_GETFL) & O_NONBLOCK, 0) << "the descriptor waits as usual";
    std::fclose(f);
    EXPECT_EQ(dir.read("old.txt"), "");

    const mode_t old = ::umask(022);
    f = platform::OpenRegularFile(dir.file("new.txt"), "a");
    ::umask(old);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    EXPECT_EQ(platform::CreateOwnFile(dir.file("absent/x.txt")), nullptr);
    EXPECT_TRUE(platform::TakeLinkReports().empty()) << "a missing folder is no link";

    ASSERT_EQ(::mkfifo(dir.file("p").c_str(), 0600), 0);
    EXPECT_TRUE(platform::IsSpecialFile(dir.file("p")));
    EXPECT_FALSE(platform::IsSpecialFile(dir.file("old.txt")));
    EXPECT_FALSE(platform::IsSpecialFile(dir.file("absent.txt")));
    EXPECT_FALSE(platform::IsSpecialFile(dir.path()));
    EXPECT_TRUE(platform::IsSpecialFile("/dev/null"));
    EXPECT_EQ(
        platform::TakeLinkReports(),
        (std::vector<std::string>{"\"" + dir.file("p") + "\" is a named pipe, not a regular file: left alone",
                                  "\"/dev/null\" is a character device, not a regular file: left alone"}));
}
