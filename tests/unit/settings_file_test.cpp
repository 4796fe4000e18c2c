// The settings file: creation, parsing, line pieces, text mode, and the path.
#include "fixture.h"

#include <string.h>

#include <string>
#include <vector>

#include "decimal_write.h"
#include "core/diagnostics.h"
#include "core/settings_read.h"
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
size_t Recorded_Write(PLATFORM_WRITE_FILE, const char *, size_t Length) {
    File_Calls.push_back("Write");
    return Length;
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

// `Line` then a CR as the last byte of the file's first read block, then
// `After`: filler lines before it fill the block.
std::string Cr_At_Block_End(const std::string &Line, const std::string &After) {
    std::string content;
    while (content.size() + Line.size() + 1 < Settings_Read_Block_Size) {
        size_t room = Settings_Read_Block_Size - content.size() - Line.size() - 1;
        content += std::string(std::min<size_t>(room - 1, 100), 'f') + "\n";
    }
    content += Line + "\r";
    EXPECT_EQ(content.size(), (size_t)Settings_Read_Block_Size);
    return content + After;
}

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
        Parse_Case{"DebugNoValueLastLineNoLineEnd", "DEBUG,TRUE\nDEBUG", {false, 0, 0, 400}},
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
        Parse_Case{"JustBelowLargest", "TX_DELAY,2147483646\n", {false, 2147483646, 0, 400}},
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
                   {false, 5, 0, 400}},
        // Ctrl-Z ends the file wherever it stands; the piece before it counts.
        Parse_Case{"CtrlZRightBeforeLineEnd", "TX_DELAY,5\x1a\r\nRX_DELAY,6\n", {false, 5, 0, 400}},
        Parse_Case{"CtrlZRightBeforeLfAfterTrue", "DEBUG,TRUE\x1a\n", {true, 0, 0, 400}},
        Parse_Case{"CtrlZThenMoreThanABlockThenAKey",
                   "TX_DELAY,5\n\x1a" + std::string(Settings_Read_Block_Size + 88, 'z') +
                       "\nDEBUG,TRUE\nRX_DELAY,9\n",
                   {false, 5, 0, 400}},
        Parse_Case{"CtrlZAfterALoneCr", "DEBUG,TRUE\r\x1a\n", {false, 0, 0, 400}},
        // A lone CR is text: white space before a number, a byte of a value.
        Parse_Case{"CrBeforeDelayDigits", "TX_DELAY,\r5\nRX_DELAY,\r\r7\n", {false, 5, 7, 400}},
        Parse_Case{"CrAloneAsDelayValue",
                   "CHANNEL_SETTLING_DELAY,9\nCHANNEL_SETTLING_DELAY,\r\r\n",
                   {false, 0, 0, 9}},
        Parse_Case{"LoneCrLastByteAfterTrue", "TX_DELAY,3\nDEBUG,TRUE\r", {false, 3, 0, 400}},
        Parse_Case{"LoneCrLastByteAfterDelay", "DEBUG,TRUE\nTX_DELAY,5\r", {true, 5, 0, 400}},
        Parse_Case{"CrCrLfIsCrAndLf", "TX_DELAY,8\r\r\nDEBUG,TRUE\r\r\n", {false, 8, 0, 400}},
        // A CR as the last byte of a read block: the next block's first byte
        // decides.
        Parse_Case{"CrLfAcrossReadBlocks", Cr_At_Block_End("DEBUG,TRUE", "\n"), {true, 0, 0, 400}},
        Parse_Case{"CrLfAcrossReadBlocksThenLastLineNoLineEnd",
                   Cr_At_Block_End("TX_DELAY,4", "\nDEBUG,TRUE"),
                   {true, 4, 0, 400}},
        Parse_Case{
            "LoneCrAtBlockEndThenText", Cr_At_Block_End("DEBUG,TRUE", "X\n"), {false, 0, 0, 400}},
        Parse_Case{"LoneCrAtBlockEndThenKey",
                   Cr_At_Block_End("TX_DELAY,4", "DEBUG,TRUE\n"),
                   {false, 4, 0, 400}},
        Parse_Case{
            "LoneCrLastByteOfBlockAndFile", Cr_At_Block_End("DEBUG,TRUE", ""), {false, 0, 0, 400}},
        // A NUL ends the text of its piece only.
        Parse_Case{"NulRightAfterTrue", std::string("DEBUG,TRUE\0junk\n", 16), {true, 0, 0, 400}},
        Parse_Case{
            "NulInsideKey", std::string("TX_D\0ELAY,5\nRX_DELAY,6\n", 24), {false, 0, 6, 400}},
        Parse_Case{
            "NulBeforeDigits", std::string("TX_DELAY,4\nTX_DELAY,\0009\n", 24), {false, 4, 0, 400}},
        // Bytes above 0x7F are text like any other.
        Parse_Case{"ByteAbove7FAfterTrue", "DEBUG,TRUE\xE9\n", {false, 0, 0, 400}},
        Parse_Case{"ByteAbove7FAfterDigits", "TX_DELAY,5\xE9\nRX_DELAY,\xFF\n", {false, 5, 0, 400}},
        Parse_Case{"ByteAbove7FAfterKey", "DEBUG\xE9,TRUE\nTX_DELAY\x80,5\n", {false, 0, 0, 400}},
        Parse_Case{"ByteAbove7FFirst",
                   "\xC4"
                   "DEBUG,TRUE\n\xFF,TX_DELAY,5\n",
                   {false, 0, 0, 400}},
        // Keys one letter away from a known one match nothing.
        Parse_Case{"KeysDifferingInTheLastLetter",
                   "DEBUF,TRUE\nTX_DELAZ,5\nRX_DELAX,6\nCHANNEL_SETTLING_DELAX,7\n",
                   {false, 0, 0, 400}},
        Parse_Case{"KeysOneLetterShort",
                   "DEBU,TRUE\nTX_DELA,5\nRX_DELA,6\nCHANNEL_SETTLING_DELA,7\n",
                   {false, 0, 0, 400}},
        Parse_Case{"KeysOneLetterLong",
                   "DEBUGG,TRUE\nTX_DELAYS,5\nRX_DELAYS,6\nCHANNEL_SETTLING_DELAYS,7\n",
                   {false, 0, 0, 400}},
        // A known key followed by more key text, whose rest would read as a
        // value if the key were matched by its beginning.
        Parse_Case{"KeysRunningOnIntoTheirValue",
                   "TX_DELAY,3\nDEBUGTRUE\nTX_DELAYS,5\nRX_DELAY5,6\nCHANNEL_SETTLING_DELAY0\n",
                   {false, 3, 0, 400}},
        Parse_Case{"TrueDifferingInTheLastLetter", "DEBUG,TRUF\n", {false, 0, 0, 400}},
        // A key cut by the end of a piece is no key; one that fills it is.
        Parse_Case{"KeyCutByThePieceEnd",
                   std::string(189, ',') + "CHANNEL_SETTLING_DELAY,3\n",
                   {false, 0, 0, 400}},
        Parse_Case{"KeyAndValueFillThePiece",
                   std::string(175, ',') + "CHANNEL_SETTLING_DELAY,3\n",
                   {false, 0, 0, 3}}),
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

