// Hostile settings paths and files: nothing overrun, no wait endless, no
// reading cut short, and a file that cannot be read never emptied.
#include "fixture.h"

#include "core/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

struct Waits {
    int tx, rx, settling;
    bool operator==(const Waits &other) const {
        return tx == other.tx && rx == other.rx && settling == other.settling;
    }
};

std::ostream &operator<<(std::ostream &out, const Waits &waits) {
    return out << "{" << waits.tx << ", " << waits.rx << ", " << waits.settling << "}";
}

Waits Current_Waits() {
    return {Settings.Tx_Delay, Settings.Rx_Delay, Settings.Channel_Settling_Delay};
}

// The flag's byte as stored.
unsigned Debug_Byte() {
    unsigned char byte;
    memcpy(&byte, &Settings.Debug_Mode, 1);
    return byte;
}

} // namespace

class Hostile_Settings : public Plugin_Test {
  protected:
    // Writes `content` as the settings file, opens, and checks the file is
    // left exactly as it was.
    void Open_With(const std::string &content) {
        std::string path = Use_Settings(content);
        ASSERT_TRUE(DUT_Open());
        EXPECT_EQ(Read_File(path), content) << "the settings file was changed";
        EXPECT_LE(Debug_Byte(), 1u);
    }

    // A path of exactly `length` characters inside this test's folder.
    std::string Path_Of_Length(size_t length) const {
        std::string path = folder_ + "/";
        return path + std::string(length - path.size(), 'p');
    }
};

// Host texts of every length are read only up to their terminator, in a
// buffer of exactly their size.
TEST_F(Hostile_Settings, PathsUpTo199CharactersAreTakenLongerOnesRefused) {
    const std::string fits = Path_Of_Length(199);
    std::vector<char> host(fits.begin(), fits.end());
    host.push_back('\0');
    ASSERT_EQ(DUT_Settings_File_Path(host.data(), 1), 1);
    EXPECT_STREQ(Settings_FilePath, fits.c_str());

    for (size_t length : {200u, 201u, 4000u}) {
        std::vector<char> too_long(length, 'q');
        too_long.push_back('\0');
        EXPECT_EQ(DUT_Settings_File_Path(too_long.data(), 1), 0) << length;
        EXPECT_STREQ(Settings_FilePath, fits.c_str()) << length << ": the path in force stays";
    }
    EXPECT_EQ(Settings_FilePath[Settings_Path_Size - 1], '\0');

    // The 199-character path is really used: the missing file is created.
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Read_File(fits), expected::Created_Settings);
}

// Every line length from 198 to 400, with LF and with CR LF: a line is read
// in pieces of 199 characters, so a key is seen only where a piece begins.
TEST_F(Hostile_Settings, LongLinesAreReadInPiecesWithoutOverrun) {
    for (const char *line_end : {"\n", "\r\n"}) {
        for (size_t length = 198; length <= 400; ++length) {
            SCOPED_TRACE("line of " + std::to_string(length) + " characters, CR LF " +
                         (line_end[1] != '\0' ? "yes" : "no"));
            // Filler, then the key: only at 209 does "DEBUG" begin a piece.
            Open_With(std::string(length - 10, 'x') + "DEBUG,TRUE" + line_end);
            EXPECT_EQ(Debug_Byte(), length == 209 ? 1u : 0u);

            // A key with a number that runs on into the following pieces:
            // the first piece saturates, the others hold digits only.
            Open_With("TX_DELAY," + std::string(length - 9, '7') + line_end + "RX_DELAY,5" +
                      line_end);
            EXPECT_EQ(Current_Waits(), (Waits{2147483647, 5, 400}));
        }
    }
}

struct File_Case {
    const char *what;
    std::string content;
    unsigned debug;
    Waits waits;
};

void PrintTo(const File_Case &file_case, std::ostream *out) {
    *out << file_case.what;
}

