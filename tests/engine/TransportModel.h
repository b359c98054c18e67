#pragma once
// A small model that a whole run can calculate: one or more of the hydraulics fixture's
// phases upstream of the receptor, with every input the transport reads, no sorption and no
// decay, over a known aquifer.
#include "tests/engine/EngineModel.h"
#include "tests/engine/HydraulicsFixture.h"

class TransportModel : public EngineModel {
protected:
    static constexpr double kSource = 100;      // mg/l
    static constexpr double kDarcyFlux = 1e-7;  // m/s
    static constexpr double kPathWidth = 150;   // m
    static constexpr double kMixingDepth = 4;   // m

    void SetUp() override {
        EngineModel::SetUp();
        AddContaminants({7});
        m_model.m_linerNoSorption = m_model.m_unsaturatedNoSorption = true;
        m_model.m_verticalNoSorption = m_model.m_aquiferNoSorption = true;
        CAquiferRecord& a = m_model.m_aquifer;
        a.m_useDarcyFlux = true;
        SetValue(a.m_darcyFlux, kDarcyFlux);
        SetValue(a.m_porosity, 0.25);
        SetValue(a.m_thickness, 20);
        a.m_calculateMixingZone = false;
        SetValue(a.m_mixingZoneThickness, kMixingDepth);
        SetValue(a.m_relativeVerticalDispersivity, 0.01);
        SetValue(a.m_longitudinalDispersivity, 10);
        SetValue(a.m_transverseDispersivity, 1);
    }
    void TearDown() override { CurrentRunState().m_useBestEstimates = false; }

    // The fixture's phase of that liner type centred at x, its own point 10 m past its edge.
    CPhase& AddTransportPhase(int linerType, double x = 0, double y = 0) {
        CPhase& placed = AddPhase(x, y, 200, 100, x + 110);
        CPhase inputs = hydraulics_test::MakePhase(linerType);
        inputs.m_provisionYears = 50;
        SetValue(inputs.m_liner.m_mineralLayers[0].m_thickness, 1);
        SetValue(inputs.m_liner.m_mineralLayers[0].m_porosity, 0.3);
        SetValue(inputs.m_liner.m_mineralLayers[0].m_dispersivity, 0.1);
        inputs.m_unsaturatedZoneType = 1;
        SetValue(inputs.m_unsaturatedZone.m_porosity, 0.3);
        SetValue(inputs.m_unsaturatedZone.m_layer.m_dispersivity, 0.2);
        SetValue(inputs.m_aquiferPathWidth, kPathWidth);
        SetValue(inputs.m_aquiferPathLength, m_receptorX - x);
        SetValue(inputs.m_geometry.m_wasteDensity, 1);
        SetValue(inputs.m_sourceConcentrations[7], kSource);
        inputs.m_x = placed.m_x;
        inputs.m_y = placed.m_y;
        inputs.m_lengthX = placed.m_lengthX;
        inputs.m_lengthY = placed.m_lengthY;
        inputs.m_planPointIndex = placed.m_planPointIndex;
        placed = inputs;
        return placed;
    }
};
