// HskToTsv: turns an HSK word list into qvl's word TAB pinyin TAB explanation lines, with
// explanations kept to whole meanings that suit the word bar. Used by the build only.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxExplanation = 80; // characters, not bytes

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Keeps the first meanings, separated by "; ", as long as they fit. A meaning is never cut in
// the middle: a first meaning that is too long alone stays whole, and the bar elides it visibly.
std::string Shorten(const std::string& meanings) {
    std::string result;
    std::size_t from = 0;
    while (from <= meanings.size()) {
        const std::size_t at = meanings.find("; ", from);
        const std::string part =
            meanings.substr(from, at == std::string::npos ? std::string::npos : at - from);
        const std::string next = result.empty() ? part : result + "; " + part;
        if (!result.empty() && Utf8Length(next) > kMaxExplanation)
            break;
        result = next;
        if (at == std::string::npos)
            break;
        from = at + 2;
    }
    return result;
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
