// The settings file: creation, parsing, line pieces, text mode, and the path.
#include "fixture.h"

#include <string.h>

#include <string>
#include <vector>

#include "core/decimal_text.h"
#include "core/settings_parse.h"
#include "platform.h"
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Loaded {
    bool debug;
    int tx, rx, settling;
};

Loaded Now() {
    return Loaded{Settings.Debug_Mode, Settings.Tx_Delay, Settings.Rx_Delay,
                  Settings.Channel_Settling_Delay};
}

void Expect_Loaded(const Loaded &expected) {
    EXPECT_EQ(Settings.Debug_Mode, expected.debug);
    EXPECT_EQ(Settings.Tx_Delay, expected.tx);
    EXPECT_EQ(Settings.Rx_Delay, expected.rx);
    EXPECT_EQ(Settings.Channel_Settling_Delay, expected.settling);
}

const Loaded Defaults{false, 0, 0, 400};

} // namespace

using Settings_File = Plugin_Test;

TEST_F(Settings_File, MissingFileIsCreatedWithTheValuesInForce) {
    std::string path = Path("new-settings.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(path.c_str()), 1));
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Read_File(path), std::string(expected::Created_Settings));
    EXPECT_EQ(Read_File(path).size(), 65u);
    Expect_Loaded(Defaults);

    // Read back on the next open, unchanged.
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Read_File(path), std::string(expected::Created_Settings));
    Expect_Loaded(Defaults);
}

