#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/RunContext.h"
#include "model/LandfillModel.h"

namespace {

// These records are copied, compared or handed to a worker member by member: CPhase by its copy
// constructor, IsEqual and the worker's copy (engine/RealisationCopy.cpp); CPlanPoint by its
// copy constructor; CLandfillModel by its copy constructor and the worker's copy; the run
// context, its workspace and CPhaseTables by the worker's copy. A member added to one changes
// its size: give it its place in each of those lists, then write the new size here. CPhaseRun is
// not among them: the worker copies it whole, and the yearly reset names its members through
// Members(), which stops compiling when one is added.
TEST(HandCopiedRecords, EachSizeIsThatOfTheMembersTheListsName) {
#if defined(__x86_64__) && defined(__GLIBCXX__)
    struct Case {
        const char* record;
        size_t size, listed;
    };
    for (const Case& c : std::vector<Case>{
             {"CPhase", sizeof(CPhase), 16200},
             {"CPhaseTables", sizeof(CPhaseTables), 312},
             {"CPlanPoint", sizeof(CPlanPoint), 128},
             {"CLandfillModel", sizeof(CLandfillModel), 5792},
             {"CRunContext without its workspace", sizeof(CRunContext) - sizeof(CRunWorkspace), 168},
             {"CRunWorkspace without its solver", sizeof(CRunWorkspace) - sizeof(CPathwaySolver), 920},
         })
        EXPECT_EQ(c.listed, c.size) << c.record << " has a member that the hand-kept lists may not name";
#else
    GTEST_SKIP() << "sizes are those of x86-64 with libstdc++";
#endif
}

}  // namespace