class Hostile_Settings_File : public Hostile_Settings,
                              public ::testing::WithParamInterface<File_Case> {};

TEST_P(Hostile_Settings_File, IsReadToTheEndAndLeftAsItWas) {
    Open_With(GetParam().content);
    EXPECT_EQ(Debug_Byte(), GetParam().debug);
    EXPECT_EQ(Current_Waits(), GetParam().waits);
    // Debug mode really in force, or really off: trace boxes or none.
    EXPECT_EQ(Boxes().empty(), GetParam().debug == 0);
}

// "TX_DELAY,0" to "TX_DELAY,<count - 1>", then "DEBUG,TRUE": 70,000 lines
// take 1,038,901 bytes, 100,000 lines 1,488,901.
std::string Many_Lines(int count) {
    std::string content;
    for (int line = 0; line < count; ++line)
        content += "TX_DELAY," + std::to_string(line) + "\n";
    return content + "DEBUG,TRUE\n";
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Table, Hostile_Settings_File,
    ::testing::Values(
        // A NUL ends the text of its line; the next line is read all the same.
        File_Case{"nul in value", "DEBUG,TR\0UE\nTX_DELAY,9\n"s, 0, {9, 0, 400}},
        File_Case{"nul in number",
                  "TX_DELAY,12\0"
                  "34\nRX_DELAY,3\n"s,
                  0,
                  {12, 3, 400}},
        File_Case{"nul first", "\0TX_DELAY,5\nDEBUG,TRUE\n"s, 1, {0, 0, 400}},
        File_Case{"nul after key", "RX_DELAY\0,5\n"s, 0, {0, 0, 400}},
        File_Case{"no line end", "TX_DELAY,3\nDEBUG,TRUE", 1, {3, 0, 400}},
        File_Case{"no line end, number", "RX_DELAY,42", 0, {0, 42, 400}},
        File_Case{"only commas", ",,,,,,\n,\n,,", 0, {0, 0, 400}},
        File_Case{"only commas, one long line", std::string(1000, ','), 0, {0, 0, 400}},
        File_Case{"70,000 lines", Many_Lines(70000), 1, {69999, 0, 400}},
        // Only the first 1 MiB is read: the last line it holds whole is
        // "TX_DELAY,70644", and the next, "TX_DELAY,70" where the bound cuts
        // it, is not applied.
        File_Case{"100,000 lines", Many_Lines(100000), 0, {70644, 0, 400}},
        // A '-' makes a delay not a number, '+' is accepted, anything above
        // 2147483647 (32 bits or more) is read as 2147483647.
        File_Case{
            "minus one", "TX_DELAY,-1\nRX_DELAY,-1\nCHANNEL_SETTLING_DELAY,-1\n", 0, {0, 0, 400}},
        File_Case{"minus after blanks",
                  "CHANNEL_SETTLING_DELAY,100\nCHANNEL_SETTLING_DELAY, -5\n",
                  0,
                  {0, 0, 400}},
        File_Case{
            "plus seven", "TX_DELAY,+7\nRX_DELAY, +7\nCHANNEL_SETTLING_DELAY,+7ms\n", 0, {7, 7, 7}},
        File_Case{
            "plus alone", "TX_DELAY,5\nTX_DELAY,+\nCHANNEL_SETTLING_DELAY,++7\n", 0, {0, 0, 400}},
        File_Case{"largest",
                  "TX_DELAY,2147483647\nRX_DELAY,2147483648\n",
                  0,
                  {2147483647, 2147483647, 400}},
        File_Case{"32 bits",
                  "TX_DELAY,4294967295\nRX_DELAY,4294967296\nCHANNEL_SETTLING_DELAY,4294967295\n",
                  0,
                  {2147483647, 2147483647, 2147483647}},
        File_Case{"20 digits",
                  "TX_DELAY,99999999999999999999\nRX_DELAY,00000000000000000000000012\n"
                  "CHANNEL_SETTLING_DELAY,18446744073709551617\n",
                  0,
                  {2147483647, 12, 2147483647}}),
    [](const ::testing::TestParamInfo<File_Case> &param_info) {
        std::string name;
        for (const char *c = param_info.param.what; *c != '\0'; ++c)
            name += isalnum((unsigned char)*c) ? *c : '_';
        return name;
    });