TEST_F(Settings_File, MissingFolderMeansNothingReadOrWritten) {
    std::string path = Path("no-such-folder/settings.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(path.c_str()), 1));
    EXPECT_TRUE(DUT_Open());
    EXPECT_FALSE(File_Exists(Path("no-such-folder")));
    Expect_Loaded(Defaults);
}

TEST_F(Settings_File, EmptyFileAppliesNothingAndStaysEmpty) {
    std::string path = Use_Settings("");
    ASSERT_TRUE(DUT_Open());
    Expect_Loaded(Defaults);
    EXPECT_EQ(Read_File(path), "");
}

// A file that exists but cannot be read is never emptied or replaced: the
// open for reading fails, the file is then created only if new, which an
// existing file is not, and nothing is written. The file system is scripted
// through the platform seam, each file call recorded.
namespace {

std::vector<std::string> File_Calls;

PLATFORM_READ_FILE Refused_Open_Read(const char *) {
    File_Calls.push_back("Open_Read");
    return PLATFORM_READ_FILE::None;
}
PLATFORM_WRITE_FILE Existing_Create_New(const char *) {
    File_Calls.push_back("Create_New");
    return PLATFORM_WRITE_FILE::None;
}
size_t Recorded_Read(PLATFORM_READ_FILE, char *, size_t) {
    File_Calls.push_back("Read");
    return 0;
}
bool Recorded_Write(PLATFORM_WRITE_FILE, const char *, size_t) {
    File_Calls.push_back("Write");
    return true;
}
void Recorded_Close_Read(PLATFORM_READ_FILE) {
    File_Calls.push_back("Close");
}
void Recorded_Close_Write(PLATFORM_WRITE_FILE) {
    File_Calls.push_back("Close");
}

// The target's calls back in place however the test ends.
struct Scripted_Files {
    Scripted_Files() {
        File_Calls.clear();
        Platform_Calls.Open_Read = Refused_Open_Read;
        Platform_Calls.Create_New = Existing_Create_New;
        Platform_Calls.Read = Recorded_Read;
        Platform_Calls.Write = Recorded_Write;
        Platform_Calls.Close_Read = Recorded_Close_Read;
        Platform_Calls.Close_Write = Recorded_Close_Write;
    }
    ~Scripted_Files() { Platform_Restore_Calls(); }
};

} // namespace

TEST_F(Settings_File, ExistingUnreadableFileKeepsEveryByte) {
    {
        Scripted_Files unreadable;
        ASSERT_TRUE(DUT_Open());
    }
    EXPECT_EQ(File_Calls, (std::vector<std::string>{"Open_Read", "Create_New"}));
    Expect_Loaded(Defaults);
}

struct Parse_Case {
    const char *name;
    std::string content;
    Loaded expected;
};

void PrintTo(const Parse_Case &parse_case, std::ostream *out) {
    *out << parse_case.name;
}

class Settings_Parsing : public Plugin_Test, public ::testing::WithParamInterface<Parse_Case> {};

TEST_P(Settings_Parsing, AppliesLinesByKeyAndValue) {
    std::string path = Use_Settings(GetParam().content);
    ASSERT_TRUE(DUT_Open());
    Expect_Loaded(GetParam().expected);
    EXPECT_EQ(Read_File(path), GetParam().content) << "a readable file is never rewritten";
}

const std::string Piece_199(199, 'A');

INSTANTIATE_TEST_SUITE_P(
    Table, Settings_Parsing,
    ::testing::Values(
        Parse_Case{"DebugTrueNoLineEnd", "DEBUG,TRUE", {true, 0, 0, 400}},
        Parse_Case{
            "DebugTrueLastOfSeveral", "TX_DELAY,5\nRX_DELAY,6\nDEBUG,TRUE\n", {true, 5, 6, 400}},
        Parse_Case{"AllFourKeys",
                   "DEBUG,TRUE\nTX_DELAY,200\nRX_DELAY,300\nCHANNEL_SETTLING_DELAY,50\n",
                   {true, 200, 300, 50}},
        Parse_Case{"DebugLowerCaseValue", "DEBUG,true\n", {false, 0, 0, 400}},
        Parse_Case{"DebugTrailingBlank", "DEBUG,TRUE \n", {false, 0, 0, 400}},
        Parse_Case{"DebugDigitOne", "DEBUG,1\n", {false, 0, 0, 400}},
        Parse_Case{"DebugNoValue", "DEBUG,TRUE\nDEBUG\n", {false, 0, 0, 400}},
        Parse_Case{"DebugBlankValue", "DEBUG,TRUE\nDEBUG, \n", {false, 0, 0, 400}},
        Parse_Case{"DebugLastLineWins", "DEBUG,TRUE\nDEBUG,FALSE\n", {false, 0, 0, 400}},
        Parse_Case{"LeadingCommaVanishes", ",DEBUG,TRUE\n", {true, 0, 0, 400}},
        Parse_Case{"DoubleCommaVanishes", "DEBUG,,TRUE\n", {true, 0, 0, 400}},
        Parse_Case{"BlankBeforeKey", " DEBUG,TRUE\n", {false, 0, 0, 400}},
        Parse_Case{"KeyInLowerCase", "debug,TRUE\n", {false, 0, 0, 400}},
        Parse_Case{"EqualsSign", "DEBUG=TRUE\nTX_DELAY=5\n", {false, 0, 0, 400}},
        Parse_Case{"Semicolon", "DEBUG;TRUE\n", {false, 0, 0, 400}},
        Parse_Case{"OnlyCommas", ",,,\n,\n", {false, 0, 0, 400}},
        Parse_Case{"UnknownKeysSkipped", "VERBOSE,TRUE\nTX_DELAY,9\n", {false, 9, 0, 400}},
        Parse_Case{"FurtherItemsIgnored", "TX_DELAY,12,34\n", {false, 12, 0, 400}},
        Parse_Case{"NumberWithUnit", "TX_DELAY,250ms\n", {false, 250, 0, 400}},
        Parse_Case{"LeadingBlankBeforeNumber", "RX_DELAY, \t30\n", {false, 0, 30, 400}},
        Parse_Case{"TxLettersOnly", "TX_DELAY,7\nTX_DELAY,abc\n", {false, 0, 0, 400}},
        Parse_Case{"SettlingLettersOnly", "CHANNEL_SETTLING_DELAY,abc\n", {false, 0, 0, 400}},
        Parse_Case{"SettlingEndsAfterComma", "CHANNEL_SETTLING_DELAY,\n", {false, 0, 0, 400}},
        Parse_Case{"SettlingThenLetter",
                   "CHANNEL_SETTLING_DELAY,100\nCHANNEL_SETTLING_DELAY,x\n",
                   {false, 0, 0, 400}},
        Parse_Case{"SettlingThenNoValue",
                   "CHANNEL_SETTLING_DELAY,100\nCHANNEL_SETTLING_DELAY\n",
                   {false, 0, 0, 100}},
        Parse_Case{"SettlingThenBlankValue",
                   "CHANNEL_SETTLING_DELAY,100\nCHANNEL_SETTLING_DELAY,   \n",
                   {false, 0, 0, 100}},
        // No wait may become endless: a sign or a huge value.
        Parse_Case{
            "MinusIsNotANumber", "TX_DELAY,5\nTX_DELAY,-1\nRX_DELAY, -7\n", {false, 0, 0, 400}},
        Parse_Case{"MinusSettlingIsNotANumber", "CHANNEL_SETTLING_DELAY,-1\n", {false, 0, 0, 400}},
        Parse_Case{"PlusAccepted", "TX_DELAY,+7\n", {false, 7, 0, 400}},
        Parse_Case{"PlusAlone", "TX_DELAY,3\nTX_DELAY,+\n", {false, 0, 0, 400}},
        Parse_Case{"LargestDelay", "TX_DELAY,2147483647\n", {false, 2147483647, 0, 400}},
        Parse_Case{"JustAboveLargest", "TX_DELAY,2147483648\n", {false, 2147483647, 0, 400}},
        Parse_Case{"Unsigned32Max", "RX_DELAY,4294967295\n", {false, 0, 2147483647, 400}},
        Parse_Case{"Beyond64Bits",
                   "CHANNEL_SETTLING_DELAY,99999999999999999999\n",
                   {false, 0, 0, 2147483647}},
        // Text mode: CR LF reads as LF, Ctrl-Z ends the file.
        Parse_Case{"CrLfLineEnds",
                   "DEBUG,TRUE\r\nTX_DELAY,10\r\nCHANNEL_SETTLING_DELAY,20\r\n",
                   {true, 10, 0, 20}},
        Parse_Case{"LoneCrBeforeCrLfStaysInTheValue",
                   "DEBUG,TRUE\r\r\nTX_DELAY,8\r\r\n",
                   {false, 8, 0, 400}},
        Parse_Case{"CtrlZEndsTheFile",
                   "TX_DELAY,10\n\x1a"
                   "DEBUG,TRUE\n",
                   {false, 10, 0, 400}},
        Parse_Case{"CtrlZMidLine",
                   "TX_DELAY,12\x1a"
                   "34\n",
                   {false, 12, 0, 400}},
        // A UTF-8 byte-order mark is skipped as the file's first bytes only.
        Parse_Case{"ByteOrderMarkSkipped",
                   "\xEF\xBB\xBF"
                   "DEBUG,TRUE\r\n",
                   {true, 0, 0, 400}},
        Parse_Case{"ByteOrderMarkOnALaterLine",
                   "TX_DELAY,5\n\xEF\xBB\xBF"
                   "DEBUG,TRUE\n",
                   {false, 5, 0, 400}},
        Parse_Case{"SecondByteOrderMarkIsText",
                   "\xEF\xBB\xBF\xEF\xBB\xBF"
                   "DEBUG,TRUE\n",
                   {false, 0, 0, 400}},
        Parse_Case{"PartOfAMarkIsText",
                   "\xEF\xBB"
                   "DEBUG,TRUE\n",
                   {false, 0, 0, 400}},
        Parse_Case{"PartOfAMarkEndsItsLine", "\xEF\xBB\nDEBUG,TRUE\n", {true, 0, 0, 400}},
        Parse_Case{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {false, 0, 0, 400}},
        Parse_Case{"PartOfAMarkAlone", "\xEF", {false, 0, 0, 400}},
        // Lines are read in pieces of at most 199 characters.
        Parse_Case{"OverLongLineSecondPiece", Piece_199 + "DEBUG,TRUE\n", {true, 0, 0, 400}},
        Parse_Case{"OverLongLineSecondPieceCrLf", Piece_199 + "DEBUG,TRUE\r\n", {true, 0, 0, 400}},
        Parse_Case{
            "LineOf198FitsOnePiece", std::string(198, 'B') + "\nDEBUG,TRUE\n", {true, 0, 0, 400}},
        Parse_Case{"NulEndsTheLineText",
                   std::string("DEBUG\0,TRUE\nTX_DELAY,5\0009\n", 25),
                   {false, 5, 0, 400}}),
    [](const ::testing::TestParamInfo<Parse_Case> &param_info) {
        return std::string(param_info.param.name);
    });

TEST_F(Settings_File, LfAndCrLfFilesGiveTheSameValues) {
    const std::string lf = "DEBUG,TRUE\nTX_DELAY,11\nRX_DELAY,22\nCHANNEL_SETTLING_DELAY,33\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Use_Settings(lf, "lf.txt");
    ASSERT_TRUE(DUT_Open());
    Loaded from_lf = Now();
    Use_Settings(crlf, "crlf.txt");
    ASSERT_TRUE(DUT_Open());
    Loaded from_crlf = Now();
    Expect_Loaded(from_lf);
    EXPECT_TRUE(from_crlf.debug);
    EXPECT_EQ(from_crlf.settling, 33);
}

TEST_F(Settings_File, ReaderSplitsPiecesWhateverTheChunks) {
    // The same bytes fed whole or one at a time (a CR LF split between
    // chunks included) give the same values.
    // So does a byte-order mark split between chunks.
    const std::string body = Piece_199 + "DEBUG,TRUE\r\nTX_DELAY,42\r\nRX_DELAY,7";
    for (const std::string &content : {body, "\xEF\xBB\xBF" + body}) {
        for (size_t chunk : {content.size(), size_t(1), size_t(2), size_t(200)}) {
            Init_Structures();
            SETTINGS_LOADED_STRUCT loaded{};
            SETTINGS_READER_STRUCT reader;
            Settings_Reader_Begin(&reader, &loaded);
            for (size_t at = 0; at < content.size(); at += chunk)
                Settings_Reader_Feed(&reader, content.data() + at,
                                     std::min(chunk, content.size() - at));
            Settings_Reader_Finish(&reader);
            Expect_Loaded(Loaded{true, 42, 7, 400});
        }
    }
}

TEST_F(Settings_File, SetToAnotherFileIsReadAtTheNextOpen) {
    std::string first = Use_Settings("TX_DELAY,1\n", "first.txt");
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Settings.Tx_Delay, 1);
    std::string second = Use_Settings("TX_DELAY,2\n", "second.txt");
    EXPECT_EQ(Settings.Tx_Delay, 1) << "a new path takes effect only at the next open";
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Settings.Tx_Delay, 2);
    EXPECT_STREQ(Settings_FilePath, second.c_str());
}

