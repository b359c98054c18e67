#pragma once
// The one landfill model of the program.
#include <string>
#include <vector>

#include "CString.h"
#include "Contaminant.h"
#include "ModelHost.h"

class CLandfillModel {
public:
    CLandfillModel() = default;

    // Contaminant list and database.
    bool ReadContaminantDatabase(bool updateOnly);
    bool BuildContaminantList(const CString& path);
    void SortContaminants();
    int FindContaminant(std::string name) const;
    int FindContaminantById(int id) const;
    int AddContaminant(const char* name, bool quiet);

    ModelHost& Host() const { return *m_host; }
    void SetHost(ModelHost* host) { m_host = host ? host : &ModelHost::Silent(); }

    std::vector<CContaminant> m_contaminants;
    int m_contaminantCount = 0;
    int m_databaseContaminantCount = 0;
    int m_defaultContaminant = -1;

private:
    ModelHost* m_host = &ModelHost::Silent();
};
