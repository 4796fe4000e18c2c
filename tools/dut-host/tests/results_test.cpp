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

Session_Info Station_Session() {
    Session_Info session{};
    session.host_version = "0.2.0";
    session.plugin = "C:\\host\\Tessaron_DUT_Control.dll";
    session.device = Device_Library{"C:\\host\\wlm.dll", "4.2.0.17", false};
    session.station = "Line <3>";
    session.dut_serial = "SN-0042 & co";
    return session;
}

// name="value" of each property of a suite, in order.
std::vector<std::string> Properties_Of(const tinyxml2::XMLElement *suite) {
    std::vector<std::string> found;
    const tinyxml2::XMLElement *properties = suite->FirstChildElement("properties");
    for (const tinyxml2::XMLElement *property =
             properties != nullptr ? properties->FirstChildElement("property") : nullptr;
         property != nullptr; property = property->NextSiblingElement("property"))
        found.push_back(std::string(property->Attribute("name")) + "=" +
                        property->Attribute("value"));
    return found;
}

TEST(Junit, Names_Times_Failures_And_Output_Survive_Markup) {
    Junit_Suite suite{"dir/odd \"<&>\".plan", {}, ""};
    Add_Junit_Case(&suite, Mac_Record("<a&b>"));
    Add_Junit_Case(&suite, Mac_Record("x\x01y]]>"));
    std::string xml = Junit_Xml(Station_Session(), {suite, Junit_Suite{"empty.plan", {}, ""}});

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
    EXPECT_EQ(nlohmann::ordered_json::parse(text)["device_calls"].dump(),
              R"([{"name":"wlmMacAddrGet","arguments":{"length":20},"outputs":{"macAddr":"02:54"},)"
              R"("status":1}])");
    EXPECT_EQ(line["kind"], "call");
}

TEST(Junit, Every_Suite_Names_The_Session) {
    Session_Info session = Station_Session();
    Session_Info plain = session;
    plain.device = Device_Library{"/x/sim/libwlm.so", "", true};
    plain.station = plain.dut_serial = "";
    const struct {
        const Session_Info *session;
        std::vector<std::string> properties;
    } Cases[] = {
        {&session,
         {"dut_host.version=0.2.0", "plugin=C:\\host\\Tessaron_DUT_Control.dll",
          "device_library=C:\\host\\wlm.dll", "device_library.file_version=4.2.0.17",
          "device_library.simulator=false", "station=Line <3>", "dut_serial=SN-0042 & co"}},
        {&plain,
         {"dut_host.version=0.2.0", "plugin=C:\\host\\Tessaron_DUT_Control.dll",
          "device_library=/x/sim/libwlm.so", "device_library.simulator=true"}},
    };
    for (const auto &test : Cases) {
        Junit_Suite suite{"a.plan", {}, ""};
        Add_Junit_Case(&suite, Mac_Record("<a&b>"));
        std::string xml = Junit_Xml(*test.session, {suite, Junit_Suite{"b.plan", {}, ""}});
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        for (const tinyxml2::XMLElement *each =
                 document.FirstChildElement("testsuites")->FirstChildElement("testsuite");
             each != nullptr; each = each->NextSiblingElement("testsuite")) {
            EXPECT_EQ(Properties_Of(each), test.properties) << each->Attribute("name");
            EXPECT_STREQ(each->FirstChildElement()->Name(), "properties") << "before the cases";
        }
    }
}

