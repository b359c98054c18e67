#pragma once
// A name that stands alone as a title ("Maximum leachate head (m)") put inside a sentence:
// its first letter in lower case when it begins a word of small letters ("EBS" stays).
#include <string>

std::string InSentence(std::string name);
