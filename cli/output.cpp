#include "output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

bool Output::flush() {
    if (failed_) return false;
    errno = 0;
    const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    if (written != buffer_.size() || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        failed_ = true;
        error_ = errno;
        return false;
    }
    buffer_.clear();
    return true;
}

std::string Output::failure() const {
    std::string s = "erreur d'écriture sur la sortie standard";
    if (error_ != 0) s.append(" : ").append(std::strerror(error_));
    return s;
}

}  // namespace cli
