// The settings file is read only up to its first 1 MiB: a key before the
// bound is applied, a line the bound cuts and everything after it is not,
// and a huge or growing file costs DUT_Open no more than 1 MiB of reading.
// What is read is counted at the platform's read call.
#include "fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "core/settings_read.h"

namespace {

const size_t Bound = Settings_Read_Limit;
static_assert(Settings_Read_Limit == 1048576);

// The bytes the plug-in has read through the platform.
size_t Bytes_Read;
// Runs after every read, when a test sets it.
void (*After_Read)();

// Past 2 MiB the reads give nothing, as at a file's end, so that a reader
// that does not keep to the bound fails these tests at once rather than
// reading a huge file to its end, or a growing one for ever.
const size_t Read_At_Most = 2 * Bound;

size_t Counting_Read(PLATFORM_READ_FILE File, char *Bytes, size_t Size) {
    if (Bytes_Read >= Read_At_Most)
        return 0;
    size_t count = Platform_Target_Calls.Read(File, Bytes, Size);
    Bytes_Read += count;
    if (After_Read != nullptr)
        After_Read();
    return count;
}

// The target's read, counted, for as long as it lives.
struct Counted_Reads {
    Counted_Reads() {
        Bytes_Read = 0;
        After_Read = nullptr;
        Platform_Calls.Read = Counting_Read;
    }
    ~Counted_Reads() {
        After_Read = nullptr;
        Platform_Restore_Calls();
    }
};

// Lines of filler, `Length` bytes in all, each ending in LF.
std::string Filler(size_t Length) {
    std::string text;
    while (text.size() < Length) {
        size_t line = std::min<size_t>(Length - text.size(), 100);
        text += std::string(line - 1, 'x') + "\n";
    }
    return text;
}

struct Bound_Case {
    const char *name;
    std::string content;
    bool debug;
    int tx;
    bool cut; // Read_Cut
};

void PrintTo(const Bound_Case &bound_case, std::ostream *out) {
    *out << bound_case.name;
}

const std::string Debug_Line = "DEBUG,TRUE\n"; // 11 bytes
const std::string After = "TX_DELAY,5\n";

} // namespace

class Settings_Bound : public Plugin_Test, public ::testing::WithParamInterface<Bound_Case> {};

TEST_P(Settings_Bound, ReadsOnlyTheFirstMebibyte) {
    std::string path = Use_Settings(GetParam().content);
    Counted_Reads counted;
    Init_Structures();
    SETTINGS_LOADED_STRUCT loaded;
    Load_Settings(&loaded);
    EXPECT_EQ(loaded.Source, Settings_Read);
    EXPECT_EQ(Settings.Debug_Mode, GetParam().debug);
    EXPECT_EQ(Settings.Tx_Delay, GetParam().tx);
    EXPECT_EQ(loaded.Read_Cut, GetParam().cut);
    EXPECT_LE(Bytes_Read, Bound + 1) << "the bound and the one byte that shows the file goes on";
    EXPECT_EQ(Read_File(path), GetParam().content) << "the file is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Settings_Bound,
    ::testing::Values(
        Bound_Case{"KeyEndingAtTheBound", Filler(Bound - 11) + Debug_Line + After, true, 0, true},
        Bound_Case{"KeyWithoutLineEndEndingTheFileAtTheBound", Filler(Bound - 10) + "DEBUG,TRUE",
                   true, 0, false},
        Bound_Case{"LineEndJustPastTheBound", Filler(Bound - 10) + Debug_Line, false, 0, true},
        // Applied, the cut line would read as DEBUG,TRUE.
        Bound_Case{"ValueCutByTheBound", Filler(Bound - 10) + "DEBUG,TRUEX\n", false, 0, true},
        Bound_Case{"CrLfSplitByTheBound", Filler(Bound - 11) + "DEBUG,TRUE\r\n", false, 0, true},
        Bound_Case{"KeyJustPastTheBound", Filler(Bound) + Debug_Line, false, 0, true},
        Bound_Case{"DelayJustPastTheBound", "TX_DELAY,7\n" + Filler(Bound - 11) + "TX_DELAY,8\n",
                   false, 7, true},
        // The mark's three bytes count: the file's bytes are bounded, not its text.
        Bound_Case{"ByteOrderMarkWithinTheBound",
                   "\xEF\xBB\xBF" + Filler(Bound - 3 - 10) + Debug_Line, false, 0, true},
        // A Ctrl-Z ends the text where it stands: nothing is cut.
        Bound_Case{"CtrlZJustPastTheBound", Filler(Bound - 10) + "DEBUG,TRUE\x1a" + After, true, 0,
                   false},
        Bound_Case{"CtrlZBeforeTheBound", Debug_Line + "\x1a" + Filler(Bound) + After, true, 0,
                   false},
        Bound_Case{"ExactlyTheBound", Filler(Bound - 11) + Debug_Line, true, 0, false}),
    [](const ::testing::TestParamInfo<Bound_Case> &param_info) {
        return std::string(param_info.param.name);
    });

// A settings path naming a 4 GiB file of which only the first lines were
// ever written (the rest reads as NUL bytes): DUT_Open reads 1 MiB of it.
TEST_F(Settings_Bound, SparseFourGibibyteFileOpensAfterOneMebibyte) {
    std::string path = Use_Settings("DEBUG,TRUE\nTX_DELAY,9\n");
    ASSERT_EQ(truncate(path.c_str(), 4LL << 30), 0);
    Counted_Reads counted;
    ASSERT_TRUE(DUT_Open());
    EXPECT_TRUE(Settings.Debug_Mode);
    EXPECT_EQ(Settings.Tx_Delay, 9);
    EXPECT_LE(Bytes_Read, Bound + 1);
    EXPECT_GE(Bytes_Read, Bound);
}

// A file that grows while it is read (another program writing to it, or a
// log named as the settings file): reading ends at the bound all the same.
namespace {

int Growing_File = -1;
int Grown_Lines;

void Grow() {
    if (Grown_Lines > 300000) // about 4.5 MiB: the file ends there
        return;
    std::string more;
    for (int line = 0; line < 100; ++line)
        more += "RX_DELAY," + std::to_string(++Grown_Lines) + "\n";
    ASSERT_EQ(write(Growing_File, more.data(), more.size()), (ssize_t)more.size());
}

} // namespace

TEST_F(Settings_Bound, GrowingFileIsReadToTheBound) {
    std::string path = Use_Settings("TX_DELAY,3\n");
    Growing_File = open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(Growing_File, 0);
    Grown_Lines = 0;
    SETTINGS_LOADED_STRUCT loaded;
    {
        Counted_Reads counted;
        After_Read = Grow;
        Init_Structures();
        Load_Settings(&loaded);
    }
    close(Growing_File);
    EXPECT_TRUE(loaded.Read_Cut);
    EXPECT_LE(Bytes_Read, Bound + 1);
    EXPECT_EQ(Settings.Tx_Delay, 3);
    // Lines that stood before the bound were applied: the last one whole.
    EXPECT_GT(Settings.Rx_Delay, 60000);
    EXPECT_LT(Settings.Rx_Delay, Grown_Lines);
}
