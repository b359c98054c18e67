#pragma once
// A small hand-built model for the engine's tests: a receptor, phases with their own plan
// points, and contaminants whose ids differ from their places in the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "tests/support/TestLanguage.h"

// A single value as stored, whatever unit factor the parameter has.
inline void SetValue(CParameter& p, double v) {
    p.m_distribution.m_type = SINGLE;
    p.m_distribution.m_value = v;
}

class EngineModel : public ::testing::Test {
protected:
    void SetUp() override {
        InstallTestLanguage();  // phases fetch their default texts
        m_model.m_planPoints.emplace_back(m_receptorX, 0, "receptor");
        m_model.m_timeSlices = {30, 100, 300, 1000, 20000};
        m_model.m_detailedTimeGrid = true;
    }

    // A phase centred at (x, y) of lx by ly metres, its own plan point pointX metres along x.
    CPhase& AddPhase(double x, double y, double lx, double ly, double pointX) {
        CPhase phase(x, y, lx, ly, "phase");
        phase.m_planPointIndex = static_cast<int>(m_model.m_planPoints.size());
        m_model.m_planPoints.emplace_back(pointX, y, "");
        m_model.m_phases.push_back(phase);
        m_model.m_phaseCount = static_cast<int>(m_model.m_phases.size());
        return m_model.m_phases.back();
    }

    // Contaminants with the given ids, all included.
    void AddContaminants(const std::vector<int>& ids) {
        for (int id : ids) {
            CContaminant c;
            c.m_id = id;
            c.m_included = true;
            c.m_name = "C" + std::to_string(id);
            m_model.m_contaminants.push_back(c);
        }
        m_model.m_contaminantCount = static_cast<int>(m_model.m_contaminants.size());
    }

    // The run's values of the realisation in progress: of the model's phase p, and the
    // concentrations of its plan point.
    CPhaseValues& V(const CPhase& p) {
        return m_run.m_phaseTables.at(static_cast<size_t>(&p - m_model.m_phases.data())).m_values;
    }
    ValueTable& Conc(const CPlanPoint& point) {
        return m_run.m_pointConc.at(static_cast<size_t>(&point - m_model.m_planPoints.data()));
    }

    double m_receptorX = 1000;
    CRunContext m_run;
    CLandfillModel m_model;
};
