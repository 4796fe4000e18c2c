// Each file is read by one worker into its own tally; up to Workers files
// are read side by side. A line's head decides what is read of it: the
// session lines, calls, device calls and end lines are read through their
// body readers, box, unshown and wait lines are not needed and not read.
#include "report_read.h"

#include <string.h>

#include <algorithm>
#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "report_workers.h"
#include "trace_read.h"
#include "trace_read_quick.h"

namespace dut_host {
namespace {

// Files read side by side: as many as the computer has cores, up to this.
const unsigned Most_Workers = 16;
// Each worker's reads: big enough for few reads, small enough for 16 of them.
const size_t Block_Bytes = 256 * 1024;
// Lines named on standard error per file; the rest are counted.
const long long Named_Lines = 100;

// What one worker found wrong in its file, shown once all are read.
struct File_Problems {
    bool opened = true;
    std::string messages;
    long long unread = 0;
};

// A body the format version of the session does not know: the rest of the
// session's lines in this file cannot be read either.
const int Unknown_Format = -1;

void Unread(const std::string &path, long number, const std::string &why, File_Problems *problems) {
    ++problems->unread;
    if (problems->unread <= Named_Lines)
        problems->messages += path + ":" + std::to_string(number) + ": " + why + "\n";
}

// Reusable bodies: their vectors and texts keep their room from line to line.
struct Bodies {
    tracelog::Session_Line session;
    tracelog::Call_Line call;
    tracelog::Device_Line device;
    tracelog::End_Line end;
    tracelog::Trace_Problem problem;
};

// A problem with the column where it is, from the body's start.
std::string Problem_Text(const tracelog::Trace_Line &line, const tracelog::Trace_Head &head,
                         const tracelog::Trace_Problem &problem) {
    size_t column = (size_t)(head.body - line.text) + problem.column + 1;
    return "column " + std::to_string(column) + ": " + problem.message;
}

bool Starts_With(const tracelog::Trace_Head &head, const char *word) {
    size_t length = strlen(word);
    return head.body_length >= length && memcmp(head.body, word, length) == 0;
}

// The line's body, into the session's part. False when it cannot be read.
bool Take_Body(const tracelog::Trace_Line &line, const tracelog::Trace_Head &head,
               Session_Part *part, int file, Bodies *bodies) {
    switch (head.kind) {
    case tracelog::Trace_Kind::Session:
        // Of the header the report needs the format and the station.
        if (!Starts_With(head, "format ") && !Starts_With(head, "station "))
            return true;
        if (!tracelog::Read_Session_Line(head.body, head.body_length, &bodies->session,
                                         &bodies->problem)) {
            if (Starts_With(head, "format "))
                Take_Format(part, Unknown_Format);
            return false;
        }
        if (bodies->session.field == tracelog::Session_Field::Format)
            Take_Format(part, bodies->session.format);
        else if (bodies->session.field == tracelog::Session_Field::Station)
            Take_Station(part, bodies->session.station);
        return true;
    case tracelog::Trace_Kind::Call: {
        // Of most calls the name and result are all the report needs; the
        // serial number's call is read whole for its argument.
        size_t name_length = 0;
        bool result = false;
        if (tracelog::Peek_Call_Result(head.body, head.body_length, &name_length, &result) &&
            !(name_length == 21 && memcmp(head.body, "DUT_Set_Serial_Number", 21) == 0)) {
            Take_Call(part, (int)head.seq, head.body, name_length, result, nullptr, head.time);
            return true;
        }
        tracelog::Call_Line &call = bodies->call;
        if (!tracelog::Read_Call_Line(head.body, head.body_length, &call, &bodies->problem))
            return false;
        const std::string *serial = nullptr;
        if (call.name == "DUT_Set_Serial_Number" && call.arguments.size() == 1 &&
            call.arguments[0].kind == tracelog::Value_Kind::Text)
            serial = &call.arguments[0].text;
        Take_Call(part, (int)head.seq, call.name.data(), call.name.size(), call.result, serial,
                  head.time);
        return true;
    }
    case tracelog::Trace_Kind::Device: {
        // A device call that returned 1 is only counted; a failing one is
        // read whole.
        int status = 0;
        if (tracelog::Peek_Device_Status(head.body, head.body_length, &status) && status == 1)
            return true;
        tracelog::Device_Line &device = bodies->device;
        if (!tracelog::Read_Device_Line(head.body, head.body_length, &device, &bodies->problem))
            return false;
        if (device.call.status != 1)
            Take_Device(part, (int)head.seq, device.call.function->name, device.call.status,
                        Log_Line_Place{file, line.number}, head.time);
        return true;
    }
    case tracelog::Trace_Kind::End: {
        tracelog::End_Line &end = bodies->end;
        if (!tracelog::Read_End_Line(head.body, head.body_length, &end, &bodies->problem))
            return false;
        Take_End(part, head.time, end.calls, end.false_results, end.failed, end.unshown);
        return true;
    }
    default:
        return true; // boxes and waits say nothing the report shows
    }
}

void Read_File(const std::string &path, int file, File_Tally *tally, File_Problems *problems) {
    tracelog::Trace_Lines lines;
    tracelog::Open_Trace_Lines(&lines, {path}, Block_Bytes);
    tracelog::Trace_Line line;
    tracelog::Trace_Head head;
    Bodies bodies;
    std::string problem;
    for (;;) {
        tracelog::Lines_Status status = tracelog::Next_Trace_Line(&lines, &line, &problem);
        if (status == tracelog::Lines_Status::Done)
            break;
        if (status == tracelog::Lines_Status::Unreadable_File) {
            problems->opened = false;
            problems->messages += "dut-host: " + path + ": " + problem + "\n";
            break;
        }
        if (line.unended) {
            Unread(path, line.number, "the file ends inside this line (it was cut off)", problems);
            continue;
        }
        if (line.too_long) {
            Unread(path, line.number, "longer than any line of the log", problems);
            continue;
        }
        if (!tracelog::Read_Trace_Head(line.text, line.length, &head, &bodies.problem)) {
            Unread(path, line.number,
                   "column " + std::to_string(bodies.problem.column + 1) + ": " +
                       bodies.problem.message,
                   problems);
            continue;
        }
        Session_Part *part =
            Part_Of(tally, head.tag, head.tag_length, file, line.number, head.time);
        if (part->format == Unknown_Format) {
            Take_Unread(part);
            Unread(path, line.number, "a line of a session whose log format is not known here",
                   problems);
            continue;
        }
        if (!Take_Body(line, head, part, file, &bodies)) {
            Take_Unread(part);
            Unread(path, line.number, Problem_Text(line, head, bodies.problem), problems);
        }
    }
    tracelog::Close_Trace_Lines(&lines);
    tally->last = nullptr;
    if (problems->unread > Named_Lines)
        problems->messages += path + ": " + std::to_string(problems->unread - Named_Lines) +
                              " more lines could not be read\n";
}

} // namespace

void Read_Report_Files(const std::vector<std::string> &files, Report_Reading *reading,
                       FILE *errors) {
    reading->tallies.clear();
    reading->tallies.resize(files.size());
    std::vector<File_Problems> problems(files.size());
#ifdef __GLIBC__
    // The tallies' big blocks straight from the system and back to it when
    // a tally is released (glibc would raise this bound as blocks are freed
    // and then keep them).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::atomic<size_t> next{0};
    auto work = [&](unsigned) {
        for (size_t file = next++; file < files.size(); file = next++)
            Read_File(files[file], (int)file, &reading->tallies[file], &problems[file]);
    };
    Side_By_Side(std::min({Most_Workers, Report_Cores(), (unsigned)files.size()}), work);
    reading->opened.clear();
    reading->unread_lines = 0;
    for (const File_Problems &file : problems) {
        fputs(file.messages.c_str(), errors);
        reading->opened.push_back(file.opened);
        reading->unread_lines += file.unread;
    }
}

} // namespace dut_host
