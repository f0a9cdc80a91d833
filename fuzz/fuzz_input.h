#pragma once
// Reads a fuzzer's input as a sequence of small decisions and byte strings.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/platform/bytes.h"

namespace tavu::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
  // A piece of at most `limit` bytes, its length taken from the next byte.
  Bytes piece(std::size_t limit) {
    const std::size_t n = std::min<std::size_t>({byte() % (limit + 1), size_ - std::min(at_, size_)});
    Bytes out(data_ + at_, data_ + at_ + n);
    at_ += n;
    return out;
  }
  Bytes rest() {
    Bytes out(data_ + std::min(at_, size_), data_ + size_);
    at_ = size_;
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace tavu::fuzz
