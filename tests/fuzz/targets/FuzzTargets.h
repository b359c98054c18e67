#pragma once
// The readers of outside input, each driven by one byte string. The libFuzzer harnesses call
// them, and so does the ordinary suite with the seeds and every crash input kept.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

void ModelFile(const uint8_t* data, size_t size);
void ResultsFile(const uint8_t* data, size_t size);
void LanguageFile(const uint8_t* data, size_t size);
void LanguageList(const uint8_t* data, size_t size);
void ContaminantDatabase(const uint8_t* data, size_t size);
void DistributionText(const uint8_t* data, size_t size);

// Every target by the name of its corpus folder.
const std::map<std::string, Target>& Targets();

// A small seed corpus for a target, made with the fixture writer: name of a seed, its bytes.
std::map<std::string, std::string> Seeds(const std::string& target);

}  // namespace fuzz
