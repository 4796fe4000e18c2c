// The two settings that decide where a call's boxes go, read from a settings
// file's text as the plug-in reads it: keys exact, items split at commas and
// line ends, TRUE exactly, the last line of a key winning.
#include <gtest/gtest.h>

#include <string>

#include "plan_settings.h"

namespace dut_host {
namespace {

TEST(Box_Settings, Unattended_And_Log_File_As_The_Plug_In_Reads_Them) {
    const struct {
        const char *content;
        bool unattended;
        const char *log_file;
    } Cases[] = {
        {"", false, ""},
        {"UNATTENDED,TRUE\nLOG_FILE,station.log\n", true, "station.log"},
        {"UNATTENDED,TRUE\r\nLOG_FILE,C:\\logs\\station.log\r\n", true, "C:\\logs\\station.log"},
        {"UNATTENDED,TRUE", true, ""},             // no line end at the end
        {",,UNATTENDED,,TRUE,,extra\n", true, ""}, // a run of commas is one
        {"UNATTENDED,true\n", false, ""},          // TRUE exactly
        {"UNATTENDED,TRUE \n", false, ""},         // a blank belongs to the value
        {"UNATTENDED,1\n", false, ""},
        {"unattended,TRUE\nLog_File,x.log\n", false, ""},   // keys with their case
        {" UNATTENDED,TRUE\n", false, ""},                  // a blank belongs to the key
        {"UNATTENDED,TRUE\nUNATTENDED,FALSE\n", false, ""}, // the last wins
        {"UNATTENDED,FALSE\nUNATTENDED,TRUE\n", true, ""},
        {"UNATTENDED,TRUE\nUNATTENDED\n", false, ""}, // no value: off
        {"LOG_FILE,a.log\nLOG_FILE\n", false, ""},    // no value: no log
        {"LOG_FILE,a.log\nLOG_FILE,b.log\n", false, "b.log"},
    };
    for (const auto &c : Cases) {
        Box_Settings settings = Read_Box_Settings(c.content);
        EXPECT_EQ(settings.unattended, c.unattended) << c.content;
        EXPECT_EQ(settings.log_file, c.log_file) << c.content;
    }
}

} // namespace
} // namespace dut_host
