// The unshown boxes dut-host takes from the station log: only the unshown
// lines of its own process, read whole; and only the lines a call added,
// also when the log rolled over during the call.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "box_log.h"

namespace dut_host {
namespace {

const char Time[] = "2026-12-25T10:15:03.114+01:00 ";

TEST(Box_Log, Unshown_Lines_Of_This_Process_Only) {
    const struct {
        std::string line;
        bool taken;
    } Cases[] = {
        {std::string(Time) + "4242.6770a1b3.1 4 unshown \"Error\" \"Tessaron WLM API Error "
                             "(wlmTxPacketStart)\"",
         true},
        {std::string(Time) + "4242.6770a1b3.2 7 unshown \"DUT_Open\" \"a\\nb\"", true},
        {std::string(Time) + "42420.6770a1b3.1 4 unshown \"Error\" \"x\"", false}, // another pid
        {std::string(Time) + "424.6770a1b3.1 4 unshown \"Error\" \"x\"", false},
        {std::string(Time) + "4242.6770a1b3.1 4 box \"Error\" \"x\"", false}, // shown
        {std::string(Time) + "4242.6770a1b3.1 4 unshown \"Error\"", false},   // no text
        {std::string(Time) + "4242.6770a1b3.1 4 unshown \"Error\" \"x", false},
        {"4242.6770a1b3.1 4 unshown \"Error\" \"x\"", false}, // no time
    };
    for (const auto &c : Cases) {
        Plan_Box box{"", ""};
        EXPECT_EQ(Unshown_Box_Of_Line(c.line, 4242, &box), c.taken) << c.line;
        if (c.taken) {
            EXPECT_FALSE(box.caption.empty()) << c.line;
        }
    }
    Plan_Box box{"", ""};
    ASSERT_TRUE(Unshown_Box_Of_Line(Cases[1].line, 4242, &box));
    EXPECT_EQ(box.caption, "DUT_Open");
    EXPECT_EQ(box.text, "a\nb");
}

TEST(Box_Log, Only_The_Lines_Added_Since_The_Last_Read_Across_A_Rollover_Or_A_Cut) {
    std::string path = testing::TempDir() + "box_log_test.log";
    std::string line = std::string(Time) + "7.6770a1b3.1 2 unshown \"C\" \"";
    auto write = [](const std::string &file, const std::string &text, const char *mode) {
        FILE *out = fopen(file.c_str(), mode);
        ASSERT_NE(out, nullptr);
        fputs(text.c_str(), out);
        fclose(out);
    };
    write(path, line + "before\"\r\n", "wb");
    Log_Watch log{path, 0};
    Skip_To_End(&log);
    write(path, line + "during\"\r\n", "ab");
    auto boxes = Unshown_Boxes(New_Log_Lines(&log, 7));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "during");
    EXPECT_TRUE(Unshown_Boxes(New_Log_Lines(&log, 7)).empty()); // read once

    // The file renamed to its .1 and a new one begun during the next call.
    write(path, line + "old end\"\n", "ab");
    remove((path + ".1").c_str());
    ASSERT_EQ(rename(path.c_str(), (path + ".1").c_str()), 0);
    write(path, line + "new\"\n", "wb");
    boxes = Unshown_Boxes(New_Log_Lines(&log, 7));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "old end");
    EXPECT_EQ(boxes[1].text, "new");

    // The file cut back in place and written again from its start.
    write(path, line + "c\"\n", "wb");
    boxes = Unshown_Boxes(New_Log_Lines(&log, 7));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "c");
    Stop_Watching(&log);
    remove(path.c_str());
    remove((path + ".1").c_str());
}

} // namespace
} // namespace dut_host
