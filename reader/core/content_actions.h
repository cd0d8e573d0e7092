#pragma once
// The actions of the messaging, contacts and structured-append features, as the dispatcher calls
// them. They are built apart from the dispatcher; a reader without them shows such contents as
// text.

#include <cstdint>
#include <string_view>

#include "reader/core/result_record.h"
#include "reader/core/sms_result.h"
#include "reader/core/work_buffers.h"

namespace reader {

struct ActionContext;

class ContentActions {
 public:
  virtual ~ContentActions() = default;

  // Type 3, after the user confirmed: places the call.
  virtual void PlaceCall(const ActionContext& context, std::u16string_view number) = 0;
  // Type 5: the number into W1 and the message into W2; false when the text cannot be split.
  virtual bool ParseSms(std::u16string_view text, WorkBuffers& buffers) = 0;
  // Sends a confirmed short message.
  virtual SmsResult SendSms(std::u16string_view number, std::u16string_view message) = 0;
  // Types 7, 13 and 16: the mailto URL into W1; false when the text is not of its form.
  virtual bool BuildMailtoUrl(std::int32_t type, std::u16string_view text, WorkBuffers& buffers) = 0;
  // Types 8, 14 and 17: the whole action (vCard file, opening it, its failure messages).
  virtual void OpenVcard(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) = 0;
  // Types 4 and 9, after the user confirmed; true when the contact was saved.
  virtual bool AddContact(const ActionContext& context, const ResultRecord& record) = 0;
  // Type 10: the whole action (no prompt before it).
  virtual void SkypeCall(const ActionContext& context, std::u16string_view callee) = 0;
  // Type 18: collects the part with its prompts; true when the part was handled, which keeps the
  // series in progress.
  virtual bool CollectPart(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) = 0;
  // Any other dispatch abandons the series in progress (its part count becomes 0).
  virtual void AbandonSeries() = 0;
};

}  // namespace reader
