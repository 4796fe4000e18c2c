// The JUnit and JSON forms of a call record, read back with an XML and a
// JSON parser: markup, quotes, control bytes and bytes that are not UTF-8
// in any text must come back as they were (or as U+FFFD), never break the
// document.
#include <gtest/gtest.h>

#include <string.h>

#include <nlohmann/json.hpp>
#include <tinyxml2.h>

#include "call_record.h"
#include "results_json.h"
#include "results_junit.h"

namespace dut_host {
namespace {

Call_Record Mac_Record(const char *mac_out) {
    Call_Record record{};
    std::string text = "DUT_Get_MAC_Address => true MACAddress == \"<a&b>\"";
    std::string error;
    EXPECT_TRUE(Parse_Plan_Line(text.data(), text.size(), &record.line, &error)) << error;
    record.plan = "dir/odd \"<&>\".plan";
    record.number = 7;
    Fill_Slots(record.line, record.slots);
    strcpy(record.slots[0].text, mac_out);
    record.result = 1;
    record.ms = 1.5;
    record.checks = Evaluate_Checks(record.line, record.slots, true);
    for (const std::string &box_line :
         Box_Lines("A <caption> & 'q'", "first line\n  second </system-out>"))
        record.events.push_back(Event_Line{true, box_line});
    record.events.push_back(Event_Line{false, "wlmMacAddrGet(macAddr, 20) -> \"02:54\" = 1"});
    return record;
}

TEST(Junit, Names_Times_Failures_And_Output_Survive_Markup) {
    Junit_Suite suite{"dir/odd \"<&>\".plan", {}};
    Add_Junit_Case(&suite, Mac_Record("<a&b>"));
    Add_Junit_Case(&suite, Mac_Record("x\x01y]]>"));
    std::string xml = Junit_Xml({suite, Junit_Suite{"empty.plan", {}}});

    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    const tinyxml2::XMLElement *root = document.FirstChildElement("testsuites");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->IntAttribute("tests"), 2);
    EXPECT_EQ(root->IntAttribute("failures"), 1);
    const tinyxml2::XMLElement *first = root->FirstChildElement("testsuite");
    EXPECT_STREQ(first->Attribute("name"), "dir/odd \"<&>\".plan");
    EXPECT_EQ(first->IntAttribute("tests"), 2);
    EXPECT_DOUBLE_EQ(first->DoubleAttribute("time"), 0.003);
    EXPECT_EQ(first->NextSiblingElement("testsuite")->IntAttribute("tests"), 0);

    const tinyxml2::XMLElement *held = first->FirstChildElement("testcase");
    EXPECT_STREQ(held->Attribute("name"), "odd \"<&>\".plan:7 DUT_Get_MAC_Address(buf)");
    EXPECT_STREQ(held->Attribute("classname"), "dir/odd \"<&>\".plan");
    EXPECT_DOUBLE_EQ(held->DoubleAttribute("time"), 0.0015);
    EXPECT_EQ(held->FirstChildElement("failure"), nullptr);
    std::string out = held->FirstChildElement("system-out")->GetText();
    EXPECT_NE(out.find("box \"A <caption> & 'q'\": first line\n  second </system-out>\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("device: wlmMacAddrGet(macAddr, 20) -> \"02:54\" = 1"), std::string::npos);

    const tinyxml2::XMLElement *unmet = held->NextSiblingElement("testcase");
    const tinyxml2::XMLElement *failure = unmet->FirstChildElement("failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_STREQ(failure->Attribute("message"),
                 "expected MACAddress == \"<a&b>\", found \"x\\x01y]]>\"");
}

TEST(Json, One_Object_With_Typed_Values_Checks_Boxes_And_Device_Calls) {
    Call_Record record = Mac_Record("bad \xff byte \"q\"\n");
    std::string text = Json_Line(record);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
    nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(line.is_discarded()) << text;
    EXPECT_EQ(line["plan"], record.plan);
    EXPECT_EQ(line["line"], 7);
    EXPECT_EQ(line["call"], "DUT_Get_MAC_Address");
    EXPECT_TRUE(line["arguments"].empty());
    EXPECT_EQ(line["result"], true);
    EXPECT_EQ(line["outputs"]["MACAddress"], "bad \xEF\xBF\xBD byte \"q\"\n");
    ASSERT_EQ(line["checks"].size(), 2u);
    EXPECT_EQ(line["checks"][0]["check"], "=> true");
    EXPECT_EQ(line["checks"][0]["held"], true);
    EXPECT_EQ(line["checks"][1]["check"], "MACAddress == \"<a&b>\"");
    EXPECT_EQ(line["checks"][1]["held"], false);
    EXPECT_EQ(line["held"], false);
    EXPECT_DOUBLE_EQ(line["duration_ms"].get<double>(), 1.5);
    ASSERT_EQ(line["boxes"].size(), 1u);
    EXPECT_EQ(line["boxes"][0]["caption"], "A <caption> & 'q'");
    EXPECT_EQ(line["boxes"][0]["text"], "first line\n  second </system-out>");
    EXPECT_EQ(line["device_calls"],
              nlohmann::json::array({"wlmMacAddrGet(macAddr, 20) -> \"02:54\" = 1"}));
}

TEST(Json, Arguments_And_Outputs_By_Kind) {
    Call_Record record{};
    std::string text = "DUT_Pwr_Cal_Start 3 -12.5 0.25";
    std::string error;
    ASSERT_TRUE(Parse_Plan_Line(text.data(), text.size(), &record.line, &error)) << error;
    Fill_Slots(record.line, record.slots);
    nlohmann::json line = nlohmann::json::parse(Json_Line(record));
    EXPECT_EQ(line["arguments"].dump(), R"({"Index":3,"Target":-12.5,"Tolerance":0.25})")
        << "names from the exports list";

    text = "DUT_Support_Info";
    ASSERT_TRUE(Parse_Plan_Line(text.data(), text.size(), &record.line, &error)) << error;
    Fill_Slots(record.line, record.slots);
    record.slots[0].ints[6] = 1;
    line = nlohmann::json::parse(Json_Line(record));
    EXPECT_EQ(line["outputs"]["SupportFlags"].size(), 9u);
    EXPECT_EQ(line["outputs"]["SupportFlags"][6], 1);
    EXPECT_TRUE(line["outputs"]["SupportFlags"][0].is_null()) << "unwritten";
    EXPECT_EQ(line["result"], false);
    EXPECT_TRUE(line["checks"].empty());
}

} // namespace
} // namespace dut_host
