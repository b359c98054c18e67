// Mnemonics for menus built from names and put-together texts: every item gets a letter of its
// own, its own mark kept while that letter is free, and a name's ampersands stay text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/MenuMnemonics.h"

namespace {

TEST(WithMnemonics, GivesEachItemALetterOfItsOwn) {
    using Texts = std::vector<std::string>;
    const struct {
        const char* name;
        Texts texts, marked;
    } cases[] = {
        {"names without marks",
         {"Ammoniacal nitrogen", "Cadmium", "Chloride", "Nickel"},
         {"&Ammoniacal nitrogen", "&Cadmium", "C&hloride", "&Nickel"}},
        {"a word's first letter before any other",
         {"At the base of the liner", "At the base of the unsaturated zone", "At the receptor"},
         {"&At the base of the liner", "At &the base of the unsaturated zone", "At the &receptor"}},
        {"own marks kept, a taken one moved, without regard to case",
         {"&Source", "&spring", "Dilution", "&dilution"},
         {"&Source", "s&pring", "&Dilution", "d&ilution"}},
        {"a literal ampersand is no mark", {"Cr && Ni", "C&&N"}, {"&Cr && Ni", "C&&&N"}},
        {"digits where the letters are taken", {"a", "A1"}, {"&a", "A&1"}},
        {"none left", {"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
        {"no items", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(WithMnemonics(c.texts), c.marked) << c.name;
}

TEST(MenuTextOfName, ShowsTheNamesAmpersands) {
    EXPECT_EQ(MenuTextOfName("Cr & Ni"), "Cr && Ni");
    EXPECT_EQ(MenuTextOfName("&&"), "&&&&");
    EXPECT_EQ(MenuTextOfName("Chloride"), "Chloride");
    // Once marked, the name reads as it is.
    EXPECT_EQ(WithMnemonics({MenuTextOfName("R&D")}), std::vector<std::string>{"&R&&D"});
}

}  // namespace