// A file whose reads hand back at most Chunk bytes at a time, from Content.
namespace {

struct Chunked_File {
    static std::string Content;
    static size_t Chunk, At;
    static PLATFORM_READ_FILE Open(const char *) {
        At = 0;
        return PLATFORM_READ_FILE(3);
    }
    static size_t Read(PLATFORM_READ_FILE, char *Bytes, size_t Size) {
        size_t count = std::min({Size, Chunk, Content.size() - At});
        memcpy(Bytes, Content.data() + At, count);
        At += count;
        return count;
    }
    static void Close(PLATFORM_READ_FILE) {}
    // The target's calls back in place however the test ends.
    Chunked_File() {
        Platform_Calls.Open_Read = Open;
        Platform_Calls.Read = Read;
        Platform_Calls.Close_Read = Close;
    }
    ~Chunked_File() { Platform_Restore_Calls(); }
};
std::string Chunked_File::Content;
size_t Chunked_File::Chunk, Chunked_File::At;

} // namespace

TEST_F(Settings_File, ReaderSplitsPiecesWhateverTheChunks) {
    // The same bytes read whole or a few at a time (a CR LF split between
    // reads included) give the same values.
    // So does a byte-order mark split between reads.
    const std::string body = Piece_199 + "DEBUG,TRUE\r\nTX_DELAY,42\r\nRX_DELAY,7";
    Chunked_File scripted;
    for (const std::string &content : {body, "\xEF\xBB\xBF" + body}) {
        for (size_t chunk : {content.size(), size_t(1), size_t(2), size_t(200)}) {
            SCOPED_TRACE("reads of " + std::to_string(chunk) + " bytes");
            Chunked_File::Content = content;
            Chunked_File::Chunk = chunk;
            Init_Structures();
            SETTINGS_LOADED_STRUCT loaded;
            Load_Settings(&loaded);
            Expect_Loaded(Loaded{true, 42, 7, 400});
            EXPECT_EQ(Chunked_File::At, content.size()) << "read to the end";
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

// What Load_Settings hands back beside the record: where the values came
// from, LOG_FILE's value, the UNATTENDED and LOG_SERIAL switches (read
// exactly as DEBUG) and LOG_KEEP's count (read as a delay, 1 to 99).
struct Loaded_Case {
    const char *name;
    std::string content;
    std::string log_file;
    bool unattended;
    bool log_serial = false;
    unsigned int log_keep = 1;
};

void PrintTo(const Loaded_Case &loaded_case, std::ostream *out) {
    *out << loaded_case.name;
}

class Settings_Loaded : public Plugin_Test, public ::testing::WithParamInterface<Loaded_Case> {};

TEST_P(Settings_Loaded, HandsOnLogFileAndUnattended) {
    Use_Settings(GetParam().content);
    Init_Structures();
    SETTINGS_LOADED_STRUCT loaded;
    memset(&loaded, 0x55, sizeof loaded); // whatever the caller's memory held
    Load_Settings(&loaded);
    EXPECT_EQ(loaded.Source, Settings_Read);
    EXPECT_EQ(std::string(loaded.Log_File), GetParam().log_file);
    unsigned char unattended;
    memcpy(&unattended, &loaded.Unattended, 1);
    EXPECT_EQ(unattended, GetParam().unattended ? 1u : 0u);
    unsigned char log_serial;
    memcpy(&log_serial, &loaded.Log_Serial, 1);
    EXPECT_EQ(log_serial, GetParam().log_serial ? 1u : 0u);
    EXPECT_EQ(loaded.Log_Keep, GetParam().log_keep);
    unsigned char read_cut;
    memcpy(&read_cut, &loaded.Read_Cut, 1);
    EXPECT_EQ(read_cut, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Settings_Loaded,
    ::testing::Values(
        Loaded_Case{"Neither", "DEBUG,TRUE\n", "", false},
        Loaded_Case{"UnattendedTrue", "UNATTENDED,TRUE\n", "", true},
        Loaded_Case{"UnattendedCrLfNoLineEnd", "DEBUG,FALSE\r\nUNATTENDED,TRUE", "", true},
        Loaded_Case{"UnattendedLowerCase", "UNATTENDED,true\n", "", false},
        Loaded_Case{"UnattendedTrailingBlank", "UNATTENDED,TRUE \n", "", false},
        Loaded_Case{"UnattendedDigitOne", "UNATTENDED,1\n", "", false},
        Loaded_Case{"UnattendedLoneCrAtTheEnd", "UNATTENDED,TRUE\r", "", false},
        Loaded_Case{"UnattendedEmptyItemsVanish", ",UNATTENDED,,TRUE\n", "", true},
        Loaded_Case{"UnattendedLastLineWins", "UNATTENDED,TRUE\nUNATTENDED,FALSE\n", "", false},
        Loaded_Case{"UnattendedNoValueIsOff", "UNATTENDED,TRUE\nUNATTENDED\n", "", false},
        Loaded_Case{"UnattendedKeyInLowerCase", "unattended,TRUE\n", "", false},
        Loaded_Case{"UnattendedLastLetter", "UNATTENDEX,TRUE\n", "", false},
        Loaded_Case{"UnattendedAfterCtrlZ", "DEBUG,TRUE\n\x1aUNATTENDED,TRUE\n", "", false},
        Loaded_Case{"UnattendedIsNotDebug", "UNATTENDED,TRUE\nDEBUG,FALSE\n", "", true},
        Loaded_Case{"LogFileBlanksKept", "LOG_FILE, a b.log \n", " a b.log ", false},
        Loaded_Case{"LogFileCrLf", "LOG_FILE,x.log\r\nUNATTENDED,TRUE\r\n", "x.log", true},
        Loaded_Case{"LogFileLoneCrKept", "LOG_FILE,x.log\r", "x.log\r", false},
        Loaded_Case{"LogFileNoValueNamesNone", "LOG_FILE,x.log\nLOG_FILE,\n", "", false},
        Loaded_Case{"LogFileUpToTheNul", std::string("LOG_FILE,ab\0cd\n", 15), "ab", false},
        Loaded_Case{"LogFileFillsThePiece", "LOG_FILE," + std::string(190, 'p') + "tail\n",
                    std::string(190, 'p'), false},
        // Bytes above 0x7F are text like any other, in a value too.
        Loaded_Case{"LogFileByteAbove7F", "LOG_FILE,trace\xACx.log\n", "trace\xACx.log", false},
        Loaded_Case{"LogFileBytesAbove7FOnly", "LOG_FILE,\x80\xFF\r\n", "\x80\xFF", false},
        // LOG_SERIAL: a switch like UNATTENDED.
        Loaded_Case{"LogSerialTrue", "LOG_SERIAL,TRUE\n", "", false, true},
        Loaded_Case{"LogSerialCrLfNoLineEnd", "DEBUG,TRUE\r\nLOG_SERIAL,TRUE", "", false, true},
        Loaded_Case{"LogSerialLowerCase", "LOG_SERIAL,true\n", "", false, false},
        Loaded_Case{"LogSerialTrailingBlank", "LOG_SERIAL,TRUE \n", "", false, false},
        Loaded_Case{"LogSerialLoneCrAtTheEnd", "LOG_SERIAL,TRUE\r", "", false, false},
        Loaded_Case{"LogSerialLastLineWins", "LOG_SERIAL,TRUE\nLOG_SERIAL,FALSE\n", "", false,
                    false},
        Loaded_Case{"LogSerialNoValueIsOff", "LOG_SERIAL,TRUE\nLOG_SERIAL\n", "", false, false},
        Loaded_Case{"LogSerialEmptyItemsVanish", ",LOG_SERIAL,,TRUE\n", "", false, true},
        Loaded_Case{"LogSerialIsNotUnattended", "LOG_SERIAL,TRUE\nUNATTENDED,FALSE\n", "", false,
                    true},
        Loaded_Case{"LogSerialLastLetter", "LOG_SERIAX,TRUE\nLOG_SERIALS,TRUE\n", "", false, false},
        // LOG_KEEP: a number from 1 to 99 read as a delay is; any other
        // number, or a value that is not one, keeps one file; a line without
        // a value leaves it.
        Loaded_Case{"LogKeepThree", "LOG_KEEP,3\n", "", false, false, 3},
        Loaded_Case{"LogKeepOne", "LOG_KEEP,5\nLOG_KEEP,1\n", "", false, false, 1},
        Loaded_Case{"LogKeepNinetyNine", "LOG_KEEP,99\r\n", "", false, false, 99},
        Loaded_Case{"LogKeepHundredKeepsOne", "LOG_KEEP,100\n", "", false, false, 1},
        Loaded_Case{"LogKeepZeroKeepsOne", "LOG_KEEP,0\n", "", false, false, 1},
        Loaded_Case{"LogKeepNegativeKeepsOne", "LOG_KEEP,-5\n", "", false, false, 1},
        Loaded_Case{"LogKeepLettersKeepOne", "LOG_KEEP,7\nLOG_KEEP,many\n", "", false, false, 1},
        Loaded_Case{"LogKeepHugeKeepsOne", "LOG_KEEP,4294967299\n", "", false, false, 1},
        Loaded_Case{"LogKeepLaterOutsideKeepsOne", "LOG_KEEP,5\nLOG_KEEP,200\n", "", false, false,
                    1},
        Loaded_Case{"LogKeepNoValueLeavesIt", "LOG_KEEP,7\nLOG_KEEP\nLOG_KEEP,\n", "", false, false,
                    7},
        Loaded_Case{"LogKeepBlankLeavesIt", "LOG_KEEP,7\nLOG_KEEP, \t\n", "", false, false, 7},
        Loaded_Case{"LogKeepAsADelayIsRead", "LOG_KEEP, +12files\n", "", false, false, 12},
        Loaded_Case{"LogKeepLeadingZeros", "LOG_KEEP,0009\n", "", false, false, 9},
        Loaded_Case{"LogKeepNoLineEnd", "DEBUG,TRUE\nLOG_KEEP,42", "", false, false, 42},
        Loaded_Case{"LogKeepKeyInLowerCase", "log_keep,5\nLOG_KEEPS,5\n", "", false, false, 1}),
    [](const ::testing::TestParamInfo<Loaded_Case> &param_info) {
        return std::string(param_info.param.name);
    });

// DUT_Open keeps the switch for the boxes until the next DUT_Open.
TEST_F(Settings_File, OpenKeepsUnattendedForTheBoxes) {
    for (bool unattended : {true, false, true}) {
        Use_Settings(unattended ? "UNATTENDED,TRUE\r\n" : "DEBUG,FALSE\r\n");
        ASSERT_TRUE(DUT_Open());
        EXPECT_EQ(Unattended_Boxes, unattended);
    }
}

TEST_F(Settings_File, SourceSaysReadCreatedOrDefaults) {
    SETTINGS_LOADED_STRUCT loaded;
    std::string created = Path("created.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(created.c_str()), 1));
    Init_Structures();
    Load_Settings(&loaded);
    EXPECT_EQ(loaded.Source, Settings_Created);
    EXPECT_EQ(Read_File(created), std::string(expected::Created_Settings));
    Init_Structures();
    Load_Settings(&loaded);
    EXPECT_EQ(loaded.Source, Settings_Read);

    std::string nowhere = Path("no-such-folder/settings.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(nowhere.c_str()), 1));
    Init_Structures();
    Load_Settings(&loaded);
    EXPECT_EQ(loaded.Source, Settings_Defaults);
    EXPECT_FALSE(loaded.Unattended);
    EXPECT_STREQ(loaded.Log_File, "");
}