TEST_F(Settings_File, GetHandsOutTheDefaultPathWhateverIsSet) {
    std::string other = Path("other.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(other.c_str()), 1));
    char got[80];
    memset(got, '#', sizeof got);
    EXPECT_TRUE(DUT_Settings_File_Path(got, 0));
    EXPECT_STREQ(got, "C:\\Program Files\\Tessaron\\Tessaron_Control_Settings.txt");
    EXPECT_EQ(got[56], '#') << "exactly the 56 bytes are written";
    EXPECT_STREQ(Settings_FilePath, other.c_str()) << "get does not change the path in force";
}

TEST_F(Settings_File, SetEmptyRestoresTheDefaultPath) {
    std::string other = Path("other.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(other.c_str()), 1));
    char empty[1] = {'\0'};
    EXPECT_TRUE(DUT_Settings_File_Path(empty, 1));
    EXPECT_STREQ(Settings_FilePath, Default_Settings_FilePath);
}

TEST_F(Settings_File, PathOf199CharactersFitsAndOf200IsRefused) {
    std::string path_199 = folder_ + "/";
    path_199 += std::string(199 - path_199.size(), 'p');
    ASSERT_EQ(path_199.size(), 199u);
    EXPECT_TRUE(DUT_Settings_File_Path(const_cast<char *>(path_199.c_str()), 1));
    EXPECT_EQ(std::string(Settings_FilePath), path_199);

    std::string path_200 = path_199 + "q";
    EXPECT_FALSE(DUT_Settings_File_Path(const_cast<char *>(path_200.c_str()), 1));
    EXPECT_EQ(std::string(Settings_FilePath), path_199) << "the path in force stays";

    std::string path_4000(4000, 'z');
    EXPECT_FALSE(DUT_Settings_File_Path(const_cast<char *>(path_4000.c_str()), 1));
    EXPECT_EQ(std::string(Settings_FilePath), path_199);

    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Read_File(path_199), std::string(expected::Created_Settings))
        << "the 199-character path is used";
}

TEST(Decimal_Text, DigitsOnlyNoLeadingZeros) {
    char text[Signed_Decimal_Text_Size];
    const std::pair<int64_t, const char *> cases[] = {{0, "0"},
                                                      {7, "7"},
                                                      {400, "400"},
                                                      {2147483647, "2147483647"},
                                                      {-5, "-5"},
                                                      {-2147483647 - 1, "-2147483648"},
                                                      {INT64_MAX, "9223372036854775807"},
                                                      {INT64_MIN, "-9223372036854775808"}};
    for (const auto &c : cases) {
        EXPECT_EQ(Signed_Decimal_Text(text, c.first), strlen(c.second));
        EXPECT_STREQ(text, c.second);
    }
    char unsigned_text[Decimal_Text_Size];
    EXPECT_EQ(Decimal_Text(unsigned_text, UINT64_MAX), 20u);
    EXPECT_STREQ(unsigned_text, "18446744073709551615");
}
