// Wildcards in plan names: names against patterns, and patterns against a
// small folder tree (files made in the order that sorting must undo).
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "path_pattern.h"

namespace dut_host {
namespace {

TEST(Name_Matches, Table) {
    const struct {
        const char *pattern;
        const char *name;
        bool matches;
    } Cases[] = {
        {"*.plan", "transmit.plan", true},
        {"*.plan", "transmit.plan.bak", false},
        {"*.plan", ".plan", false}, // a dot name needs a dot pattern
        {".*", ".hidden", true},
        {"*", "", true},
        {"?", "", false},
        {"?x.plan", "ax.plan", true},
        {"?x.plan", "x.plan", false},
        {"a*b*c", "abbbc", true},
        {"a*b*c", "acb", false},
        {"*-*-*", "a--", true},
        {"**", "anything", true},
        {"Transmit.plan", "transmit.plan", false}, // case counts here
        {"plain", "plain", true},
        {"plain", "plainer", false},
    };
    for (const auto &test : Cases)
        EXPECT_EQ(Name_Matches(test.pattern, test.name), test.matches)
            << test.pattern << " against " << test.name;
}

class Expand_Wildcards_Test : public testing::Test {
  protected:
    void SetUp() override {
        char folder[] = "/tmp/dut-host-pattern-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root = folder;
        for (const char *file : {"b/z.plan", "b/a.plan", "a/y.plan", "a/notes.txt", "b/.x.plan",
                                 "c.plan/inner.plan", "top.plan"}) {
            std::filesystem::path path = root + "/" + file;
            std::filesystem::create_directories(path.parent_path());
            FILE *made = fopen(path.c_str(), "w");
            ASSERT_NE(made, nullptr);
            fclose(made);
        }
    }
    void TearDown() override {
        std::filesystem::current_path(start);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path start = std::filesystem::current_path();
    std::string root;
};

TEST_F(Expand_Wildcards_Test, Patterns_Give_Their_Matches_Sorted_In_Argument_Order) {
    const struct {
        std::vector<std::string> arguments; // relative to the tree
        std::vector<std::string> paths;
    } Cases[] = {
        {{"b/*.plan"}, {"b/a.plan", "b/z.plan"}},
        {{"*/?.plan"}, {"a/y.plan", "b/a.plan", "b/z.plan"}},
        {{"b/.*"}, {"b/.x.plan"}},
        {{"*.plan"}, {"c.plan", "top.plan"}}, // a folder matches the last name too
        {{"*/inner.plan"}, {"c.plan/inner.plan"}},
        {{"b//*.plan"}, {"b/a.plan", "b/z.plan"}}, // a doubled separator as one
        {{"top.plan", "b/*", "a/*.plan"}, {"top.plan", "b/a.plan", "b/z.plan", "a/y.plan"}},
        {{"missing.plan", "a/*.txt"}, {"missing.plan", "a/notes.txt"}}, // no wildcard: kept
    };
    for (const auto &test : Cases) {
        for (bool absolute : {false, true}) {
            std::string prefix = absolute ? root + "/" : "";
            std::vector<std::string> arguments, wanted, paths;
            for (const std::string &argument : test.arguments)
                arguments.push_back(prefix + argument);
            for (const std::string &path : test.paths)
                wanted.push_back(prefix + path);
            std::string error;
            ASSERT_EQ(chdir(root.c_str()), 0);
            EXPECT_TRUE(Expand_Wildcards(arguments, &paths, &error)) << error;
            EXPECT_EQ(paths, wanted) << arguments[0];
        }
    }
}

TEST_F(Expand_Wildcards_Test, A_Pattern_Without_A_Match_Is_An_Error) {
    ASSERT_EQ(chdir(root.c_str()), 0);
    for (const char *pattern : {"*.plna", "b/*.txt", "none/*.plan", "a/*/y.plan", "*/z.plan/x"}) {
        std::vector<std::string> paths;
        std::string error;
        EXPECT_FALSE(Expand_Wildcards({"top.plan", pattern}, &paths, &error)) << pattern;
        EXPECT_EQ(error, std::string("no file matches ") + pattern);
    }
}

} // namespace
} // namespace dut_host
