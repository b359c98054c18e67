/*
 * Gives the items of a popup menu distinct keyboard letters. AppendPopupWithMnemonics passes the
 * item texts through WithMnemonics, which strips each text's own mark and then places one again,
 * and builds the popup from the results. Names from the model should go through MenuTextOfName
 * first, or their ampersands would be read as marks.
 */
#include "results/MenuMnemonics.h"

#include <cctype>
#include <set>

namespace {

bool Mnemonic(unsigned char c) { return std::isalnum(c) != 0; }
char Key(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The text without its mnemonic mark, and the index in it of the letter the mark stood before
// (npos for none).
std::string Unmarked(const std::string& text, size_t& marked) {
    marked = std::string::npos;
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] == '&') {
                plain += "&&";
                ++i;
                continue;
            }
            // Only the first mark counts, later ones are dropped. The size so far is the index the
            // marked letter is about to take: "Sa&ve" gives "Save" and 2.
            if (marked == std::string::npos) marked = plain.size();
            continue;
        }
        plain += text[i];
    }
    return plain;
}

}  // namespace

std::vector<std::string> WithMnemonics(const std::vector<std::string>& texts) {
    // Earlier items win: after "&Save" has taken s, "&Send" becomes "S&end".
    std::set<char> taken;
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string& text : texts) {
        size_t marked = 0;
        const std::string plain = Unmarked(text, marked);
        auto free = [&](size_t i) {
            return Mnemonic(static_cast<unsigned char>(plain[i])) && !taken.count(Key(plain[i]));
        };
        size_t at = std::string::npos;
        if (marked != std::string::npos && marked < plain.size() && free(marked)) at = marked;
        for (size_t i = 0; at == std::string::npos && i < plain.size(); ++i)
            if (free(i) && (i == 0 || plain[i - 1] == ' ')) at = i;
        for (size_t i = 0; at == std::string::npos && i < plain.size(); ++i)
            if (free(i)) at = i;
        if (at == std::string::npos) {
            out.push_back(plain);
            continue;
        }
        taken.insert(Key(plain[at]));
        out.push_back(plain.substr(0, at) + "&" + plain.substr(at));
    }
    return out;
}

std::string MenuTextOfName(const std::string& name) {
    std::string text;
    for (char c : name) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

void AppendPopupWithMnemonics(CMenu& bar, const std::vector<MenuEntry>& items, const char* title) {
    std::vector<std::string> texts;
    for (const MenuEntry& item : items) texts.push_back(item.text);
    texts = WithMnemonics(texts);
    CMenu popup;
    popup.CreatePopupMenu();
    for (size_t i = 0; i < items.size(); ++i) popup.AppendMenu(items[i].flags, items[i].id, texts[i].c_str());
    // Detach hands the menu to the bar; otherwise the popup's destructor would destroy it on
    // return.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), title);
}
