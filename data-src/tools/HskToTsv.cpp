// SPDX-License-Identifier: GPL-3.0-or-later
// HskToTsv: turns an HSK word list into qvl's word TAB pinyin TAB explanation lines, with
// explanations kept to whole meanings that suit the word bar; with --levels, turns all the
// lists into the table of levels by which the offline lookup orders words; with --translated,
// makes the lists again with another language's meanings (TranslatedLists.cpp). Used by the
// build only.
#include "TranslatedLists.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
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

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find('\t', from)) != std::string::npos; from = at + 1)
        f.push_back(line.substr(from, at - from));
    f.push_back(line.substr(from));
    return f;
}

struct Level {
    int hsk3 = 0, hsk2 = 0, frequency = 0;
};

int Lower(int a, int b) {
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

// "…/hsk3-level7-9.tsv" -> standard 3, level 7; 0 when the name is not of that form.
std::pair<int, int> StandardAndLevel(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() < 11 || name.compare(0, 3, "hsk") != 0 || name.compare(4, 6, "-level") != 0)
        return {0, 0};
    return {name[3] - '0', std::atoi(name.c_str() + 10)};
}

// Lines "simplified TAB numbered reading TAB HSK 3.0 level TAB HSK 2.0 level TAB frequency",
// the lowest level of each list and the best rank any list gives, 0 where none.
int Levels(int count, char* paths[]) {
    std::map<std::pair<std::string, std::string>, Level> levels;
    for (int i = 0; i < count; ++i) {
        const auto [standard, level] = StandardAndLevel(paths[i]);
        std::ifstream in(paths[i]);
        if (!in || (standard != 2 && standard != 3) || level <= 0) {
            std::cerr << "HskToTsv: cannot read the levels of " << paths[i] << '\n';
            return 1;
        }
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::vector<std::string> f = Fields(line);
            if (f.size() < 4 || f[0].empty() || f[3].empty())
                continue;
            Level& l = levels[{f[0], f[3]}];
            (standard == 3 ? l.hsk3 : l.hsk2) = Lower(standard == 3 ? l.hsk3 : l.hsk2, level);
            if (f.size() > 5 && !f[5].empty())
                l.frequency = Lower(l.frequency, std::atoi(f[5].c_str()));
        }
    }
    std::cout << "# simplified\treading\thsk3\thsk2\tfrequency_rank (made from data-src/hsk)\n";
    for (const auto& [key, l] : levels)
        std::cout << key.first << '\t' << key.second << '\t' << l.hsk3 << '\t' << l.hsk2 << '\t'
                  << l.frequency << '\n';
    return std::cout ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc >= 3 && std::string(argv[1]) == "--levels")
        return Levels(argc - 2, argv + 2);
    if (argc >= 2 && std::string(argv[1]) == "--translated")
        return TranslatedListsMain(argc - 2, argv + 2);
    if (argc != 2) {
        std::cerr << "usage: HskToTsv LIST.tsv | HskToTsv --levels LIST.tsv...\n";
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
