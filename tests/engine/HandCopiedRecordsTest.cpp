#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

// These records are copied, compared or handed to a worker member by member: CPhase by its copy
// constructor and IsEqual; CPlanPoint and CLandfillModel by their copy constructors; the run
// context, its workspace and CPhaseTables by the worker's copy of the run; the spool files by
// their TakeShape. A member added to one changes its size: give it its place in each of those
// lists, then write the new size here. CPhaseRun is not among them: the worker copies it whole,
// and the yearly reset names its members through Members(), which stops compiling when one is
// added; nor are the values and statistics held by series, which the copies walk whole.
TEST(HandCopiedRecords, EachSizeIsThatOfTheMembersTheListsName) {
#if defined(__x86_64__) && defined(__GLIBCXX__)
    struct Case {
        const char* record;
        size_t size, listed;
    };
    for (const Case& c : std::vector<Case>{
             {"CPhase", sizeof(CPhase), 18104},
             {"CPhaseTables", sizeof(CPhaseTables) - sizeof(CPhaseValues), 312},
             {"CPlanPoint", sizeof(CPlanPoint), 128},
             {"CLandfillModel", sizeof(CLandfillModel), 5752},
             {"CRunContext without its workspace", sizeof(CRunContext) - sizeof(CRunWorkspace), 248},
             {"CSpoolFiles", sizeof(CSpoolFiles), 48},
             {"CSpoolFiles::PhaseFiles", sizeof(CSpoolFiles::PhaseFiles), 512},
             {"CRunWorkspace without its solver", sizeof(CRunWorkspace) - sizeof(CPathwaySolver), 936},
         })
        EXPECT_EQ(c.listed, c.size) << c.record << " has a member that the hand-kept lists may not name";
#else
    GTEST_SKIP() << "sizes are those of x86-64 with libstdc++";
#endif
}

}  // namespace
