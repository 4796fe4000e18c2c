#include "replay.h"

#include <stdio.h>

#include <string>
#include <utility>
#include <vector>

#include "desk.h"
#include "replay_desk.h"
#include "replay_index.h"
#include "replay_plan.h"
#include "replay_session.h"
#include "report_floor.h"
#include "shown_text.h"

namespace dut_host {
namespace {

const char Replay_Usage_Text[] =
    "usage: dut-host [options] replay LOG...\n"
    "  replays one session of the plug-in's trace log (the file and its numbered\n"
    "  files .1, .2, ..., in any order) against the simulator, comparing every\n"
    "  device call, box (shown or not), wait, result and output with the log;\n"
    "  without --session, lists the sessions in time order\n"
    "options:\n"
    "  --session TAG       the session to replay (needed when the files hold several)\n"
    "  --station NAME      only the sessions whose log names station NAME (in any\n"
    "                      case; a format 2 log names none)\n"
    "  --no-waits          every wait of the session's settings set to 0\n"
    "  --debug             debug mode on (the boxes are then compared only for a\n"
    "                      session that ran in debug mode)\n"
    "  --log FILE          the desk run writes its own trace log to FILE\n"
    "  --plan-out FILE     also write the session as a plan, with its sim lines\n"
    "  --plugin PATH       plug-in to load (default: the one beside dut-host)\n"
    "  --device-log        show the device-library calls under each call\n"
    "  --auto-ok           accepted; boxes are always answered as --auto-ok does\n"
    "exit status: 0 no divergence, 1 a divergence, 2 usage error or a log that cannot\n"
    "be replayed exactly\n";

void Print_Read_Error(const Log_Error &error) {
    if (error.message.compare(0, 8, "session ") == 0) {
        fprintf(stderr, "dut-host: cannot replay: %s (at %s)\n", error.message.c_str(),
                Place_Text(error.place).c_str());
    } else {
        fprintf(stderr, "%s: %s\n", Place_Text(error.place).c_str(), error.message.c_str());
        if (!error.place.text.empty())
            fprintf(stderr, "  %s\n", error.place.text.c_str());
    }
    fprintf(stderr, "dut-host: nothing was replayed\n");
}

// The call the log ends inside: printed with the lines it has, not made.
void Print_Unreturned(const Log_Call &call) {
    printf("call %ld never returned (the log ends inside it); not made. Its lines:\n", call.seq);
    for (const Log_Step &step : call.steps)
        printf("  %s: %s\n", Place_Text(step.place).c_str(), step.place.text.c_str());
}

int Replay_Session(const Host_Options &options, const Log_Index &index,
                   const Session_Summary &summary) {
    if (!Check_Desk_Log(options))
        return 2;
    if (summary.spoiled) {
        Print_Read_Error(summary.spoiled_at);
        return 2;
    }
    // Every line of the session is read once before anything is made, so
    // that a log that cannot be replayed exactly replays nothing.
    Session_End end;
    bool stopped = false;
    Log_Error error;
    if (!Read_Session(index.files, summary.tag, Session_Handler{}, &end, &stopped, &error)) {
        if (error.out_of_order) {
            printf("divergence at %s\n  log:  %s\n  desk: %s\n", Place_Text(error.place).c_str(),
                   error.place.text.c_str(), error.message.c_str());
            printf("replayed 0 calls of session %s, 1 divergence\n", summary.tag.c_str());
            return 1;
        }
        Print_Read_Error(error);
        return 2;
    }
    if (end.returned == 0) {
        fprintf(stderr,
                "dut-host: cannot replay: session %s was killed inside its DUT_Open: its log ends "
                "at %s before DUT_Open returned\n",
                summary.tag.c_str(), Place_Text(end.last).c_str());
        return 2;
    }
    if (!options.plan_out.empty()) {
        std::string plan_error;
        if (!Write_Session_Plan(index.files, summary.tag, options.no_waits, options.plan_out,
                                &plan_error)) {
            fprintf(stderr, "dut-host: --plan-out %s: %s\n", options.plan_out.c_str(),
                    plan_error.c_str());
            return 2;
        }
    }
    Desk desk;
    desk.options = &options;
    Session_Handler handler;
    handler.header = Begin_Desk;
    handler.call = Replay_Call;
    handler.context = &desk;
    Session_End replayed;
    bool ok = Read_Session(index.files, summary.tag, handler, &replayed, &stopped, &error);
    fflush(stdout);
    int status = desk.status;
    if (!ok) {
        Print_Read_Error(error);
        status = 2;
    } else if (desk.failed) {
        fprintf(stderr, "dut-host: %s\n", desk.failure.c_str());
        status = 2;
    } else if (desk.prepared) {
        if (desk.diverged)
            printf("divergence at %s\n  log:  %s\n  desk: %s\n",
                   Place_Text(desk.divergence.place).c_str(), desk.divergence.place.text.c_str(),
                   desk.divergence.desk.c_str());
        else if (replayed.unreturned)
            Print_Unreturned(replayed.pending);
        std::string upto =
            !desk.diverged && !replayed.closed
                ? " up to the end of its log at " + Place_Text(replayed.last) + " (no DUT_Close)"
                : "";
        printf("replayed %d call%s of session %s%s, %d divergence%s\n", desk.replayed,
               desk.replayed == 1 ? "" : "s", summary.tag.c_str(), upto.c_str(),
               desk.diverged ? 1 : 0, desk.diverged ? "" : "s");
        status = desk.diverged ? 1 : 0;
    }
    fflush(stdout);
    Clear_Desk(&desk.runner);
    return status;
}

} // namespace

const char *const Replay_Usage = Replay_Usage_Text;

int Replay_Main(const Host_Options &options) {
    Log_Index index;
    Index_Sessions(options.files, &index);
    for (const Log_Error &error : index.unreadable_files)
        fprintf(stderr, "dut-host: %s: %s\n", error.place.file.c_str(), error.message.c_str());
    if (index.unreadable_files.size() == options.files.size()) {
        fprintf(stderr, "dut-host: no file could be read; nothing was replayed\n");
        return 2;
    }
    if (index.unattributed > 0)
        fprintf(stderr, "dut-host: %ld line%s name no session; the first, %s: %s\n",
                index.unattributed, index.unattributed == 1 ? "" : "s",
                Place_Text(index.first_unattributed.place).c_str(),
                index.first_unattributed.message.c_str());
    if (index.sessions.empty()) {
        fprintf(stderr, "dut-host: the files hold no session\n");
        return 2;
    }
    // --station: only the sessions whose header names that station.
    if (!options.station.empty()) {
        std::vector<Session_Summary> named;
        for (const Session_Summary &session : index.sessions)
            if (!session.station.empty() && Same_Station(session.station, options.station))
                named.push_back(session);
        if (named.empty()) {
            fprintf(stderr, "dut-host: no session of station %s in the files given\n",
                    Quoted(options.station).c_str());
            return 2;
        }
        index.sessions = std::move(named);
    }
    std::string tag = options.session;
    if (tag.empty() && index.sessions.size() == 1)
        tag = index.sessions.front().tag;
    const Session_Summary *chosen = nullptr;
    for (const Session_Summary &session : index.sessions)
        if (session.tag == tag)
            chosen = &session;
    if (chosen == nullptr) {
        if (!tag.empty())
            fprintf(stderr, "dut-host: no session %s%s%s in the files given\n", tag.c_str(),
                    options.station.empty() ? "" : " of station ",
                    options.station.empty() ? "" : Quoted(options.station).c_str());
        List_Sessions(index, options.station, stderr);
        return 2;
    }
    return Replay_Session(options, index, *chosen);
}

} // namespace dut_host
