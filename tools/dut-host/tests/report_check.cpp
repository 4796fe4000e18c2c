// Reads back a run's JUnit file (tinyxml2) and its --json lines (nlohmann)
// and checks them against each other and against the expected counts: the
// session record first, whose device library every suite's properties
// name; then a record of each call for each test case; last the run's
// record, whose process, computer and verdict every suite and the counts
// agree with.
//   dut_host_report_check RUN.xml RUN.jsonl SUITES TESTS FAILURES
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <tinyxml2.h>

namespace {

int Problems = 0;

void Expect(bool ok, const std::string &what) {
    if (!ok) {
        fprintf(stderr, "report_check: %s\n", what.c_str());
        ++Problems;
    }
}

int Int_Attribute(const tinyxml2::XMLElement *element, const char *name) {
    int value = -1;
    Expect(element->QueryIntAttribute(name, &value) == tinyxml2::XML_SUCCESS,
           std::string("no integer attribute ") + name + " on " + element->Name());
    return value;
}

std::string Base_Name(const std::string &path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: %s RUN.xml RUN.jsonl SUITES TESTS FAILURES\n", argv[0]);
        return 2;
    }
    int want_suites = atoi(argv[3]), want_tests = atoi(argv[4]), want_failures = atoi(argv[5]);

    std::vector<nlohmann::json> lines;
    nlohmann::json session;
    nlohmann::json run;
    std::ifstream json_file(argv[2]);
    std::string text;
    while (std::getline(json_file, text)) {
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        Expect(!line.is_discarded() && line.is_object(), "not a JSON object: " + text);
        if (line.is_discarded())
            continue;
        std::string kind = line.value("kind", "");
        if (session.is_null()) {
            Expect(kind == "session" && line.value("format_version", 0) == 2,
                   "the first record is not a version 2 session: " + text);
            session = line;
            continue;
        }
        Expect(run.is_null(), "a record after the run's: " + text);
        Expect(kind == "call" || kind == "sim" || kind == "run",
               "record of no known kind: " + text);
        if (kind == "run")
            run = line;
        if (kind != "call")
            continue;
        for (const char *key : {"plan", "line", "call", "arguments", "result", "outputs", "checks",
                                "held", "duration_ms", "boxes", "device_calls"})
            Expect(line.contains(key), std::string("JSON line without ") + key + ": " + text);
        lines.push_back(line);
    }
    Expect((int)lines.size() == want_tests, "JSON lines: " + std::to_string(lines.size()));
    Expect(!run.is_null(), "no run record last");
    if (run.is_null())
        run = nlohmann::json::object();
    Expect(run.value("verdict", "") == (want_failures == 0 ? "PASS" : "FAIL"),
           "the run's verdict: " + run.dump());
    Expect(run.value("unmet", -1) >= want_failures, "the run's unmet count: " + run.dump());
    std::string pid = std::to_string(run.value("pid", 0ul));

    tinyxml2::XMLDocument document;
    if (document.LoadFile(argv[1]) != tinyxml2::XML_SUCCESS) {
        fprintf(stderr, "report_check: %s does not parse: %s\n", argv[1], document.ErrorStr());
        return 1;
    }
    const tinyxml2::XMLElement *root = document.FirstChildElement("testsuites");
    if (root == nullptr) {
        fprintf(stderr, "report_check: no testsuites element\n");
        return 1;
    }
    Expect(Int_Attribute(root, "tests") == want_tests, "testsuites tests");
    Expect(Int_Attribute(root, "failures") == want_failures, "testsuites failures");
    int suites = 0, at = 0, failures = 0;
    for (const tinyxml2::XMLElement *suite = root->FirstChildElement("testsuite"); suite != nullptr;
         suite = suite->NextSiblingElement("testsuite")) {
        ++suites;
        std::string library, suite_pid;
        const tinyxml2::XMLElement *properties = suite->FirstChildElement("properties");
        for (const tinyxml2::XMLElement *property =
                 properties != nullptr ? properties->FirstChildElement("property") : nullptr;
             property != nullptr; property = property->NextSiblingElement("property"))
            if (property->Attribute("name", "device_library"))
                library = property->Attribute("value");
            else if (property->Attribute("name", "dut_host.pid"))
                suite_pid = property->Attribute("value");
        Expect(suite_pid == pid, "suite's dut_host.pid property " + suite_pid + ", run's " + pid);
        Expect(suite->Attribute("hostname", run.value("hostname", "?").c_str()) != nullptr,
               "suite's hostname");
        const char *timestamp = suite->Attribute("timestamp");
        Expect(timestamp != nullptr && strlen(timestamp) == 19 && timestamp[10] == 'T',
               "suite's timestamp");
        Expect(!session.is_null() && library == session["device_library"].value("path", "?"),
               "suite's device_library property: " + library);
        int cases = 0, suite_failures = 0;
        for (const tinyxml2::XMLElement *test = suite->FirstChildElement("testcase");
             test != nullptr; test = test->NextSiblingElement("testcase"), ++cases, ++at) {
            const tinyxml2::XMLElement *failure = test->FirstChildElement("failure");
            suite_failures += failure != nullptr;
            Expect(test->FirstChildElement("system-out") != nullptr, "testcase without system-out");
            if (at >= (int)lines.size())
                continue;
            const nlohmann::json &line = lines[(size_t)at];
            std::string plan = line["plan"];
            std::string name = test->Attribute("name") ? test->Attribute("name") : "";
            std::string prefix = Base_Name(plan) + ":" + std::to_string((int)line["line"]) + " " +
                                 std::string(line["call"]) + "(";
            Expect(name.compare(0, prefix.size(), prefix) == 0,
                   "testcase " + name + " is not " + prefix + "...");
            Expect(suite->Attribute("name", plan.c_str()) != nullptr, "suite name for " + name);
            Expect(test->Attribute("classname", plan.c_str()) != nullptr, "classname of " + name);
            Expect((failure == nullptr) == (bool)line["held"], "failure of " + name);
            if (failure != nullptr)
                Expect(failure->Attribute("message") != nullptr &&
                           strstr(failure->Attribute("message"), "expected ") != nullptr,
                       "failure message of " + name);
            double seconds = -1;
            test->QueryDoubleAttribute("time", &seconds);
            Expect(fabs(seconds - (double)line["duration_ms"] / 1000.0) < 1e-5, "time of " + name);
        }
        Expect(Int_Attribute(suite, "tests") == cases, "suite tests attribute");
        Expect(Int_Attribute(suite, "failures") == suite_failures, "suite failures attribute");
        failures += suite_failures;
    }
    Expect(suites == want_suites, "testsuite elements: " + std::to_string(suites));
    Expect(at == want_tests, "testcase elements: " + std::to_string(at));
    Expect(failures == want_failures, "failure elements: " + std::to_string(failures));
    if (Problems == 0)
        printf("report_check: %d suites, %d tests, %d failures: JUnit and JSON agree\n", suites, at,
               failures);
    return Problems == 0 ? 0 : 1;
}
