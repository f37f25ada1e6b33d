/*
 * Checks the clean-up of the markers that object noises leave in the noise house. A test raises a
 * noise, runs a frame so that the marker exists, reports enemies as done or calls the clean-up
 * directly, and then runs further frames before it counts what remains.
 */
#include "NoiseTestBase.h"

namespace creak::test {
namespace {

struct DoneCase {
    const char* what;
    bool haveGuest, bob, buck, hexala;
    bool cleaned;
};

// With guests Hexala has to be done as well, and without them only Bob and Buck are waited for.
const DoneCase kDoneCases[] = {
    {"no guests, Bob and Buck done", false, true, true, false, true},
    {"no guests, Hexala's flag ignored", false, true, true, true, true},
    {"no guests, only Bob done", false, true, false, true, false},
    {"guests, Hexala still searching", true, true, true, false, false},
    {"guests, all three done", true, true, true, true, true},
};

TEST_F(NoiseTest, MarkersAreRemovedOnceEveryListeningEnemyIsDone) {
    for (const DoneCase& c : kDoneCases) {
        SCOPED_TRACE(c.what);
        engine.loadScene(kNoiseHouse);
        game().haveGuest = c.haveGuest;
        ObjectNoise noise = noiseAt({1, 0, 1});
        noise.GrampsHear = true;
        raiseObjectNoise(scene(), noise);
        engine.frame(kFrame);
        check().bobDoneSearching = c.bob;
        check().buckDoneSearching = c.buck;
        check().hexalaDoneSearching = c.hexala;

        engine.frame(kFrame);
        engine.frame(kFrame);

        EXPECT_EQ(markers(MarkerKind::ObjectNoise).empty(), c.cleaned);
        // The list keeps what the clean-up gathered, here the single marker, and stays empty when
        // no clean-up ran.
        EXPECT_EQ(check().NPoints.size(), c.cleaned ? 1u : 0u);
        if (c.cleaned) {
            EXPECT_FALSE(check().bobDoneSearching);
            EXPECT_FALSE(check().buckDoneSearching);
            // Without guests Hexala's flag is neither waited for nor cleared.
            EXPECT_EQ(check().hexalaDoneSearching, !c.haveGuest && c.hexala);
        } else {
            EXPECT_EQ(check().bobDoneSearching, c.bob);
            EXPECT_EQ(check().buckDoneSearching, c.buck);
            EXPECT_EQ(check().hexalaDoneSearching, c.hexala);
        }
        // Grandpa's marker is made only with guests, even though the noise asks for him in each
        // case.
        EXPECT_EQ(markers(MarkerKind::Grandpa).size(), c.haveGuest ? 1u : 0u)
            << "the clean-up leaves Grandpa's marker";
    }
}

TEST_F(NoiseTest, CleanTempNavRemovesObjectNoiseMarkersAndKeepsTheFlags) {
    game().haveGuest = true;
    ObjectNoise noise = noiseAt({1, 0, 1});
    noise.GrampsHear = true;
    raiseObjectNoise(scene(), noise);
    // A second marker made by hand, which did not come from the noise just raised. It has to go
    // too, as it carries the same tag.
    scene().create("TempNavObjects(Clone)Old").setTag("noiseobject");
    engine.frame(kFrame);
    check().bobDoneSearching = true;

    check().CleanTempNav();
    engine.frame(kFrame);

    EXPECT_TRUE(markers(MarkerKind::ObjectNoise).empty());
    EXPECT_EQ(markers(MarkerKind::Grandpa).size(), 1u);
    // Called directly, the clean-up leaves the done flags alone, unlike the one that the flags
    // themselves set off.
    EXPECT_TRUE(check().bobDoneSearching);
    EXPECT_FALSE(check().buckDoneSearching);
}

} // namespace
} // namespace creak::test
