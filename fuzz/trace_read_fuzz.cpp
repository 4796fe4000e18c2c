// The log's reader (tracelog/trace_read.h) on arbitrary bytes, taken as one
// line in an allocation of exactly their number so that ASan reports any
// read past them. What it accepts must be what the writer writes: the line
// built again by the log's writer (tracelog/trace_write.h) from the values
// read is the very same bytes.
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "trace_read.h"
#include "trace_write.h"
#include "wlm_parse.h"

using namespace tracelog;

namespace {

unsigned Digits(const char *text, int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (unsigned)(text[i] - '0');
    return value;
}

uint32_t Bits(float value) {
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool Has_Nul(const std::string &text) {
    return text.find('\0') != std::string::npos;
}

// The body again from what the readers took; false when the values cannot
// be handed to the writer as they are (a text holding a NUL byte, a number
// out of the writer's range).
bool Write_Body(const Trace_Head &head, LOG_LINE &line) {
    Trace_Problem problem;
    switch (head.kind) {
    case Trace_Kind::Session: {
        Session_Line session;
        if (!Read_Session_Line(head.body, head.body_length, &session, &problem))
            return false;
        for (const std::string *text :
             {&session.path, &session.version, &session.info[0], &session.info[1], &session.info[2],
              &session.station, &session.text})
            if (Has_Nul(*text))
                return false;
        switch (session.field) {
        case Session_Field::Format:
            if (session.format != 3)
                return false;
            Log_Put_Format(line);
            break;
        case Session_Field::File:
            Log_Put_File(line, session.first);
            break;
        case Session_Field::Plugin:
            Log_Put_Plugin(line, session.path.c_str(), session.version.c_str(),
                           session.info[0].c_str(), session.info[1].c_str(),
                           session.info[2].c_str());
            break;
        case Session_Field::Host:
            Log_Put_Host(line, session.path.c_str(), (unsigned)session.pid);
            break;
        case Session_Field::Station:
            Log_Put_Station(line, session.station.c_str());
            break;
        case Session_Field::Device:
            Log_Put_Device(line, session.path.c_str(), session.simulator);
            break;
        case Session_Field::Settings:
            Log_Put_Settings(line, session.path.c_str(), (LOG_SETTINGS_SOURCE)session.source,
                             session.read_cut);
            break;
        case Session_Field::Setting: {
            const char *key = Setting_Name(session.key);
            if (session.key == Setting_Key::Log_File)
                Log_Put_Setting_Text(line, key, session.text.c_str());
            else if (session.key == Setting_Key::Debug || session.key == Setting_Key::Unattended ||
                     session.key == Setting_Key::Log_Serial)
                Log_Put_Setting_Flag(line, key, session.flag);
            else
                Log_Put_Setting_Number(line, key, session.number);
            break;
        }
        }
        return true;
    }
    case Trace_Kind::Call: {
        Call_Line call;
        if (!Read_Call_Line(head.body, head.body_length, &call, &problem))
            return false;
        Log_Put_Call_Name(line, call.name.c_str());
        for (size_t i = 0; i < call.arguments.size(); ++i) {
            const Trace_Value &value = call.arguments[i];
            if (i > 0)
                Log_Put_Next_Argument(line);
            switch (value.kind) {
            case Value_Kind::Integer:
                Log_Put_Int(line, value.integer);
                break;
            case Value_Kind::Float:
                if (isnan(value.real))
                    return false; // every NaN reads as the one "nan"
                Log_Put_Float(line, Bits(value.real));
                break;
            case Value_Kind::Boolean:
                Log_Put_Bool(line, value.flag);
                break;
            case Value_Kind::Text:
                if (Has_Nul(value.text))
                    return false;
                Log_Put_Quoted(line, value.text.c_str(), Log_Whole_Text);
                if (value.cut)
                    Log_Put(line, "...");
                break;
            case Value_Kind::Buf:
                Log_Put_Unread(line);
                break;
            case Value_Kind::Address:
                Log_Put_Pointer(line, value.text.c_str(), value.text.size());
                break;
            case Value_Kind::Null:
                Log_Put(line, "NULL");
                break;
            }
        }
        Log_Put_Result(line, call.result);
        for (const Trace_Output &output : call.outputs) {
            Log_Put_Output_Name(line, output.name.c_str(), output.name.size());
            if (output.array)
                Log_Put(line, "[");
            for (size_t i = 0; i < output.values.size(); ++i) {
                const Trace_Value &value = output.values[i];
                if (i > 0)
                    Log_Put(line, ", ");
                if (value.kind == Value_Kind::Integer)
                    Log_Put_Int(line, value.integer);
                else if (value.kind == Value_Kind::Float && !isnan(value.real))
                    Log_Put_Float(line, Bits(value.real));
                else if (value.kind == Value_Kind::Text && !Has_Nul(value.text))
                    Log_Put_Quoted(line, value.text.c_str(), Log_Whole_Text);
                else
                    return false;
                if (value.cut)
                    Log_Put(line, "...");
            }
            if (output.array)
                Log_Put(line, "]");
        }
        Log_Put_Duration(line, (uint64_t)call.hundredths * 10);
        return true;
    }
    case Trace_Kind::Device: {
        Device_Line device;
        if (!Read_Device_Line(head.body, head.body_length, &device, &problem))
            return false;
        // The device call itself is the device library's reader's to hold
        // to its renderer (device_call_fuzz.cpp).
        std::string rendered(head.body, device.rendered_length);
        if (Has_Nul(rendered))
            return false;
        Log_Put(line, rendered.c_str());
        Log_Put_Duration(line, (uint64_t)device.hundredths * 10);
        return true;
    }
    case Trace_Kind::Box:
    case Trace_Kind::Unshown: {
        Box_Line box;
        if (!Read_Box_Line(head.body, head.body_length, &box, &problem) || Has_Nul(box.caption) ||
            Has_Nul(box.text))
            return false;
        Log_Put_Captioned(line, box.caption.c_str(), box.text.c_str());
        return true;
    }
    case Trace_Kind::Wait: {
        long long ms = 0;
        if (!Read_Wait_Line(head.body, head.body_length, &ms, &problem))
            return false;
        Log_Put_Wait(line, (unsigned)ms);
        return true;
    }
    case Trace_Kind::End: {
        End_Line end;
        if (!Read_End_Line(head.body, head.body_length, &end, &problem) ||
            end.calls > 4294967295LL || end.false_results > 4294967295LL ||
            end.failed > 4294967295LL || end.unshown > 4294967295LL)
            return false;
        LOG_TALLY_STRUCT tally{(unsigned)end.calls, (unsigned)end.false_results,
                               (unsigned)end.failed, (unsigned)end.unshown};
        Log_Put_End(line, tally, (uint64_t)end.hundredths * 10);
        return true;
    }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<char> bytes(data, data + size);
    const char *text = size > 0 ? bytes.data() : nullptr;
    Trace_Head head;
    Trace_Problem problem;
    if (!Read_Trace_Head(text, size, &head, &problem)) {
        FUZZ_CHECK(problem.column <= size, "problem at %zu of %zu", problem.column, size);
        FUZZ_CHECK(!problem.message.empty(), "no problem named");
        return 0;
    }
    FUZZ_CHECK(head.body >= text && head.body + head.body_length == text + size, "body outside");
    // The head again, from its fields.
    const char *time = head.time;
    int offset = (int)(Digits(time + 24, 2) * 60 + Digits(time + 27, 2));
    LOG_TIME_STRUCT when{Digits(time, 4),      Digits(time + 5, 2),
                         Digits(time + 8, 2),  Digits(time + 11, 2),
                         Digits(time + 14, 2), Digits(time + 17, 2),
                         Digits(time + 20, 3), time[23] == '-' ? -offset : offset};
    if (when.Month < 1 || when.Month > 12 || when.Day < 1 || when.Day > 31 || when.Hour > 23 ||
        when.Minute > 59 || when.Second > 59 || Digits(time + 24, 2) > 23 ||
        Digits(time + 27, 2) > 59 || (time[23] == '-' && offset == 0))
        return 0; // the writer is never handed such a time
    LOG_LINE line{};
    Log_Line_Head(line, when, head.tag, head.tag_length, (unsigned)head.seq, (LOG_KIND)head.kind);
    if (!Write_Body(head, line))
        return 0;
    Log_Line_Finish(line, "\n");
    FUZZ_CHECK(line.Length == size + 1 && memcmp(line.Text, text, size) == 0,
               "read %.*s\nwritten again as %.*s", (int)size, text, (int)line.Length, line.Text);
    return 0;
}
