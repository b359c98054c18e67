#pragma once
// Names of the language texts the code fetches (language/TextIds.inc holds the list). Code fetches
// by these names only, so a text the code uses cannot be missing from the list, and the language
// file test can check the list against Info/English.txt both ways.

#define KELMORA_TEXT(name, id) inline constexpr int name = id;
#include "language/TextIds.inc"
#undef KELMORA_TEXT

struct TextIdName {
    int id;
    const char* name;
};

// Every named text, in the list's order.
inline constexpr TextIdName kTextIds[] = {
#define KELMORA_TEXT(name, id) {id, #name},
#include "language/TextIds.inc"
#undef KELMORA_TEXT
};
