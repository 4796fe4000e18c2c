#include "results_junit.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "events.h"
#include "host_files.h"

namespace dut_host {
namespace {

// Text for an attribute or element: markup characters as entities, other
// control characters (not allowed in XML 1.0) as '?'.
std::string Xml_Text(const std::string &text) {
    std::string escaped;
    for (unsigned char c : text) {
        static const struct {
            char c;
            const char *entity;
        } Entities[] = {{'&', "&amp;"},   {'<', "&lt;"},   {'>', "&gt;"},  {'"', "&quot;"},
                        {'\'', "&apos;"}, {'\n', "&#10;"}, {'\t', "&#9;"}, {'\r', "&#13;"}};
        const char *entity = nullptr;
        for (const auto &known : Entities)
            if (known.c == (char)c)
                entity = known.entity;
        if (entity != nullptr)
            escaped += entity;
        else if (c < 0x20 || c == 0x7F)
            escaped += '?';
        else
            escaped += (char)c;
    }
    return escaped;
}

// Element text keeps its line ends.
std::string Xml_Body(const std::string &text) {
    std::string escaped = Xml_Text(text);
    std::string out;
    for (size_t at = 0; at < escaped.size();) {
        if (escaped.compare(at, 5, "&#10;") == 0) {
            out += '\n';
            at += 5;
        } else {
            out += escaped[at++];
        }
    }
    return out;
}

std::string Seconds(double seconds) {
    char text[32];
    snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

std::string Base_Name(const std::string &path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Property(const char *name, const std::string &value) {
    return "    <property name=\"" + std::string(name) + "\" value=\"" + Xml_Text(value) + "\"/>\n";
}

std::string Properties(const Session_Info &session) {
    std::string lines = Property("dut_host.version", session.host_version) +
                        Property("plugin", session.plugin) +
                        Property("device_library", session.device.path);
    if (!session.device.file_version.empty())
        lines += Property("device_library.file_version", session.device.file_version);
    lines += Property("device_library.simulator", session.device.simulator ? "true" : "false");
    if (!session.station.empty())
        lines += Property("station", session.station);
    if (!session.dut_serial.empty())
        lines += Property("dut_serial", session.dut_serial);
    return "   <properties>\n" + lines + "   </properties>\n";
}

} // namespace

void Add_Junit_Sim(Junit_Suite *suite, int number, const std::string &command) {
    suite->sim_lines += "line " + std::to_string(number) + ": sim " + command + "\n";
}

Junit_Suite Junit_Error_Suite(const std::string &error) {
    Junit_Case test{"plan not run", 0, error, error, "plan error"};
    return Junit_Suite{"dut-host", {test}, ""};
}

void Add_Junit_Case(Junit_Suite *suite, const Call_Record &record) {
    Junit_Case test;
    std::string call = Call_Text(record);
    test.name = Base_Name(record.plan) + ":" + std::to_string(record.number) + " " + call +
                (record.label.empty() ? "" : " [" + record.label + "]");
    test.seconds = record.ms / 1000.0;
    if (!All_Held(record))
        test.failure = Unmet_Text(record);
    test.output = suite->sim_lines + call + " -> " + (record.result != 0 ? "true" : "false") +
                  Outputs_Text(*record.line.function, record.slots) + "\n";
    for (const Box &box : Boxes_Of(record.events))
        test.output += "box \"" + box.caption + "\": " + box.text + "\n";
    for (const std::string &device : Device_Calls_Of(record.events))
        test.output += "device: " + device + "\n";
    suite->sim_lines.clear();
    suite->cases.push_back(test);
}

std::string Junit_Xml(const Session_Info &session, const std::vector<Junit_Suite> &suites) {
    size_t tests = 0, failures = 0;
    double seconds = 0;
    std::string body;
    for (const Junit_Suite &suite : suites) {
        size_t suite_failures = 0;
        double suite_seconds = 0;
        std::string cases;
        for (const Junit_Case &test : suite.cases) {
            suite_seconds += test.seconds;
            cases += "    <testcase classname=\"" + Xml_Text(suite.name) + "\" name=\"" +
                     Xml_Text(test.name) + "\" time=\"" + Seconds(test.seconds) + "\">\n";
            if (!test.failure.empty()) {
                ++suite_failures;
                cases += "      <failure type=\"" + Xml_Text(test.failure_type) + "\" message=\"" +
                         Xml_Text(test.failure) + "\">" + Xml_Body(test.failure) + "</failure>\n";
            }
            cases += "      <system-out>" + Xml_Body(test.output) + "</system-out>\n";
            cases += "    </testcase>\n";
        }
        body += "  <testsuite name=\"" + Xml_Text(suite.name) + "\" tests=\"" +
                std::to_string(suite.cases.size()) + "\" failures=\"" +
                std::to_string(suite_failures) + "\" errors=\"0\" skipped=\"0\" time=\"" +
                Seconds(suite_seconds) + "\">\n" + Properties(session) + cases;
        if (!suite.sim_lines.empty())
            body += "    <system-out>" + Xml_Body(suite.sim_lines) + "</system-out>\n";
        body += "  </testsuite>\n";
        tests += suite.cases.size();
        failures += suite_failures;
        seconds += suite_seconds;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"dut-host\" tests=\"" +
           std::to_string(tests) + "\" failures=\"" + std::to_string(failures) +
           "\" errors=\"0\" time=\"" + Seconds(seconds) + "\">\n" + body + "</testsuites>\n";
}

bool Clear_Junit(const std::string &path, std::string *error) {
    return Write_File(path, "", error);
}

bool Write_Junit(const std::string &path, const Session_Info &session,
                 const std::vector<Junit_Suite> &suites, std::string *error) {
    return Write_File(path, Junit_Xml(session, suites), error);
}

} // namespace dut_host
