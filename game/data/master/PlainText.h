// PlainText: the decrypted text of one master table, followed by spare zero bytes so that a
// parser reading past the end in wide loads works on it in place, without a copy.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

class PlainText {
 public:
  static constexpr size_t kSpareBytes = 64;

  // Room for up to capacity bytes of text; the text is empty until setSize.
  explicit PlainText(size_t capacity);

  char* data() { return bytes_.get(); }
  size_t capacity() const { return capacity_; }
  // The text is the first size bytes; what follows up to the spare bytes reads as zeros.
  void setSize(size_t size);
  std::string_view text() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  size_t capacity_;
  size_t size_ = 0;
};
