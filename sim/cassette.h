// The simulator's cassette: answers recorded from a station's device, one
// device call after another, played back in their order. While the cassette
// is on, a call that has the next answer's function and arguments returns
// that answer's status and writes its outputs (the MAC text, the packet
// count), and the answer is used up. Any other call is a divergence: it is
// kept with the answer it failed to match, returns 0, writes nothing and
// uses up nothing, so the recording is never guessed at (a cassette with
// nothing to answer with, as VCR's `none` record mode).
#ifndef TESSARON_WLM_SIM_CASSETTE_H
#define TESSARON_WLM_SIM_CASSETTE_H

#include <stddef.h>

#include <string>
#include <vector>

#include "wlm_parse.h"

namespace wlm_sim {

struct Divergence {
    std::string expected; // the next answer's line, or "" when none was left
    std::string made;     // the call made: name(arguments)
};

struct Cassette {
    bool on = false;
    std::vector<WLM_PARSED_CALL> answers;
    size_t next = 0;
    std::vector<std::string> lines; // each answer as given
    std::vector<Divergence> divergences;
};

// Appends one answer, a line as wlm_render.h writes it (status and outputs
// included), and turns the cassette on. False, and nothing appended, for a
// line the reader refuses or one with a cut text (it cannot be answered
// exactly).
bool Append_Answer(Cassette *cassette, const char *line);
// Drops the answers left and the divergences; the cassette stays on.
void Clear_Answers(Cassette *cassette);

// Answers the call in `record` (its arguments set, outputs not yet written)
// when the cassette is on: sets `*status`, writes the outputs through the
// record's output arguments and marks them written. False when the cassette
// is off.
bool Play_Answer(Cassette *cassette, WLM_CALL_RECORD *record, int *status);

} // namespace wlm_sim

#endif
