// Whether the model differs from its file, with model files made by the fixture writer.
#include <gtest/gtest.h>

#include <cstdio>

#include "model/Phase.h"
#include "tests/tools/ModelFileSupport.h"

namespace {

class ModelModified : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        m_host.m_clientSize = CSize(800, 400);
        CLandfillModel source;
        BuildSource(source);
        ASSERT_TRUE(WriteAndLoad(source, kCurrentVersion));
        m_host = RecordingHost();
        m_host.m_clientSize = CSize(800, 400);
    }
};

TEST_F(ModelModified, LoadedModelIsNotModifiedUntilEdited) {
    EXPECT_FALSE(m_loaded.IsModified());
    EXPECT_EQ(m_loaded.m_realisationCount, m_sourceRealisations);
    // The temporary model shows nothing and leaves the windows alone.
    EXPECT_TRUE(m_host.m_messages.empty());
    EXPECT_EQ(m_host.m_tabRefreshes, 0);
    EXPECT_EQ(m_host.m_planRedraws, 0);

    m_loaded.m_phases[1].m_waste.m_fieldCapacity.m_distribution.SetSingle(0.4);
    EXPECT_TRUE(m_loaded.IsModified());
}

TEST_F(ModelModified, AnotherRealisationCountIsAModification) {
    m_loaded.m_realisationCount = m_sourceRealisations + 1;
    EXPECT_TRUE(m_loaded.IsModified());
    EXPECT_EQ(m_loaded.m_realisationCount, m_sourceRealisations + 1);
}

TEST_F(ModelModified, AnUnreadableFileCountsAsModified) {
    const std::string path = m_loaded.m_filePath;
    WriteFileBytes(path, ReadBytes(path).substr(0, 200));
    EXPECT_TRUE(m_loaded.IsModified());
    std::remove(path.c_str());
    EXPECT_TRUE(m_loaded.IsModified());
    EXPECT_EQ(m_loaded.m_realisationCount, m_sourceRealisations);
    EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_F(ModelModified, UntitledModelIsComparedWithANewOne) {
    CLandfillModel model;
    model.SetHost(&m_host);
    ASSERT_TRUE(model.Reset());
    // The new model is laid out for the same window as this one.
    EXPECT_FALSE(model.IsModified());
    model.m_realisationCount = 250;
    EXPECT_TRUE(model.IsModified());
    EXPECT_EQ(model.m_realisationCount, 250);
    model.m_realisationCount = 100;
    model.m_projectInfo[0] = "Quarry";
    EXPECT_TRUE(model.IsModified());
}

}  // namespace
