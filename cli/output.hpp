// Standard output, buffered here and written in large pieces, with the
// reason of the first failure kept for the message.
#pragma once

#include <string>
#include <string_view>

namespace cli {

class Output {
  public:
    // Append to this, then call flush_if_full() now and then and flush() at
    // the end.
    std::string& buffer() { return buffer_; }
    // Writes the buffer once it holds kChunk bytes or more. False once any
    // write has failed.
    bool flush_if_full() { return buffer_.size() < kChunk ? !failed_ : flush(); }
    // Writes everything buffered and flushes the stream: false on failure.
    bool flush();
    // "erreur d'écriture sur la sortie standard : <reason>" after a failure.
    std::string failure() const;

  private:
    static constexpr std::size_t kChunk = 64 * 1024;
    std::string buffer_;
    bool failed_ = false;
    int error_ = 0;  // errno of the failure, 0 when the C library gave none
};

}  // namespace cli
