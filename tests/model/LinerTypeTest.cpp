// The barrier kinds keep the codes the model files store, and each answers the questions the
// engine, the checks and the reports ask of it.
#include <gtest/gtest.h>

#include "model/LinerRecord.h"

TEST(LinerType, EachStoredCodeHasItsLayers) {
    struct Case {
        int code;
        LinerType type;
        bool mineral, lowerMineral, geomembrane, drainage;
    };
    const Case cases[] = {
        {0, LinerType::None, false, false, false, false},
        {1, LinerType::Mineral, true, false, false, false},
        {2, LinerType::DoubleMineral, true, true, false, true},
        {3, LinerType::Composite, true, false, true, false},
        {4, LinerType::Geomembrane, false, false, true, false},
        {5, LinerType::DoubleGeomembrane, false, false, true, true},
        {6, LinerType::DoubleComposite, true, true, true, true},
    };
    for (const Case& c : cases) {
        CLinerRecord liner;
        liner.m_linerType = c.code;
        ASSERT_EQ(liner.Type(), c.type) << c.code;
        EXPECT_EQ(HasMineralLayer(c.type), c.mineral) << c.code;
        EXPECT_EQ(HasLowerMineralLayer(c.type), c.lowerMineral) << c.code;
        EXPECT_EQ(HasGeomembrane(c.type), c.geomembrane) << c.code;
        EXPECT_EQ(HasLinerDrainage(c.type), c.drainage) << c.code;
    }
}

TEST(LinerType, ACodeOutsideTheTableHasNoLayers) {
    // Old files may hold such a code; it is kept as read and treated as no known barrier.
    CLinerRecord liner;
    liner.m_linerType = 9;
    EXPECT_FALSE(HasMineralLayer(liner.Type()));
    EXPECT_FALSE(HasGeomembrane(liner.Type()));
    EXPECT_FALSE(HasLinerDrainage(liner.Type()));
}
