#include "results/InSentence.h"

namespace {
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

std::string InSentence(std::string name) {
    // Only a capital that begins a word of small letters: "EBS" and "T2" stay as they are.
    if (name.size() < 2 || !IsUpper(name[0]) || !IsLower(name[1])) return name;
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}
