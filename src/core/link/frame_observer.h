#pragma once
// What the link tells a listener about the frames it exchanges and about what
// goes wrong on the way. The link holds at most one observer and calls it only
// while one is attached, so a link with none pays one pointer test per frame.
#include "core/platform/bytes.h"

namespace tavu {

enum class FrameDirection { Out, In };

// What happens on the link besides whole frames.
enum class LinkEvent {
  PartialReply,  // the bytes of a reply that did not complete (given with the event)
  TimeOut,       // the reply timer ran out
  Retry,         // the greeting goes out again
  Requeue,       // a reply answered another request: the request (given) goes out again
  Drop,          // the link was dropped
};

class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  // `frame` is the plain frame: a request before scrambling, a reply whole and
  // descrambled. Called on the window thread; must not call back into the link.
  virtual void OnFrame(FrameDirection direction, const Bytes& frame) = 0;
  // `bytes` as the event says, empty otherwise; the same rules as OnFrame.
  virtual void OnLinkEvent(LinkEvent event, const Bytes& bytes) = 0;
};

}  // namespace tavu
