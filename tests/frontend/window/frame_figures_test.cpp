#include <gtest/gtest.h>

#include "frontend/window/frame_figures.h"

namespace sr::test {

namespace {
FrameFigures framesOf(std::initializer_list<TimedFrame> frames) {
    FrameFigures figures;
    for (const auto& f : frames) figures.add(f);
    return figures;
}
} // namespace

// A frame the machine preempted is slow by the wall clock only; one that did
// more work is slow by CPU time too, on the drawing thread or the rasteriser's.
TEST(FrameFigures, TellsPreemptedFramesFromSlowWork) {
    FrameFigures figures = framesOf({{10, 1, 20, {}},
                                     {10, 1, 20, {}},
                                     {10, 1, 20, {}},
                                     {10, 1, 20, {}},
                                     {30, 1, 20, {}},   // preempted
                                     {30, 3, 20, {}},   // the drawing thread's work
                                     {30, 1, 60, {}}}); // the raster threads' work
    EXPECT_DOUBLE_EQ(figures.percentile(TimedBy::Wall, 0.5), 10);
    EXPECT_DOUBLE_EQ(figures.percentile(TimedBy::Wall, 0.99), 30);
    EXPECT_DOUBLE_EQ(figures.mean(TimedBy::Process), 180.0 / 7);
    EXPECT_NE(figures.summary().find("3 slow frames (over 1.5x p50), of them 1 by the thread's CPU too, 1 by all threads' CPU"),
              std::string::npos)
        << figures.summary();
}

// The models' share of the shapes' rate: below 100% when the models take longer.
TEST(FrameFigures, ComparesRatesNotTimes) {
    const FrameFigures models = framesOf({{20, 1, 40, {}}, {20, 1, 40, {}}});
    const FrameFigures shapes = framesOf({{10, 1, 30, {}}, {10, 1, 30, {}}});
    EXPECT_EQ(rateRatios(models, shapes), "by the wall clock 50% (fps), 50% (p50); by all threads' CPU 75% (mean), 75% (p50)");
}

} // namespace sr::test
