// Reads back a run's JUnit file (tinyxml2) beside the plug-in's log it
// wrote, and checks what ties them together and what names the failure:
// each suite's timestamp and hostname, each case's time, the process and
// its session tags (read from the log's own header lines), the faults of
// --fail, and the one failure's message.
//   dut_host_junit_log_check RUN.xml LOG FAULT MESSAGE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <string>
#include <vector>

#include <tinyxml2.h>

namespace {

int Problems = 0;

void Expect(bool ok, const std::string &what) {
    if (!ok) {
        fprintf(stderr, "junit_log_check: %s\n", what.c_str());
        ++Problems;
    }
}

// The tags of the log's `session host ... pid PID` lines, in order.
std::vector<std::string> Tags_Of(const char *log, const std::string &pid) {
    std::vector<std::string> tags;
    std::ifstream file(log);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t tag = line.find(' ');
        size_t seq = line.find(' ', tag + 1);
        if (tag == std::string::npos || seq == std::string::npos)
            continue;
        std::string rest = line.substr(seq + 1);
        std::string end = " pid " + pid;
        if (rest.compare(0, 15, "- session host ") == 0 && rest.size() > end.size() &&
            rest.compare(rest.size() - end.size(), end.size(), end) == 0)
            tags.push_back(line.substr(tag + 1, seq - tag - 1));
    }
    return tags;
}

bool Timestamp_Form(const char *text) {
    // 2026-12-31T23:10:00
    const char *form = "dddd-dd-ddTdd:dd:dd";
    if (text == nullptr || strlen(text) != strlen(form))
        return false;
    for (size_t i = 0; form[i] != 0; ++i)
        if (form[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != form[i])
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s RUN.xml LOG FAULT MESSAGE\n", argv[0]);
        return 2;
    }
    const char *fault = argv[3], *message = argv[4];
    tinyxml2::XMLDocument document;
    if (document.LoadFile(argv[1]) != tinyxml2::XML_SUCCESS) {
        fprintf(stderr, "junit_log_check: %s does not parse: %s\n", argv[1], document.ErrorStr());
        return 1;
    }
    const tinyxml2::XMLElement *root = document.FirstChildElement("testsuites");
    if (root == nullptr) {
        fprintf(stderr, "junit_log_check: no testsuites element\n");
        return 1;
    }
    std::string hostname;
    std::vector<std::string> messages;
    int suites = 0;
    for (const tinyxml2::XMLElement *suite = root->FirstChildElement("testsuite"); suite != nullptr;
         suite = suite->NextSiblingElement("testsuite"), ++suites) {
        Expect(Timestamp_Form(suite->Attribute("timestamp")), "suite timestamp");
        const char *host = suite->Attribute("hostname");
        Expect(host != nullptr && *host != 0, "suite hostname");
        if (suites == 0 && host != nullptr)
            hostname = host;
        Expect(host != nullptr && hostname == host, "one hostname in every suite");

        std::string pid, log_file;
        std::vector<std::string> tags, faults;
        const tinyxml2::XMLElement *properties = suite->FirstChildElement("properties");
        for (const tinyxml2::XMLElement *property =
                 properties != nullptr ? properties->FirstChildElement("property") : nullptr;
             property != nullptr; property = property->NextSiblingElement("property")) {
            std::string name = property->Attribute("name"), value = property->Attribute("value");
            if (name == "dut_host.pid")
                pid = value;
            else if (name == "log_file")
                log_file = value;
            else if (name == "log_session")
                tags.push_back(value);
            else if (name == "fail")
                faults.push_back(value);
        }
        Expect(!pid.empty() && strtoul(pid.c_str(), nullptr, 10) > 0, "dut_host.pid " + pid);
        Expect(log_file.size() >= strlen(argv[2]) &&
                   log_file.compare(log_file.size() - strlen(argv[2]), std::string::npos,
                                    argv[2]) == 0,
               "log_file " + log_file + ", not " + argv[2]);
        std::vector<std::string> logged = Tags_Of(argv[2], pid);
        Expect(!logged.empty(), "the log has no session of process " + pid);
        Expect(tags == logged, "log_session properties differ from the log's " +
                                   std::to_string(logged.size()) + " sessions");
        Expect(faults == std::vector<std::string>{fault}, "fail property");

        int cases = 0;
        for (const tinyxml2::XMLElement *test = suite->FirstChildElement("testcase");
             test != nullptr; test = test->NextSiblingElement("testcase"), ++cases) {
            double seconds = -1;
            Expect(test->QueryDoubleAttribute("time", &seconds) == tinyxml2::XML_SUCCESS &&
                       seconds >= 0 && seconds < 60,
                   "testcase time");
            const tinyxml2::XMLElement *failure = test->FirstChildElement("failure");
            if (failure != nullptr && failure->Attribute("message") != nullptr)
                messages.push_back(failure->Attribute("message"));
            const tinyxml2::XMLElement *out = test->FirstChildElement("system-out");
            std::string text = out != nullptr && out->GetText() != nullptr ? out->GetText() : "";
            std::string injected = std::string("--fail: sim fail ") + fault + "\n";
            Expect((text.compare(0, injected.size(), injected) == 0) == (suites == 0 && cases == 0),
                   "--fail shown in the first call's output only: " + text);
        }
    }
    Expect(suites > 0, "no testsuite");
    Expect(messages == std::vector<std::string>{message},
           "failure messages: " + std::to_string(messages.size()) +
               (messages.empty() ? "" : ", the first " + messages[0]));
    if (Problems == 0)
        printf("junit_log_check: %d suite%s, the failure named, the log's sessions matched\n",
               suites, suites == 1 ? "" : "s");
    return Problems == 0 ? 0 : 1;
}