// What ties a run's report to the unit's session in the station log: the
// suite's time and computer, the process and its session tags, the faults
// injected; and a failure message that names the device call behind it.
TEST(Junit, Suites_Tie_The_Run_To_The_Log_And_Name_The_Failure) {
    Session_Info session = Station_Session();
    session.hostname = "L3-PC <2>";
    session.pid = 4242;
    session.start_time = "2026-12-31T23:10:00Z";
    session.faults = {"wlmTxPacketStart=-7:once"};
    session.log_files = {"C:\\station\\station.log"};
    session.log_sessions = {"4242.6770a1b3.1", "4242.6770a1b3.2"};
    Junit_Suite first{"a.plan", {}, "", "2026-12-31T23:10:01"};
    Add_Junit_Faults(&first, session.faults);
    Call_Record failed = Mac_Record("x");
    failed.failure_note = "wlmMacAddrGet = -7";
    Add_Junit_Case(&first, failed);
    Add_Junit_Case(&first, Mac_Record("<a&b>"));
    Junit_Suite second{"b.plan", {}, "", "2026-12-31T23:10:02"};
    Add_Junit_Case(&second, Mac_Record("<a&b>"));
    std::string xml = Junit_Xml(session, {first, second});

    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    const tinyxml2::XMLElement *suite =
        document.FirstChildElement("testsuites")->FirstChildElement("testsuite");
    const char *Timestamps[] = {"2026-12-31T23:10:01", "2026-12-31T23:10:02"};
    for (const char *timestamp : Timestamps) {
        ASSERT_NE(suite, nullptr);
        EXPECT_STREQ(suite->Attribute("timestamp"), timestamp);
        EXPECT_STREQ(suite->Attribute("hostname"), "L3-PC <2>");
        std::vector<std::string> properties = Properties_Of(suite);
        std::vector<std::string> tail(properties.end() - 6, properties.end());
        EXPECT_EQ(tail, (std::vector<std::string>{
                            "dut_host.pid=4242", "start_time=2026-12-31T23:10:00Z",
                            "fail=wlmTxPacketStart=-7:once", "log_file=C:\\station\\station.log",
                            "log_session=4242.6770a1b3.1", "log_session=4242.6770a1b3.2"}));
        suite = suite->NextSiblingElement("testsuite");
    }
    const tinyxml2::XMLElement *test = document.FirstChildElement("testsuites")
                                           ->FirstChildElement("testsuite")
                                           ->FirstChildElement("testcase");
    EXPECT_STREQ(test->FirstChildElement("failure")->Attribute("message"),
                 "expected MACAddress == \"<a&b>\", found \"x\"; wlmMacAddrGet = -7");
    std::string out = test->FirstChildElement("system-out")->GetText();
    EXPECT_EQ(out.find("--fail: sim fail wlmTxPacketStart=-7:once\nDUT_Get_MAC_Address(buf)"), 0u)
        << out;
    std::string next =
        test->NextSiblingElement("testcase")->FirstChildElement("system-out")->GetText();
    EXPECT_EQ(next.find("--fail"), std::string::npos) << "shown once: " << next;
}

TEST(Junit, Sim_Lines_Show_In_The_Next_Call_Or_At_The_Suite_End) {
    Junit_Suite suite{"a.plan", {}, ""};
    Add_Junit_Sim(&suite, 3, "fail wlmMacAddrGet");
    Add_Junit_Sim(&suite, 4, "mac 00:11:22:33:44:55");
    Add_Junit_Case(&suite, Mac_Record("<a&b>"));
    Add_Junit_Case(&suite, Mac_Record("<a&b>"));
    Add_Junit_Sim(&suite, 9, "clear");
    tinyxml2::XMLDocument document;
    std::string xml = Junit_Xml(Station_Session(), {suite});
    ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    const tinyxml2::XMLElement *each =
        document.FirstChildElement("testsuites")->FirstChildElement("testsuite");
    const tinyxml2::XMLElement *first = each->FirstChildElement("testcase");
    std::string out = first->FirstChildElement("system-out")->GetText();
    EXPECT_EQ(out.find("line 3: sim fail wlmMacAddrGet\nline 4: sim mac 00:11:22:33:44:55\n"
                       "DUT_Get_MAC_Address(buf) -> true"),
              0u)
        << out;
    std::string second =
        first->NextSiblingElement("testcase")->FirstChildElement("system-out")->GetText();
    EXPECT_EQ(second.find("sim"), std::string::npos) << "shown once: " << second;
    ASSERT_NE(each->LastChildElement("system-out"), nullptr);
    EXPECT_STREQ(each->LastChildElement("system-out")->GetText(), "line 9: sim clear\n");
}

