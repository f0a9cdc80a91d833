#pragma once
// What the link tells a listener about the frames it exchanges. The link holds
// at most one observer and calls it only while one is attached, so a link with
// none pays one pointer test per frame.
#include "core/platform/bytes.h"

namespace tavu {

enum class FrameDirection { Out, In };

class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  // `frame` is the plain frame: a request before scrambling, a reply whole and
  // descrambled. Called on the window thread; must not call back into the link.
  virtual void OnFrame(FrameDirection direction, const Bytes& frame) = 0;
};

}  // namespace tavu
