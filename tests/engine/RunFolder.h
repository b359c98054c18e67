#pragma once
// A temporary folder of its own for the spool files of a run, so a test can see what a run
// leaves behind.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class RunFolder {
public:
    RunFolder() {
        const char* previous = std::getenv("TMPDIR");
        m_hadPrevious = previous != nullptr;
        if (previous) m_previous = previous;
        std::string pattern = std::filesystem::temp_directory_path().string() + "/kelmora-run-XXXXXX";
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
        setenv("TMPDIR", m_path.c_str(), 1);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder() {
        if (m_hadPrevious)
            setenv("TMPDIR", m_previous.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }

    // Files of the folder whose names begin with "KEL".
    std::vector<std::string> SpoolFiles() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_path, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("KEL", 0) == 0) names.push_back(name);
        }
        return names;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_previous;
    bool m_hadPrevious = false;
};
