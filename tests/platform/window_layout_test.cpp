/*
 * Checks the steps from a scene's widgets to what a window shows: fitting the reference screen
 * into the window, giving each widget its rectangle there, and choosing button captions. The last
 * test covers the PNG files and the picture comparison, which stand apart from the layout. Layout
 * results come back in the order the widgets were created, and the checks index them by that
 * order.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"
#include "platform/window/picture.h"
#include "platform/window/widget_layer.h"
#include "platform/window/widget_layout.h"

namespace sr::test {

TEST(Letterbox, ReferenceLayoutFitsAndCentres) {
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 offset;
    };
    // The scale is the smaller of width / 1920 and height / 1080, and the space left over is split
    // evenly. A 1000 by 1000 window scales by 0.5208, the picture is 562.5 high, and 218.75 stays
    // free above it.
    for (const auto& c : {Case{{1920, 1080}, 1.0f, {0, 0}}, Case{{1280, 720}, 2.0f / 3.0f, {0, 0}},
                          Case{{1000, 1000}, 1000.0f / 1920.0f, {0, (1000 - 1080 * 1000.0f / 1920.0f) / 2}},
                          Case{{2160, 1080}, 1.0f, {120, 0}}}) {
        const auto box = Letterbox::fit(c.window);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_NEAR(box.offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(box.offset.y, c.offset.y, 1e-3);
        EXPECT_NEAR(box.toReference(box.toWindow({300, 200})).x, 300, 1e-3);
    }
}

class LayoutTest : public EngineTest {};

TEST_F(LayoutTest, PlacedWidgetsScaleMirrorAndPopInUnplacedOnesStackWorldOnesStayOut) {
    auto& canvas = engine->createObject("Canvas");
    auto& fire = engine->createObject("Fire", &canvas);
    auto& rect = fire.add<ButtonWidget>();
    rect.position = {1600, 700};
    rect.size = {200, 200};
    auto& a = engine->createObject("A", &canvas);
    a.add<ButtonWidget>();
    auto& b = engine->createObject("B", &canvas);
    b.add<ButtonWidget>();
    b.setLocalScale(glm::vec3(0.5f));
    auto& zombie = engine->createObject("Zombie");
    zombie.add<Mesh>();
    engine->createObject("Bar", &zombie).add<ButtonWidget>();

    // Half the reference size, so the button at 1600, 700 with sides of 200 lands at 800, 350 with
    // sides of 100.
    const auto box = Letterbox::fit({960, 540});
    auto laid = layOutWidgets(*engine, box);
    // Four buttons exist but three are laid out: "Bar" hangs under an object with a Mesh and
    // belongs to the world.
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_EQ(laid[0].rect.min, glm::vec2(800, 350));
    EXPECT_EQ(laid[0].rect.max, glm::vec2(900, 450));
    EXPECT_FLOAT_EQ(laid[1].rect.centre().x, 480);
    EXPECT_LT(laid[1].rect.max.y, laid[2].rect.min.y); // one below the other
    EXPECT_NEAR(laid[2].rect.size().x, laid[1].rect.size().x * 0.5f, 1e-3);

    // Mirrored, the button keeps its distance from the other edge: 1920 - 1600 - 200 = 120, which
    // halves to 60.
    laid = layOutWidgets(*engine, box, true);
    EXPECT_EQ(laid[0].rect.min, glm::vec2(60, 350));
}

TEST_F(LayoutTest, ButtonCaptionsComeFromTextOrName) {
    auto& next = engine->createObject("nextButton");
    EXPECT_EQ(buttonCaption(next), "Next");
    EXPECT_EQ(buttonCaption(engine->createObject("MainMenu")), "Main Menu");
    EXPECT_EQ(buttonCaption(engine->createObject("NoThanksBtn")), "No Thanks");
    EXPECT_EQ(buttonCaption(engine->createObject("fireRef")), "Fire");
    // A text on a child wins over the caption made from the object's own name, so the same button
    // now reads differently.
    engine->createObject("Label", &next).add<TextWidget>().text = "NEXT LEVEL";
    EXPECT_EQ(buttonCaption(next), "NEXT LEVEL");
}

using PictureFile = EngineTest; // for its scratch path

TEST_F(PictureFile, PngRoundTripAndDifference) {
    const auto path = scratchPath("picture.png").string();
    // Three by two pixels with three channels each make 18 values, all of which the difference
    // below averages over.
    Picture p{3, 2, {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255}};
    std::string error;
    ASSERT_TRUE(writePng(path, p, error)) << error;
    const auto back = readPng(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rgb, p.rgb);
    EXPECT_EQ(meanDifference(p, *back), 0.0);
    Picture q = p;
    // One channel moves from 0 to 180, and 180 / 18 gives the mean of 10.
    q.rgb[0] = 180;
    EXPECT_NEAR(meanDifference(p, q), 10.0, 1e-9);
    // Pictures of unequal size have no pixels to pair, and count as wholly different.
    EXPECT_EQ(meanDifference(p, Picture{1, 1, {0, 0, 0}}), 255.0);
    EXPECT_FALSE(readPng(path + ".missing", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    std::filesystem::remove(path);
}

} // namespace sr::test