TEST(Junit, A_Run_Stopped_Before_Any_Call_Has_One_Failing_Case_With_The_Error) {
    std::string error = "bad.plan:3: column 17: expected an integer <here>\nbad.plan:5: x\n";
    std::string xml = Junit_Xml(Station_Session(), {Junit_Error_Suite(error)});
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    const tinyxml2::XMLElement *root = document.FirstChildElement("testsuites");
    EXPECT_EQ(root->IntAttribute("tests"), 1);
    EXPECT_EQ(root->IntAttribute("failures"), 1);
    const tinyxml2::XMLElement *failure = root->FirstChildElement("testsuite")
                                              ->FirstChildElement("testcase")
                                              ->FirstChildElement("failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_STREQ(failure->Attribute("type"), "plan error");
    EXPECT_STREQ(failure->Attribute("message"), error.c_str());
    EXPECT_STREQ(failure->GetText(), error.c_str());
}

TEST(Json, Found_Has_The_Type_Of_What_Was_Checked) {
    const struct {
        const char *line;
        void (*call)(Arg_Slot *slots); // what the call wrote
        bool result;
        const char *checks; // as JSON
    } Cases[] = {
        {"DUT_Get_Packet_Count => true Num_Pkts >= 200",
         [](Arg_Slot *slots) { slots[0].ints[0] = 150; }, true,
         R"([{"check":"=> true","held":true,"found":true},)"
         R"({"check":"Num_Pkts >= 200","held":false,"found":150}])"},
        {"DUT_Get_Packet_Count => false Num_Pkts == 0", [](Arg_Slot *) {}, true,
         R"([{"check":"=> false","held":false,"found":true},)"
         R"({"check":"Num_Pkts == 0","held":false,"found":null}])"},
        {"DUT_Support_Info => false SupportFlags[8] != 0",
         [](Arg_Slot *slots) { slots[0].ints[8] = 1; }, false,
         R"([{"check":"=> false","held":true,"found":false},)"
         R"({"check":"SupportFlags[8] != 0","held":true,"found":1}])"},
        {"DUT_Get_MAC_Address => true MACAddress == \"0011\"",
         [](Arg_Slot *slots) { strcpy(slots[0].text, "0011"); }, true,
         R"([{"check":"=> true","held":true,"found":true},)"
         R"({"check":"MACAddress == \"0011\"","held":true,"found":"0011"}])"},
        {"DUT_Get_Pwr_Cal_Sig_Type => true Power <= 1.5",
         [](Arg_Slot *slots) { slots[0].reals[0] = 1.25f; }, true,
         R"([{"check":"=> true","held":true,"found":true},)"
         R"({"check":"Power <= 1.5","held":true,"found":1.25}])"},
    };
    for (const auto &test : Cases) {
        Call_Record record{};
        std::string error;
        ASSERT_TRUE(Parse_Plan_Line(test.line, strlen(test.line), &record.line, &error))
            << test.line << ": " << error;
        Fill_Slots(record.line, record.slots);
        test.call(record.slots);
        record.result = test.result ? 1 : 0;
        record.checks = Evaluate_Checks(record.line, record.slots, test.result);
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(Json_Line(record));
        EXPECT_EQ(line["checks"].dump(), test.checks) << test.line;
    }
}

