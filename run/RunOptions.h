#pragma once
// kelmora-run's command line, read strictly: a value the run cannot honour is refused, named,
// before anything is loaded.
#include <string>

#include "model/RunKind.h"

struct RunOptions {
    RunKind m_kind = RunKind::Deterministic;
    // -1: the model file's own count.
    int m_realisations = -1;
    // 0: one thread per CPU the process may use.
    int m_threads = 0;
    bool m_plumeSettings = false;
    std::string m_plumeContaminant;
    int m_plumeCell = 0;
    int m_plumeYear = 0;
    // Empty: the folder above the program's.
    std::string m_programFolder;
    std::string m_language = "English";
    std::string m_model;
};

enum class OptionsRead { Run, Help, Refused };

// Fills options from argv; on Refused, problem says what was refused.
OptionsRead ReadRunOptions(int argc, const char* const* argv, RunOptions& options, std::string& problem);

// The usage text, ending in a line end.
const char* RunUsage();

// Empty when Info/langs.txt of the program folder lists language, else the refusal naming the
// languages it does list; throws _Exception when the list cannot be read.
std::string LanguageProblem(const std::string& language);
