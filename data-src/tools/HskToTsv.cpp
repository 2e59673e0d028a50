// HskToTsv: turns an HSK word list into qvl's word TAB pinyin TAB explanation lines, with
// explanations cut to what fits on the word bar. Used by the build only.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxExplanation = 60; // characters, not bytes

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Keeps the first meanings, separated by "; ", as long as they fit; a first meaning that is
// too long alone is cut at a blank and marked with an ellipsis.
std::string Shorten(const std::string& meanings) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= meanings.size()) {
        const std::size_t at = meanings.find("; ", from);
        parts.push_back(
            meanings.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 2;
    }
    std::string result;
    for (const std::string& part : parts) {
        const std::string next = result.empty() ? part : result + "; " + part;
        if (Utf8Length(next) > kMaxExplanation)
            break;
        result = next;
    }
    if (!result.empty())
        return result;
    std::string cut;
    std::istringstream words(parts.front());
    for (std::string word; words >> word;) {
        const std::string next = cut.empty() ? word : cut + " " + word;
        if (Utf8Length(next) > kMaxExplanation - 1)
            break;
        cut = next;
    }
    return cut + "\u2026";
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: HskToTsv LIST.tsv\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "HskToTsv: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::string line;
    std::getline(in, line); // header: simplified traditional pinyin pinyin_numeric meanings rank
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> f;
        std::size_t from = 0;
        for (std::size_t at; (at = line.find('\t', from)) != std::string::npos; from = at + 1)
            f.push_back(line.substr(from, at - from));
        f.push_back(line.substr(from));
        if (f.size() < 5 || f[0].empty())
            continue;
        std::cout << Escape(f[0]) << '\t' << Escape(f[2]) << '\t' << Escape(Shorten(f[4])) << '\n';
    }
    return 0;
}