TEST(Json, Device_Calls_As_Objects_Named_By_Parameter) {
    const struct {
        const char *logged;
        const char *object;
    } Cases[] = {
        {"wlmTxPacketStart(100, 0, 1024, \"20:22:22:22:22:02\", 0, 0) = 1",
         R"({"name":"wlmTxPacketStart","arguments":{"interPacketDelay":100,"numPackets":0,)"
         R"("packetLength":1024,"destMac":"20:22:22:22:22:02","withAck":0,"syncMode":0},)"
         R"("outputs":{},"status":1})"},
        {"wlmRxGetReceivedPackets(count) -> 250 = 1",
         R"({"name":"wlmRxGetReceivedPackets","arguments":{},"outputs":{"count":250},"status":1})"},
        {"wlmRxGetReceivedPackets(count) = 0",
         R"({"name":"wlmRxGetReceivedPackets","arguments":{},"outputs":{},"status":0})"},
        {"wlmChannelSet(-1) = -7",
         R"({"name":"wlmChannelSet","arguments":{"channel":-1},"outputs":{},"status":-7})"},
        {"wlmMacAddrSet(NULL) = 0",
         R"({"name":"wlmMacAddrSet","arguments":{"macAddr":null},"outputs":{},"status":0})"},
        {"wlmMacAddrGet(macAddr, 20) -> \"a\\\"b\\\\c\\x01\\n\" = 1",
         R"({"name":"wlmMacAddrGet","arguments":{"length":20},"outputs":{"macAddr":"a\"b\\c\u0001\n"},"status":1})"},
        {"wlmNoSuchCall(1) = 1", R"({"text":"wlmNoSuchCall(1) = 1"})"},
        {"wlmChannelSet(6) = ", R"({"text":"wlmChannelSet(6) = "})"},
        {"wlmChannelSet(6, 7) = 1", R"({"text":"wlmChannelSet(6, 7) = 1"})"},
        {"wlmMacAddrGet(macAddr, 20) -> \"open = 1",
         R"({"text":"wlmMacAddrGet(macAddr, 20) -> \"open = 1"})"},
    };
    for (const auto &test : Cases) {
        Call_Record record = Mac_Record("x");
        record.events = {Event_Line{false, test.logged}};
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(Json_Line(record));
        ASSERT_EQ(line["device_calls"].size(), 1u);
        EXPECT_EQ(line["device_calls"][0].dump(), test.object) << test.logged;
    }
}

TEST(Json, The_Session_Record_Comes_With_The_Format_Version) {
    Session_Info plain = Station_Session();
    plain.device = Device_Library{"/x/sim/libwlm.so", "", true};
    plain.station = plain.dut_serial = "";
    EXPECT_EQ(Json_Session_Line(Station_Session()),
              R"({"kind":"session","format_version":2,"dut_host":"0.2.0",)"
              R"("plugin":"C:\\host\\Tessaron_DUT_Control.dll","device_library":)"
              R"({"path":"C:\\host\\wlm.dll","file_version":"4.2.0.17","simulator":false},)"
              R"("station":"Line <3>","dut_serial":"SN-0042 & co"})");
    EXPECT_EQ(Json_Session_Line(plain),
              R"({"kind":"session","format_version":2,"dut_host":"0.2.0",)"
              R"("plugin":"C:\\host\\Tessaron_DUT_Control.dll","device_library":)"
              R"({"path":"/x/sim/libwlm.so","file_version":null,"simulator":true},)"
              R"("station":null,"dut_serial":null})");
    EXPECT_EQ(Json_Sim_Line("a.plan", 12, "fail wlmTxPacketStart", true),
              R"({"kind":"sim","plan":"a.plan","line":12,"sim":"fail wlmTxPacketStart",)"
              R"("accepted":true})");
}

TEST(Json, Faults_First_And_The_Run_Last_With_What_Ties_It_To_The_Log) {
    EXPECT_EQ(Json_Fault_Line("wlmTxPacketStart=-7:once", true),
              R"({"kind":"sim","plan":null,"line":null,"sim":"fail wlmTxPacketStart=-7:once",)"
              R"("accepted":true,"option":"--fail"})");
    Session_Info session = Station_Session();
    session.hostname = "L3-PC";
    session.pid = 4242;
    session.start_time = "2026-12-31T23:10:00Z";
    session.log_files = {"/x/station.log"};
    session.log_sessions = {"4242.6770a1b3.1"};
    EXPECT_EQ(Json_Run_Line(session, Json_Totals{5, 1, 1, 0, false}),
              R"({"kind":"run","pid":4242,"hostname":"L3-PC","start_time":"2026-12-31T23:10:00Z",)"
              R"("log_files":["/x/station.log"],"log_sessions":["4242.6770a1b3.1"],"calls":5,)"
              R"("returned_false":1,"unmet":1,"plan_errors":0,"verdict":"FAIL"})");

    Call_Record failed = Mac_Record("x");
    failed.failure_note = "wlmMacAddrGet = -7";
    nlohmann::json line = nlohmann::json::parse(Json_Line(failed));
    EXPECT_EQ(line["failure"], "expected MACAddress == \"<a&b>\", found \"x\"; wlmMacAddrGet = -7");
    EXPECT_FALSE(nlohmann::json::parse(Json_Line(Mac_Record("<a&b>"))).contains("failure"))
        << "a call that held has none";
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
