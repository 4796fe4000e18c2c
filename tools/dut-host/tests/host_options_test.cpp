// dut-host's one reader of the command line: every option against every
// mode, taken where it applies and refused elsewhere with a message naming
// both; the mode word found whatever options come before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_options.h"

namespace dut_host {
namespace {

struct Read {
    bool ok;
    Host_Options options;
    Option_Error error;
};

Read Read_Words(std::vector<std::string> words) {
    words.insert(words.begin(), "dut-host");
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(&word[0]);
    Read read{};
    read.ok = Read_Options((int)argv.size(), argv.data(), &read.options, &read.error);
    return read;
}

// The modes as the operator writes them: the mode's words after the option.
struct Mode_Words {
    const char *name; // as a refusal names it
    std::vector<std::string> words;
};
const Mode_Words Modes[] = {
    {"run", {"run", "a.plan"}},      {"shell", {"shell"}}, {"replay", {"replay", "x.log"}},
    {"report", {"report", "x.log"}}, {"list", {"list"}},   {"--version", {}},
};

// Each option with a value it takes and the modes it applies to, as the
// usage texts and docs/dut-host.md give them.
struct Option_Case {
    std::vector<std::string> words;
    std::vector<std::string> modes;
    const char *refusal; // after "OPTION is for "
};
const Option_Case Options[] = {
    {{"--plugin", "p.so"},
     {"run", "shell", "replay", "--version"},
     "run, shell, replay and --version"},
    {{"--wlm", "w.so"}, {"run", "shell", "--version"}, "run, shell and --version"},
    {{"--station", "S1"}, {"run", "shell", "replay", "report"}, "run, shell, replay and report"},
    {{"--dut-serial", "SN1"}, {"run", "shell"}, "run and shell"},
    {{"--mac", "00:11:22:33:44:55"}, {"run", "shell"}, "run and shell"},
    {{"--fail", "wlmChannelSet=-5"}, {"run", "shell"}, "run and shell"},
    {{"--device-log"}, {"run", "shell", "replay"}, "run, shell and replay"},
    {{"--auto-ok"}, {"run", "shell", "replay"}, "run, shell and replay"},
    {{"--json"}, {"run", "shell", "report"}, "run, shell and report"},
    {{"--junit", "r.xml"}, {"run", "shell"}, "run and shell"},
    {{"--stop-on-failure"}, {"run"}, "run"},
    {{"--param", "N=1"}, {"run", "shell"}, "run and shell"},
    {{"--record", "r.plan"}, {"shell"}, "shell"},
    {{"--session", "1.2.3"}, {"replay"}, "replay"},
    {{"--no-waits"}, {"replay"}, "replay"},
    {{"--debug"}, {"replay"}, "replay"},
    {{"--log", "desk.log"}, {"replay"}, "replay"},
    {{"--plan-out", "s.plan"}, {"replay"}, "replay"},
    {{"--html", "r.html"}, {"report"}, "report"},
    {{"--serial", "SN1"}, {"report"}, "report"},
    {{"--since", "2026-12-31"}, {"report"}, "report"},
};

bool Applies(const Option_Case &option, const std::string &mode) {
    for (const std::string &name : option.modes)
        if (name == mode)
            return true;
    return false;
}

TEST(Host_Options, Every_Option_Against_Every_Mode) {
    for (const Option_Case &option : Options)
        for (const Mode_Words &mode : Modes) {
            // The option before the mode word and after it read alike.
            for (bool before : {true, false}) {
                std::vector<std::string> words = mode.words;
                words.insert(before || words.empty() ? words.begin() : words.begin() + 1,
                             option.words.begin(), option.words.end());
                if (mode.words.empty())
                    words.push_back("--version");
                std::string label = option.words[0] + " " + mode.name + (before ? " (before)" : "");
                Read read = Read_Words(words);
                if (Applies(option, mode.name)) {
                    EXPECT_TRUE(read.ok) << label << ": " << read.error.text;
                    continue;
                }
                EXPECT_FALSE(read.ok) << label;
                EXPECT_EQ(read.error.text,
                          option.words[0] + " is for " + option.refusal + ", not for " + mode.name)
                    << label;
            }
        }
}

// A new option is added to the table above as well.
TEST(Host_Options, Every_Row_Of_The_Table_Is_Tried) {
    for (int i = 0; i < Option_Row_Count(); ++i) {
        std::string name = Option_Rows()[i].name;
        if (name == "--version")
            continue; // it is the --version column
        bool tried = false;
        for (const Option_Case &option : Options)
            tried = tried || option.words[0] == name;
        EXPECT_TRUE(tried) << name;
    }
}

TEST(Host_Options, Values_Reach_Their_Fields) {
    Read run =
        Read_Words({"--station", "S1", "--dut-serial=SN-7", "--fail", "wlmTxPacketStart:once",
                    "--fail=wlmChannelSet=-5", "--param", "A=1", "run", "a.plan", "b.plan"});
    ASSERT_TRUE(run.ok) << run.error.text;
    EXPECT_EQ(run.options.mode, Mode_Run);
    EXPECT_EQ(run.options.station, "S1");
    EXPECT_EQ(run.options.dut_serial, "SN-7");
    EXPECT_EQ(run.options.faults,
              (std::vector<std::string>{"wlmTxPacketStart:once", "wlmChannelSet=-5"}));
    ASSERT_EQ(run.options.params.size(), 1u);
    EXPECT_EQ(run.options.params[0].value, "1");
    EXPECT_EQ(run.options.files, (std::vector<std::string>{"a.plan", "b.plan"}));

    // The station of a replay: its value is not taken for the mode word.
    Read replay = Read_Words({"--station", "S1", "replay", "--session", "4242.1.1", "x.log"});
    ASSERT_TRUE(replay.ok) << replay.error.text;
    EXPECT_EQ(replay.options.mode, Mode_Replay);
    EXPECT_EQ(replay.options.session, "4242.1.1");
    EXPECT_EQ(replay.options.files, std::vector<std::string>{"x.log"});
}

TEST(Host_Options, Refusals) {
    const struct {
        std::vector<std::string> words;
        const char *error;
        bool usage;
    } Cases[] = {
        {{}, "no mode given", true},
        {{"--station", "S1", "replya", "x.log"}, "unknown mode replya", true},
        {{"--bogus", "run", "a.plan"}, "unknown option --bogus", true},
        {{"--json=yes", "run", "a.plan"}, "unknown option --json=yes", true},
        {{"run", "a.plan", "--junit"}, "--junit needs a value", true},
        {{"run"}, "run needs at least one plan", true},
        {{"replay"}, "replay needs at least one log file", true},
        {{"report"}, "report needs at least one log file", true},
        {{"shell", "a.plan"}, "shell takes no plans", true},
        {{"--param", "1X=2", "run", "a.plan"},
         "--param 1X=2: expected NAME=VALUE, NAME of letters, digits and _, not starting with a "
         "digit",
         false},
        {{"--param", "A=1", "--param", "A=2", "run", "a.plan"},
         "--param A=2: A is given twice",
         false},
        {{"--mac", "zz", "run", "a.plan"},
         "--mac takes one address: expected --mac XX:XX:XX:XX:XX:XX, found 'zz'",
         false},
        // The first fault on the line is the one named.
        {{"--mac", "zz", "--bogus", "run", "a.plan"},
         "--mac takes one address: expected --mac XX:XX:XX:XX:XX:XX, found 'zz'",
         false},
    };
    for (const auto &test : Cases) {
        Read read = Read_Words(test.words);
        EXPECT_FALSE(read.ok) << test.error;
        EXPECT_EQ(read.error.text, test.error);
        EXPECT_EQ(read.error.usage, test.usage) << test.error;
    }
}

TEST(Host_Options, Help_Names_The_Mode_Whatever_Else_Is_Wrong) {
    for (const auto &words : {std::vector<std::string>{"-h", "replay"},
                              std::vector<std::string>{"replay", "--json", "--help"}}) {
        Read read = Read_Words(words);
        EXPECT_TRUE(read.ok);
        EXPECT_TRUE(read.options.help);
        EXPECT_EQ(read.options.mode, Mode_Replay);
    }
}

} // namespace
} // namespace dut_host
