#include "batch.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <calc_core/calc_core.hpp>

#include "command.hpp"
#include "results.hpp"
#include "texts.hpp"

namespace cli {
namespace {

void write_err(std::string_view s) {
    std::fwrite(s.data(), 1, s.size(), stderr);
}

// Lines of a stream through one fixed buffer.
class LineReader {
  public:
    explicit LineReader(std::FILE* in) : in_(in) {}

    // The next line without its "\n", its first kMaxLine bytes only
    // (`too_long` says whether there were more, which are read past and
    // dropped); false at the end of the stream or on a read error.
    bool next(std::string& line, bool& too_long) {
        line.clear();
        too_long = false;
        bool any = false;
        for (;;) {
            if (pos_ == size_) {
                if (done_) return any;
                errno = 0;
                size_ = std::fread(buf_.data(), 1, buf_.size(), in_);
                pos_ = 0;
                if (size_ == 0) {
                    done_ = true;
                    if (std::ferror(in_)) error_ = errno != 0 ? errno : EIO;
                    return any;
                }
            }
            any = true;
            const char* start = buf_.data() + pos_;
            const auto* nl = static_cast<const char*>(std::memchr(start, '\n', size_ - pos_));
            const std::size_t n = nl ? static_cast<std::size_t>(nl - start) : size_ - pos_;
            const std::size_t room = kMaxLine - std::min(line.size(), kMaxLine);
            line.append(start, std::min(n, room));
            if (n > room) too_long = true;
            pos_ += n;
            if (nl) {
                ++pos_;
                return true;
            }
        }
    }
    // errno of a read error, 0 if none.
    int error() const { return error_; }

  private:
    std::FILE* in_;
    std::array<char, 64 * 1024> buf_;
    std::size_t pos_ = 0, size_ = 0;
    bool done_ = false;
    int error_ = 0;
};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The words of a line: separated by blanks; a word that starts with a
// straight double quote runs to the next one ("4,7 nF"); a word that starts
// with # begins a comment to the end of the line.
void split_words(std::string_view line, std::vector<std::string_view>& words,
                 Complaints& complaints) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_blank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') return;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                complaints.add("guillemet non fermé : " + calc_core::quoted(line.substr(i)));
                return;
            }
            if (close + 1 < line.size() && !is_blank(line[close + 1])) {
                complaints.add("guillemet fermant suivi d'autre chose qu'un blanc : " +
                               calc_core::quoted(line.substr(i)));
                return;
            }
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !is_blank(line[end])) ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
}

bool is_option(std::string_view word) {
    return word.starts_with("--") || word == "-h";
}

// The options of the whole command line, which a batch line cannot change.
bool is_program_option(std::string_view word) {
    return word == "--json" || word == "--lot" || word == "--help" || word == "-h" ||
           word == "--version" || word == "--separator" || word.starts_with("--separator=");
}

// The request of one line's words, or nothing with the complaints. A line
// carries its command's own options (--suggest, --serie …).
std::optional<Request> read_line(const std::vector<std::string_view>& words, bool suggest_all,
                                 std::vector<std::string_view>& positional,
                                 Complaints& complaints) {
    positional.clear();
    CommandOptions options;
    bool options_done = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view w = words[i];
        if (options_done || !is_option(w)) {
            positional.push_back(w);
        } else if (w == "--") {
            options_done = true;
        } else if (take_command_option(words, i, options, complaints)) {
            continue;
        } else if (is_program_option(w)) {
            complaints.add("l'option " + calc_core::quoted(w) +
                           " s'écrit sur la ligne de commande, pas dans une ligne du lot.");
        } else {
            complaints.add("option inconnue : " + calc_core::quoted(w) + "\n  " +
                           std::string(texts::kLineOptions));
        }
    }
    if (suggest_all && !positional.empty() && is_page1_command(positional[0]))
        options.suggest = true;
    auto request = read_request(positional, options, complaints);
    if (complaints.any()) return std::nullopt;
    return request;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int run_batch(std::FILE* in, const BatchOptions& options, Output& out) {
    LineReader reader(in);
    std::string line;
    line.reserve(kMaxLine);
    std::vector<std::string_view> words, positional;
    Complaints complaints;
    const Form form = options.json ? Form::json : Form::lines;
    long number = 0;
    bool any_bad = false, any_message = false, any_block = false;
    bool too_long = false;
    while (reader.next(line, too_long)) {
        ++number;
        complaints.clear();
        std::string_view text = line;
        if (number == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(3);
        if (text.ends_with('\r')) text.remove_suffix(1);  // a line ended by CR LF

        std::optional<Request> request;
        if (too_long) {
            complaints.add("ligne trop longue : plus de " + std::to_string(kMaxLine) + " octets.");
        } else {
            split_words(text, words, complaints);
            if (words.empty() && !complaints.any()) continue;  // empty line or comment
            if (!complaints.any())
                request = read_line(words, options.suggest, positional, complaints);
        }

        if (!request) {
            any_bad = true;
            if (options.json) {
                append_json_error(out.buffer(), number, complaints.messages());
            } else {
                for (const auto& m : complaints.messages()) {
                    write_err(std::string(texts::kProgram) + " : ligne " + std::to_string(number) +
                              " : " + m + "\n");
                }
            }
        } else {
            const Results r = compute(*request, options.separator, form);
            any_message = any_message || r.shows_error;
            if (options.json) {
                append_json(out.buffer(), r, JsonWriter::Layout::one_line, number);
            } else {
                if (any_block) out.buffer().push_back('\n');
                any_block = true;
                append_lines(out.buffer(), r);
            }
        }
        if (!out.flush_if_full()) break;
    }
    if (!out.flush()) {
        write_err(std::string(texts::kProgram) + " : " + out.failure() + ".\n");
        return 1;
    }
    if (reader.error() != 0) {
        write_err(std::string(texts::kProgram) + " : erreur de lecture du lot après la ligne " +
                  std::to_string(number) + " : " + std::strerror(reader.error()) + "\n");
        return 1;
    }
    if (any_bad && !options.json) write_err("Essayez « cd4060-calc --help ».\n");
    return any_bad ? 2 : any_message ? 3 : 0;
}

}  // namespace cli
