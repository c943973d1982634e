#include "data/master/PlainText.h"

#include <algorithm>
#include <cstring>

PlainText::PlainText(size_t capacity)
    : bytes_(std::make_unique_for_overwrite<char[]>(capacity + kSpareBytes)), capacity_(capacity) {
  std::memset(bytes_.get() + capacity_, 0, kSpareBytes);
}

void PlainText::setSize(size_t size) {
  size_ = std::min(size, capacity_);
  // Bytes written beyond the text (a cipher's padding) must not reach the parser.
  std::memset(bytes_.get() + size_, 0, capacity_ - size_);
}