namespace {

// Takes away, for as long as it lives, what lets root read and write files
// whatever their mode, so that a file's mode bits apply to this process too.
class Without_File_Override {
  public:
    Without_File_Override() {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2];
        memcpy(reduced, saved_, sizeof reduced);
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~Without_File_Override() {
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }

  private:
    __user_cap_header_struct header_;
    __user_cap_data_struct saved_[2] = {};
    bool active_ = false;
};

} // namespace

// An existing file that can be written but not read: the loader must not
// take it for a missing one and empty it. Its mode is write-only (0200); as
// root the process first gives up its file-permission override.
TEST_F(Hostile_Settings, UnreadableFileKeepsEveryByte) {
    const std::string content = "DEBUG,TRUE\r\nTX_DELAY,77\r\nengineer's note, keep\r\n";
    std::string path = Use_Settings(content);
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    bool opened;
    {
        Without_File_Override unprivileged;
        int probe = open(path.c_str(), O_RDONLY);
        bool readable = probe >= 0;
        if (readable)
            close(probe);
        ASSERT_FALSE(readable) << "could not make the file unreadable";
        opened = DUT_Open() == 1;
    }
    chmod(path.c_str(), 0600);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Read_File(path), content);
    EXPECT_EQ(Debug_Byte(), 0u);
    EXPECT_EQ(Current_Waits(), (Waits{0, 0, 400}));
}

// A folder where the file should be: opened, nothing read, nothing written,
// the folder and what it holds left alone.
TEST_F(Hostile_Settings, FolderAtThePathIsLeftAlone) {
    std::string path = Path("settings.txt");
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    const std::string inside = "DEBUG,TRUE\n";
    Use_Settings(inside, "settings.txt/kept.txt");
    ASSERT_EQ(DUT_Settings_File_Path(const_cast<char *>(path.c_str()), 1), 1);
    EXPECT_TRUE(DUT_Open());
    EXPECT_EQ(Read_File(path + "/kept.txt"), inside);
    EXPECT_EQ(Debug_Byte(), 0u);
    EXPECT_EQ(Current_Waits(), (Waits{0, 0, 400}));
}

