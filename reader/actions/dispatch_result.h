#pragma once
// The dispatcher: after a decoded frame, plays the "found" sound, asks the user what the type of
// the content suggests and runs that one action. Runs on the decode thread and returns when the
// action and its prompts are done.

#include "reader/core/action_context.h"
#include "reader/core/result_record.h"
#include "reader/core/work_buffers.h"

namespace reader {

inline constexpr const char* kFoundSoundFile = "find.wav";

void DispatchResult(const ResultRecord& record, const ActionContext& context, WorkBuffers& buffers);

}  // namespace reader