// A settings path that is no regular file: a FIFO (with no writer, with one
// that writes nothing, with one that has written a valid line), a device
// that never ends, a link to a FIFO. Each is a file that cannot be read:
// DUT_Open returns at once with the defaults, the path is left as it was and
// nothing is created. Each open runs in a child process that the test ends
// after a second, so that a reader that blocks fails the row instead of
// hanging the suite.
namespace {

enum class Special { Fifo, Fifo_Silent_Writer, Fifo_Written, Endless_Device, Link_To_Fifo };

struct Special_Case {
    const char *what;
    Special kind;
};

void PrintTo(const Special_Case &special_case, std::ostream *out) {
    *out << special_case.what;
}

// What the child saw, as its exit code.
enum Child_Result {
    Child_Defaults = 0,
    Child_Open_Failed = 1,
    Child_Values_Changed = 2,
    Child_Not_Defaults_Source = 3,
};

// Runs DUT_Open, then Load_Settings alone, in a child; the child's exit code, or -1 when it had to
// be ended after `limit_ms`.
int Open_In_Child(int limit_ms) {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (DUT_Open() != 1)
            _exit(Child_Open_Failed);
        bool defaults = !Settings.Debug_Mode && Settings.Tx_Delay == 0 && Settings.Rx_Delay == 0 &&
                        Settings.Channel_Settling_Delay == 400;
        if (!defaults)
            _exit(Child_Values_Changed);
        SETTINGS_LOADED_STRUCT loaded;
        Load_Settings(&loaded);
        _exit(loaded.Source == Settings_Defaults ? Child_Defaults : Child_Not_Defaults_Source);
    }
    for (int waited = 0; waited < limit_ms; waited += 5) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        usleep(5000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

} // namespace

class Special_Settings_Path : public Hostile_Settings,
                              public ::testing::WithParamInterface<Special_Case> {};

TEST_P(Special_Settings_Path, IsNotReadAndNothingIsCreated) {
    std::string path = Path("settings.txt");
    std::string fifo = path;
    int writer = -1;
    switch (GetParam().kind) {
    case Special::Endless_Device:
        path = "/dev/zero";
        break;
    case Special::Link_To_Fifo:
        fifo = Path("fifo");
        ASSERT_EQ(symlink(fifo.c_str(), path.c_str()), 0);
        [[fallthrough]];
    case Special::Fifo:
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        break;
    case Special::Fifo_Silent_Writer:
    case Special::Fifo_Written:
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK); // never blocks on Linux
        ASSERT_GE(writer, 0);
        if (GetParam().kind == Special::Fifo_Written) {
            ASSERT_EQ(write(writer, "DEBUG,TRUE\n", 11), 11);
        }
        break;
    }
    ASSERT_EQ(DUT_Settings_File_Path(const_cast<char *>(path.c_str()), 1), 1);
    EXPECT_EQ(Open_In_Child(1000), Child_Defaults) << "-1: DUT_Open did not return within 1 s";
    if (writer >= 0)
        close(writer);

    // Neither read nor replaced: the FIFO is still a FIFO, the link a link.
    struct stat info;
    if (GetParam().kind == Special::Endless_Device) {
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    } else {
        ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_EQ(S_ISLNK(info.st_mode), GetParam().kind == Special::Link_To_Fifo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Special_Settings_Path,
    ::testing::Values(Special_Case{"FifoWithoutWriter", Special::Fifo},
                      Special_Case{"FifoWithASilentWriter", Special::Fifo_Silent_Writer},
                      Special_Case{"FifoHoldingAValidLine", Special::Fifo_Written},
                      Special_Case{"DevZero", Special::Endless_Device},
                      Special_Case{"LinkToAFifo", Special::Link_To_Fifo}),
    [](const ::testing::TestParamInfo<Special_Case> &param_info) {
        return std::string(param_info.param.what);
    });

// Every DUT_Open closes the settings file again, whichever way it went: read
// to the end, ended by a Ctrl-Z, created, refused as no regular file (a
// folder opens, and is refused then), or neither readable nor creatable.
namespace {

size_t Open_Descriptors() {
    size_t count = 0;
    if (DIR *folder = opendir("/proc/self/fd")) {
        while (readdir(folder) != nullptr)
            ++count;
        closedir(folder);
    }
    return count;
}

} // namespace

TEST_F(Hostile_Settings, SettingsFileClosedAfterEveryOpen) {
    std::string read = Use_Settings("DEBUG,FALSE\nTX_DELAY,0\n", "read.txt");
    std::string ctrl_z = Use_Settings("TX_DELAY,0\n\x1a" + std::string(2000, 'z'), "ctrl_z.txt");
    std::string folder = Path("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string created = Path("created.txt");
    std::string nowhere = Path("no-such-folder/settings.txt");
    const std::string paths[] = {read, ctrl_z, folder, created, nowhere};
    size_t before = Open_Descriptors();
    ASSERT_GT(before, 0u);
    for (int round = 0; round < 100; ++round) {
        for (const std::string &path : paths) {
            ASSERT_EQ(DUT_Settings_File_Path(const_cast<char *>(path.c_str()), 1), 1);
            ASSERT_TRUE(DUT_Open());
        }
        unlink(created.c_str()); // created again in the next round
    }
    EXPECT_EQ(Open_Descriptors(), before);
}
