// Drawing through the scene graph: node transforms, z-order, opacity and colour, blending,
// sampling, placeholders, frame animations, the orbit camera, and render-to-texture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/render.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine_fixture.h"
#include "golden.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// kBlack and kClear differ only in alpha, and comparisons include it, so a pixel expected to be
// kBlack must be opaque and not merely unpainted.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255}, kYellow{255, 255, 0, 255}, kClear{0, 0, 0, 0};

// The channels are bytes; to_string promotes them to int, so a failure message shows numbers such
// as (255,0,0,255) and not characters.
std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// Red, green on the top row; blue, white below.
Image quadrants() {
    // Image rows run downwards from the top, so y 0 here is the upper row. DrawTest::at() counts y
    // upwards instead, and mixing the two turns expectations upside down.
    Image picture(2, 2);
    picture.setPixel(0, 0, kRed);
    picture.setPixel(1, 0, kGreen);
    picture.setPixel(0, 1, kBlue);
    picture.setPixel(1, 1, kWhite);
    return picture;
}


// A small window and a folder of pictures the test writes itself.
class DrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp fills in the X's inside this string's own buffer, so it must be writable, and
        // dir can only be taken from it after the call.
        std::string pattern = (fs::temp_directory_path() / "render_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Files is one shared object, so both paths are kept before they are changed. Pictures are
        // then looked up, and saves written, in the temporary folder.
        savedRoot = Files::instance().root();
        savedWritable = Files::instance().writablePath();
        Files::instance().setRoot(dir.string());
        Files::instance().setWritablePath(dir.string());
        // With 32 by 24 pixels and nearest sampling, a drawn pixel shows one texel's colour
        // unmixed, so tests can ask for exact values. Tests about smoothing switch to bilinear
        // themselves.
        director().setDesignResolution(32, 24, ResolutionPolicy::ExactFit);
        director().renderer().setSampling(Sampling::Nearest);
    }
    // Puts the shared paths back before the folder goes; otherwise later users of Files would be
    // pointed at a folder that no longer exists.
    void TearDown() override {
        EngineTest::TearDown();
        Files::instance().setRoot(savedRoot);
        Files::instance().setWritablePath(savedWritable);
        fs::remove_all(dir);
    }
    // A failed ASSERT returns from this helper alone, not from the calling test, which goes on
    // without the picture but is still marked as failed.
    void picture(const std::string& name, const Image& image) {
        ASSERT_TRUE(image.savePng((dir / name).string(), true));
    }
    void solid(const std::string& name, int w, int h, Color4B c) { picture(name, Image(w, h, c)); }
    // A running scene on a background colour.
    Scene* scene(Color4B background = kBlack) {
        // The background is the first child, so whatever a test adds later at the same z is drawn
        // over it. One tick passes before the scene is handed back, and tests add their nodes
        // after that.
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(background));
        director().runWithScene(s);
        ticks(1);
        return s;
    }
    // With the default anchor, `at` is where the picture's lower left corner lands: a 4 by 4
    // picture at (2, 2) covers pixels 2 to 5 both ways.
    Sprite* sprite(const std::string& file, Vec2 at, Vec2 anchor = Vec2()) {
        Sprite* s = Sprite::create(file);
        s->setAnchorPoint(anchor);
        s->setPosition(at);
        return s;
    }
    // The result refers to the renderer's live target, which the next draw overwrites. A test that
    // compares two frames must copy the first into an Image of its own.
    const Image& frame() {
        director().drawScene();
        return director().renderer().target();
    }
    // Target pixel (x, y) with y up, as nodes place things.
    Color4B at(int x, int y) {
        // Reads what was drawn last and draws nothing itself, so frame() must come first after a
        // change. In a frame 24 high, y 0 is row 23 of the image and y 23 is row 0.
        const Image& f = director().renderer().target();
        return f.pixel(x, f.height() - 1 - y);
    }

    // The folder that belongs to this test alone, removed with its contents in TearDown.
    fs::path dir;
    std::string savedRoot, savedWritable;
};

using RenderTest = DrawTest;

// ---- the node transform ----

// A 2 by 2 picture at (10, 10), anchor at its corner, scale 3, turned 90 degrees clockwise: its
// top row lands on the right. Each case names the texel that shows in each 3 by 3 block.
TEST_F(RenderTest, TurnedFlippedAndScaledPicturesLandOnTheirPixels) {
    picture("q.png", quadrants());
    struct Case {
        bool flipX, flipY;
        Color4B upperRight, lowerRight, upperLeft, lowerLeft;
    };
    // Flips act on the picture before the turn. Unflipped, the top row red, green becomes the
    // right column, red above green. Flipping x swaps the picture's columns, which after the turn
    // shows as upper and lower changing places.
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    Scene* s = scene();
    // Scaled, the picture is 6 by 6. The clockwise turn about the corner at (10, 10) sends its
    // width downwards and its height to the right, so it covers x 10 to 15 and y 4 to 9.
    Sprite* q = sprite("q.png", Vec2(10, 10));
    q->setScale(3);
    q->setRotation(90);
    s->addChild(q);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flipX) + std::to_string(c.flipY));
        q->setFlippedX(c.flipX);
        q->setFlippedY(c.flipY);
        frame();
        struct Block {
            int x0, y0;
            Color4B expected;
        };
        const Block blocks[] = {{13, 7, c.upperRight}, {13, 4, c.lowerRight}, {10, 7, c.upperLeft}, {10, 4, c.lowerLeft}};
        for (const Block& b : blocks)
            for (int y = b.y0; y < b.y0 + 3; ++y)
                for (int x = b.x0; x < b.x0 + 3; ++x)
                    ASSERT_EQ(at(x, y), b.expected) << x << "," << y << " " << describe(at(x, y));
        // One pixel just outside the left, right, upper and lower edge in turn, to catch a picture
        // that spills over by a pixel.
        EXPECT_EQ(at(9, 7), kBlack);
        EXPECT_EQ(at(16, 7), kBlack);
        EXPECT_EQ(at(13, 10), kBlack);
        EXPECT_EQ(at(13, 3), kBlack);
    }
}

TEST_F(RenderTest, AnchorAndParentTransformPlaceTheChild) {
    picture("q.png", quadrants());
    Scene* s = scene();
    Node* parent = Node::create();
    // The child's position goes through the parent's scale and then its offset: x is 4 + 2 * 3 =
    // 10 and y is 2 + 2 * 3 = 8. The doubled picture is 4 by 4 about that point, covering x 8 to
    // 11 and y 6 to 9.
    parent->setPosition(4, 2);
    parent->setScale(2);
    s->addChild(parent);
    parent->addChild(sprite("q.png", Vec2(3, 3), Vec2(0.5f, 0.5f)));  // centre at (10, 8)
    frame();
    EXPECT_EQ(at(8, 8), kRed);
    EXPECT_EQ(at(9, 9), kRed);
    EXPECT_EQ(at(10, 8), kGreen);
    EXPECT_EQ(at(8, 7), kBlue);
    EXPECT_EQ(at(11, 6), kWhite);
    EXPECT_EQ(at(7, 8), kBlack);
    EXPECT_EQ(at(12, 8), kBlack);
}

// A whole small scene with smoothing on: a picture turned 30 degrees, mirrored, stretched,
// tinted and faded over a stretched checkerboard.
TEST_F(RenderTest, GoldenSceneMatchesExactly) {
    Image checker(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) checker.setPixel(x, y, (x + y) % 2 ? Color4B(40, 60, 200, 255) : kWhite);
    picture("checker.png", checker);
    // The rows narrow by y / 2 on both sides, from eight pixels at the top to four at the bottom,
    // and the right half is another colour and partly transparent. A wrong mirror or turn
    // therefore changes the result.
    Image arrow(8, 6, kClear);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            if (x >= y / 2 && x < 8 - y / 2) arrow.setPixel(x, y, x < 4 ? Color4B(250, 120, 0, 255) : Color4B(20, 160, 60, 200));
    picture("arrow.png", arrow);

    director().renderer().setSampling(Sampling::Bilinear);
    Scene* s = scene();
    Sprite* background = sprite("checker.png", Vec2(0, 0));
    // 4 by 4 texels scaled by 8 and 6 fill the 32 by 24 frame exactly.
    background->setScale(8, 6);
    s->addChild(background);
    Sprite* a = sprite("arrow.png", Vec2(15, 11), Vec2(0.25f, 0.5f));
    a->setScale(2.5f, 1.5f);
    a->setRotation(30);
    a->setFlippedX(true);
    a->setOpacity(220);
    a->setColor(Color3B(255, 220, 220));
    s->addChild(a);
    expectGolden(frame(), "scene_turned_sprite.png");
}

// Pictures are drawn from a copy with their colours multiplied by their alpha, made once; it
// gives the very bits that drawing the picture as it is gives.
TEST_F(RenderTest, APictureDrawsTheSameFromItsPremultipliedCopy) {
    // The colours stay below 256 (8 * 29 = 232, 6 * 37 = 222), while alpha wraps round and so
    // jumps between neighbours, from 0 at the first pixel upwards. Smoothing across such jumps is
    // where rounding would differ between the two ways of drawing.
    Image noisy(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            noisy.setPixel(x, y, Color4B(static_cast<uint8_t>(x * 29), static_cast<uint8_t>(y * 37), 200,
                                         static_cast<uint8_t>((x * 53 + y * 91) % 256)));
    picture("noisy.png", noisy);
    director().renderer().setSampling(Sampling::Bilinear);
    Scene* s = scene(Color4B(30, 90, 60, 255));
    Sprite* a = sprite("noisy.png", Vec2(3, 2));
    s->addChild(a);
    struct Case {
        const char* name;
        float scaleX, scaleY, rotation;
        uint8_t opacity;
    };
    // Turned and faded; and stretched upright on whole columns, where blending the texel rows and
    // putting them over the frame run in one pass.
    for (const Case& c : {Case{"turned", 2.3f, 1.7f, 12, 200}, Case{"stretched upright", 1, 1.37f, 0, 255}}) {
        SCOPED_TRACE(c.name);
        a->setVisible(true);
        a->setScale(c.scaleX, c.scaleY);
        a->setRotation(c.rotation);
        a->setOpacity(c.opacity);
        // Copied by value, because the frames drawn below overwrite the target it came from.
        const Image fromCopy = frame();
        // Hiding the sprite and drawing again leaves the background alone in the target. The same
        // picture is then put over it by hand from its unmultiplied pixels.
        a->setVisible(false);
        frame();
        Texture* texture = TextureCache::instance().addImage("noisy.png");
        bool premultiplied = false;
        // Different addresses show that the sprite was drawn from a separate copy; were they the
        // same image, the comparison at the end would prove nothing.
        EXPECT_NE(&texture->drawingPixels(premultiplied), &texture->pixels());
        EXPECT_TRUE(premultiplied);
        // The sprite is a direct child of the untransformed scene, so its transform to the parent
        // is also its place in the frame.
        const Affine placed = a->nodeToParentTransform();
        director().renderer().drawImage(texture->pixels(), a->getTextureRect(), a->getContentSize(), placed, false,
                                        false, Color4B(255, 255, 255, c.opacity), BlendFunc::normal());
        EXPECT_EQ(director().renderer().target(), fromCopy);
    }
}

TEST_F(RenderTest, APictureReplacedInItsTextureIsDrawnAsTheNewOne) {
    solid("glass.png", 4, 4, Color4B(255, 0, 0, 128));
    Scene* s = scene();
    Sprite* glass = sprite("glass.png", Vec2(0, 0));
    s->addChild(glass);
    // This first draw matters: it uses the old picture, so a premultiplied copy that outlived
    // replaceImage would still show red in the second frame. Over black, 255 at alpha 128 gives
    // 128.
    frame();
    EXPECT_EQ(at(1, 1), Color4B(128, 0, 0, 255));
    glass->getTexture()->replaceImage(std::make_unique<Image>(4, 4, Color4B(0, 255, 0, 128)));
    frame();
    EXPECT_EQ(at(1, 1), Color4B(0, 128, 0, 255));
}

// A frame whose first picture is an opaque background over the whole frame is not cleared first
// (the background paints every pixel); nothing of the frame before shows through either way.
TEST_F(RenderTest, AFrameLeavesNothingOfTheFrameBeforeBehind) {
    solid("sky.png", 32, 24, Color4B(10, 120, 200, 255));
    solid("dot.png", 4, 4, kRed);
    // Built by hand and not with scene(), whose colour layer would be drawn before the sky; here
    // the sky has to be the first picture of the frame.
    Scene* s = Scene::create();
    Sprite* sky = sprite("sky.png", Vec2(0, 0));
    Sprite* dot = sprite("dot.png", Vec2(2, 2));
    s->addChild(sky);
    s->addChild(dot);
    director().runWithScene(s);
    ticks(1);
    frame();
    EXPECT_EQ(at(3, 3), kRed);
    dot->setPosition(20, 10);
    frame();
    EXPECT_EQ(at(3, 3), Color4B(10, 120, 200, 255));
    EXPECT_EQ(at(21, 11), kRed);
    // The sky now covers columns 16 to 31 only, so (3, 3) would still show the old sky if the
    // frame were not cleared.
    sky->setPosition(16, 0);  // half the frame now has nothing drawn on it: cleared to black
    frame();
    EXPECT_EQ(at(3, 3), kBlack);
    EXPECT_EQ(at(20, 3), Color4B(10, 120, 200, 255));
    sky->setPosition(0, 0);
    sky->setOpacity(254);  // a faded background does not paint every pixel alone
    dot->setPosition(2, 2);
    frame();
    // The frame before had the red dot at (3, 3). Over black, 200 * 254 / 255 gives 199 for blue
    // and red stays 10; over a leftover dot, red would come out near 11.
    dot->setVisible(false);
    frame();
    EXPECT_EQ(at(3, 3), Color4B(10, 120, 199, 255));
}

// ---- drawing order ----

TEST_F(RenderTest, ZOrderNegativeBelowTheParentEqualByArrival) {
    for (auto [name, colour] : {std::pair{"red.png", kRed}, {"green.png", kGreen}, {"blue.png", kBlue},
                                {"yellow.png", kYellow}, {"white.png", kWhite}})
        solid(name, 4, 4, colour);
    Scene* s = scene();
    // Covers 2 to 5 both ways. Green lies on exactly the same pixels, so red at (2, 2) shows that
    // green is underneath; blue starts at (4, 4) and overlaps the parent's corner at (5, 5).
    Sprite* parent = sprite("red.png", Vec2(2, 2));
    s->addChild(parent);
    parent->addChild(sprite("green.png", Vec2(0, 0)), -1);  // under the parent's own picture
    parent->addChild(sprite("blue.png", Vec2(2, 2)), 1);
    Sprite* yellow = sprite("yellow.png", Vec2(10, 0));
    Sprite* white = sprite("white.png", Vec2(10, 0));
    parent->addChild(yellow, 0);
    parent->addChild(white, 0);
    frame();
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(5, 5), kBlue);
    EXPECT_EQ(at(12, 2), kWhite);  // the later of two equal z
    yellow->setLocalZOrder(0);     // the same value changes nothing
    frame();
    EXPECT_EQ(at(12, 2), kWhite);
    yellow->setLocalZOrder(3);
    yellow->setLocalZOrder(0);  // another value, then back: now after its equal-z sibling
    frame();
    EXPECT_EQ(at(12, 2), kYellow);
}

TEST_F(RenderTest, OpacityAndColourActOnTheNodeOnly) {
    solid("white.png", 4, 4, kWhite);
    Scene* s = scene();
    Sprite* parent = sprite("white.png", Vec2(2, 2));
    parent->setColor(Color3B(255, 0, 0));
    parent->setOpacity(128);
    s->addChild(parent);
    // Placed at x 2 + 6 = 8, clear of the parent. It stays full white, because neither the
    // parent's red tint nor its opacity of 128 is handed down.
    parent->addChild(sprite("white.png", Vec2(6, 0)));
    frame();
    EXPECT_EQ(at(3, 3), Color4B(128, 0, 0, 255));
    EXPECT_EQ(at(9, 3), kWhite);
    parent->setOpacity(0);
    frame();
    EXPECT_EQ(at(3, 3), kBlack);
}

// ---- blending and sampling ----

TEST_F(RenderTest, BlendFunctionsNormalPremultipliedAndErase) {
    Image half(1, 1, Color4B(255, 255, 255, 128));
    picture("half.png", half);
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B expected;  // over opaque dark blue
    };
    // Alpha 128 leaves 127 / 255 of what lies below. Normal blue is 128 + 128 * 127 / 255 = 192.
    // Additive blue is 128 + 128, held at 255. Erase leaves the colour alone and scales only
    // alpha, 255 * 127 / 255 = 127.
    const Case cases[] = {
        {"normal", BlendFunc::normal(), Color4B(128, 128, 192, 255)},
        // Premultiplied over: a straight picture is weighed by its alpha, the same result.
        {"premultiplied", BlendFunc::premultiplied(), Color4B(128, 128, 192, 255)},
        {"additive", BlendFunc::additive(), Color4B(128, 128, 255, 255)},
        {"erase", BlendFunc::erase(), Color4B(0, 0, 128, 127)},
    };
    const Color4B darkBlue(0, 0, 128, 255);
    Scene* s = scene(darkBlue);
    // Scaled by 4 the dot covers 1 to 4 both ways, so (6, 6) must keep the background whatever the
    // blend.
    Sprite* dot = sprite("half.png", Vec2(1, 1));
    dot->setScale(4);
    s->addChild(dot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dot->setBlendFunc(c.blend);
        frame();
        EXPECT_EQ(at(2, 2), c.expected) << describe(at(2, 2));
        EXPECT_EQ(at(6, 6), darkBlue);
    }
}

TEST_F(RenderTest, NearestAndBilinearSampling) {
    Image ramp(2, 1);
    ramp.setPixel(0, 0, kBlack);
    ramp.setPixel(1, 0, kWhite);
    picture("ramp.png", ramp);
    Scene* s = scene(kBlack);
    Sprite* r = sprite("ramp.png", Vec2(0, 0));
    r->setScale(4);
    s->addChild(r);
    const uint8_t nearest[8] = {0, 0, 0, 0, 255, 255, 255, 255};
    // Pixel x samples the ramp at (x + 0.5) / 4 - 0.5, measured between texel centres. Pixel 2
    // gives 0.125, so 255 * 0.125 is 32, and pixel 3 gives 0.375, so 96. Beyond the outer centres
    // the edge texel is repeated, hence the flat ends.
    const uint8_t bilinear[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (Sampling mode : {Sampling::Nearest, Sampling::Bilinear}) {
        director().renderer().setSampling(mode);
        frame();
        const uint8_t* expected = mode == Sampling::Nearest ? nearest : bilinear;
        for (int x = 0; x < 8; ++x) EXPECT_EQ(at(x, 1).r, expected[x]) << "x " << x;
    }
}

TEST_F(RenderTest, NodesFarAwayOrScaledToNothingDrawNothing) {
    solid("white.png", 4, 4, kWhite);
    Scene* s = scene();
    // 1e10 is more than a 32-bit int holds, so such bounds must be limited or rejected before they
    // become pixel numbers.
    Sprite* far = sprite("white.png", Vec2(1e10f, 1e10f));
    Sprite* huge = sprite("white.png", Vec2(-1e10f, 5));
    // About 4e9 wide but starting at x -1e10, so it ends near -6e9, still left of the frame,
    // although its height spans nearly all the rows.
    huge->setScale(1e9f);
    Sprite* flat = sprite("white.png", Vec2(5, 5));
    // A height scale of zero gives a transform with no inverse, so there is no way back from a
    // pixel to a texel.
    flat->setScaleY(0);
    for (Sprite* each : {far, huge, flat}) s->addChild(each);
    Image background(32, 24, kBlack);
    EXPECT_EQ(frame(), background);
}

// ---- placeholders ----

// Placeholders are drawn where they are drawn: an opaque box in the picture's own colour, a dark
// outline two pixels wide, and the name upright on a light plate.
class PlaceholderTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        director().setDesignResolution(200, 120, ResolutionPolicy::ExactFit);
        // No test writes these files, so loading them yields placeholders of the sizes given here.
        TextureCache::instance().setPlaceholderSize("back.png", 160, 100);
        TextureCache::instance().setPlaceholderSize("front.png", 90, 50);
    }
    static Color4B colourOf(const std::string& name) { return TextureCache::instance().addImage(name)->placeholderColor(); }
};

using RenderPlaceholderTest = PlaceholderTest;

TEST_F(RenderPlaceholderTest, TheFrontBoxHidesTheBackOneAndEachIsOutlined) {
    Scene* s = scene();
    s->addChild(sprite("back.png", Vec2(10, 10)));
    s->addChild(sprite("front.png", Vec2(100, 50)));
    // One message per absent picture, in the order the sprites were made.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[1].find("front.png"), std::string::npos);
    frame();
    // The back box covers x 10 to 169 and y 10 to 109, the front one x 100 to 189 and y 50 to 99.
    // The points below are the first and last columns of the boxes, the pixels just past them, and
    // spots between outline and label.
    const Color4B back = colourOf("back.png"), front = colourOf("front.png"), outline(40, 40, 40, 255);
    EXPECT_EQ(back.a, 255);
    EXPECT_NE(back, front);
    EXPECT_EQ(at(14, 14), back);
    EXPECT_EQ(at(104, 54), front);  // over the back box: its own colour, nothing shows through
    EXPECT_EQ(at(10, 40), outline);
    EXPECT_EQ(at(11, 40), outline);
    EXPECT_EQ(at(12, 40), back);
    EXPECT_EQ(at(100, 75), outline);
    EXPECT_EQ(at(189, 75), outline);
    EXPECT_EQ(at(190, 75), kBlack);
    EXPECT_EQ(at(9, 40), kBlack);
}

TEST_F(RenderPlaceholderTest, TheNameStaysUprightOnMirroredAndTurnedBoxes) {
    Scene* s = scene();
    // The centred anchor keeps the box on the same pixels under both flips and a half turn, so
    // whole frames can be compared and only the label could differ.
    Sprite* box = sprite("front.png", Vec2(100, 60), Vec2(0.5f, 0.5f));
    s->addChild(box);
    const Image upright = frame();
    // Counts pixels inside the box that are neither its fill nor its outline. Without it, a box
    // that drew no label at all would pass the comparisons below.
    int ink = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 60; x < 140; ++x) ink += at(x, y) != colourOf("front.png") && at(x, y) != Color4B(40, 40, 40, 255);
    EXPECT_GT(ink, 100);  // the plate and the letters on it
    struct Case {
        const char* name;
        bool flipX, flipY;
        float rotation;
    };
    for (const Case& c : {Case{"flipped x", true, false, 0}, Case{"flipped y", false, true, 0},
                          Case{"half a turn", false, false, 180}, Case{"both flips", true, true, 0}}) {
        SCOPED_TRACE(c.name);
        box->setFlippedX(c.flipX);
        box->setFlippedY(c.flipY);
        box->setRotation(c.rotation);
        EXPECT_EQ(frame(), upright);
    }
}

TEST_F(RenderPlaceholderTest, AFadedBoxFadesEvenlyAndAnEraserCutsItsShape) {
    Scene* s = scene(kWhite);
    Sprite* box = sprite("front.png", Vec2(100, 50));
    box->setOpacity(51);  // too faint for a label
    s->addChild(box);
    frame();
    const Color4B front = colourOf("front.png");
    // 51 is a fifth of 255, so a fifth of the box mixes with four fifths of the white, and adding
    // 127 rounds to the nearest: a channel of 100 gives 57247 / 255, which is 224.
    auto faded = [](uint8_t c) { return static_cast<uint8_t>((c * 51 + 255 * 204 + 127) / 255); };
    // Near a corner, in the middle where the label would be, and further up: all must hold the
    // same mix.
    for (Vec2 p : {Vec2(104, 54), Vec2(145, 75), Vec2(180, 90)})
        EXPECT_EQ(at(static_cast<int>(p.x), static_cast<int>(p.y)), Color4B(faded(front.r), faded(front.g), faded(front.b), 255));
    box->setOpacity(255);
    box->setBlendFunc(BlendFunc::erase());
    frame();
    // The point is the middle of the box, so the label must not leave anything behind in the hole.
    EXPECT_EQ(at(145, 75), kClear);
    EXPECT_EQ(at(99, 75), kWhite);
}

TEST_F(RenderPlaceholderTest, APlaceholderHoldsNoPixels) {
    TextureCache::instance().setPlaceholderSize("huge.png", 4000, 4000);
    Scene* s = scene();
    Sprite* huge = sprite("huge.png", Vec2(0, 0));
    // 4000 * 0.05 is 200, enough to cover the whole 200 by 120 frame.
    huge->setScale(0.05f);
    s->addChild(huge);
    // Measured after the sprite exists, so the comparison shows whether drawing the box takes up
    // texture memory. Real pixels for this size, at four bytes each, would need 64 million bytes.
    const size_t before = TextureCache::instance().bytesInUse();
    frame();
    EXPECT_EQ(at(50, 50), colourOf("huge.png"));
    EXPECT_EQ(TextureCache::instance().bytesInUse(), before);
    EXPECT_TRUE(huge->getTexture()->pixels().empty());
}

// ---- actions that change what is drawn ----

TEST_F(RenderTest, FrameAnimationShowsEachFrame) {
    solid("f1.png", 2, 2, kRed);
    solid("f2.png", 4, 4, kGreen);
    Scene* s = scene();
    Sprite* animated = sprite("f1.png", Vec2(2, 2));
    s->addChild(animated);
    Animation* frames = Animation::create(0.25f);
    frames->addFrameWithFile("f1.png");
    frames->addFrameWithFile("f2.png");
    animated->runAction(Animate::create(frames));
    // Two ticks are well inside the first quarter second. The 2 by 2 picture covers 2 to 3, so (4,
    // 4) is still background.
    ticks(2);
    frame();
    EXPECT_EQ(at(3, 3), kRed);
    EXPECT_EQ(at(4, 4), kBlack);
    // Both quarter-second frames are over by now and the last one stays. Green at (5, 5) shows
    // that the sprite took the size of the 4 by 4 frame too.
    wait(0.5);
    frame();
    EXPECT_EQ(at(3, 3), kGreen);
    EXPECT_EQ(at(5, 5), kGreen);
}

// The orbit camera's 2-D form: the drawn height follows the turn about the anchor.
TEST_F(RenderTest, OrbitCameraSquashesTheDrawnHeight) {
    solid("tall.png", 4, 20, kWhite);
    Scene* s = scene();
    Sprite* card = sprite("tall.png", Vec2(16, 12), Vec2(0.5f, 0.5f));
    s->addChild(card);
    // The turn goes from 270 through 90 to 360 degrees in one second, ending face on at full
    // height.
    card->runAction(OrbitCamera::create(1.0f, 1, 0, 270, 90, 0, 0));
    // Counts white pixels up column 16, which lies within the card's columns 14 to 17. It draws a
    // fresh frame first, so it measures the action's present state.
    auto drawnRows = [&] {
        frame();
        int rows = 0;
        for (int y = 0; y < 24; ++y) rows += at(16, y) == kWhite;
        return rows;
    };
    ticks(30);  // half way: sin(45 degrees)
    // 20 * 0.7071 is 14.1, so with a tolerance of one, 14 or 15 rows pass.
    EXPECT_NEAR(drawnRows(), 20 * 0.7071, 1.0);
    EXPECT_EQ(at(16, 12), kWhite);
    ticks(30);
    EXPECT_EQ(drawnRows(), 20);
}

// ---- render-to-texture ----

TEST_F(RenderTest, RenderTextureDrawsAnyNodeWithItsOwnTransformAndReadsBackUpright) {
    picture("q.png", quadrants());
    RenderTexture* target = RenderTexture::create(16, 8);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->pixelWidth(), 16);
    EXPECT_EQ(target->pixelHeight(), 8);
    target->clear(0, 0, 1, 1);
    // The sprite's parent is far away: only the sprite's own transform counts.
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    Sprite* q = sprite("q.png", Vec2(2, 2));
    parent->addChild(q);
    target->begin();
    target->visit(q);
    target->end();
    // image() has its rows from the top like any Image. The sprite covers y 2 to 3 counted upwards
    // in a target 8 high, so its upper row is 8 - 1 - 3 = 4.
    const Image& picture = target->image();
    EXPECT_EQ(picture.pixel(2, 4), kRed);  // top-left texel, row 4 from the top
    EXPECT_EQ(picture.pixel(3, 4), kGreen);
    EXPECT_EQ(picture.pixel(2, 5), kBlue);
    EXPECT_EQ(picture.pixel(3, 5), kWhite);
    EXPECT_EQ(picture.pixel(0, 0), kBlue);
    EXPECT_EQ(target->newImage(), picture);
}

TEST_F(RenderTest, BetweenBeginAndEndTheRendererDrawsIntoTheTarget) {
    solid("white.png", 2, 2, kWhite);
    RenderTexture* target = RenderTexture::create(8, 8);
    target->clear(kClear);
    Renderer& renderer = director().renderer();
    Sprite* dot = sprite("white.png", Vec2(1, 1));
    target->begin();
    EXPECT_TRUE(target->isDrawing());
    // The sprite is visited straight through the shared renderer, not through target->visit, so it
    // reaches the texture only because begin() redirected that renderer. Its lowest row, y 1, is
    // image row 8 - 1 - 1 = 6.
    dot->visit(renderer, Affine::identity());
    target->end();
    EXPECT_FALSE(target->isDrawing());
    EXPECT_EQ(target->image().pixel(1, 6), kWhite);
    // After end() the renderer must draw to its own frame again, or later scenes would go into the
    // texture.
    EXPECT_EQ(&renderer.current(), &renderer.target());
}

// The glue close-up's scratch-off: a brush with the erase blend takes the paint away in
// proportion to its alpha, and the display sprite shows what is left over the scene.
TEST_F(RenderTest, ErasedRenderTextureShowsWhatLiesBeneath) {
    Image brush(2, 1);
    brush.setPixel(0, 0, kWhite);
    brush.setPixel(1, 0, Color4B(255, 255, 255, 128));
    picture("brush.png", brush);
    Scene* s = scene(kBlue);
    Size win = director().getWinSize();
    RenderTexture* paint = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    // The texture is as large as the window and is placed by its centre, so its pixels coincide
    // with the frame's.
    paint->setPosition(win.width / 2, win.height / 2);
    paint->getSprite()->setBlendFunc(BlendFunc::premultiplied());
    s->addChild(paint, 3);
    paint->clear(kRed);
    Sprite* stamp = sprite("brush.png", Vec2(4, 4));
    // The stamp becomes 4 by 2: at (4, 4) it wipes columns 4 and 5 wholly and 6 and 7 by half, on
    // y 4 and 5.
    stamp->setScale(2);
    stamp->setBlendFunc(BlendFunc::erase());
    paint->begin();
    paint->visit(stamp);
    // A visit draws at once, so the same sprite can be moved and stamped again. Turned clockwise
    // at (20, 10) it covers x 20 to 21, with the opaque part on y 8 and 9 and the half one on y 6
    // and 7.
    stamp->setPosition(20, 10);
    stamp->setRotation(90);
    paint->visit(stamp);
    paint->end();

    const Image& picture = paint->image();
    EXPECT_EQ(picture.pixel(4, 24 - 1 - 4), kClear);                      // wholly erased
    EXPECT_EQ(picture.pixel(6, 24 - 1 - 5), Color4B(255, 0, 0, 127));  // half erased, colour kept
    EXPECT_EQ(picture.pixel(10, 10), kRed);
    frame();
    EXPECT_EQ(at(5, 5), kBlue);
    // Red left at alpha 127 over blue: 255 * 127 / 255 = 127 red, and the remaining 128 parts of
    // blue.
    EXPECT_EQ(at(7, 4), Color4B(127, 0, 128, 255));
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(21, 9), kBlue);  // the turned stamp: its opaque half lies below its anchor
    EXPECT_EQ(at(21, 7), Color4B(127, 0, 128, 255));
}

TEST_F(RenderTest, RenderTextureSavesToTheWritablePath) {
    picture("q.png", quadrants());
    RenderTexture* target = RenderTexture::create(4, 3);
    target->clear(Color4B(10, 20, 30, 40));
    // Drawn without begin() and end() around it; the saved colours checked below show that a lone
    // visit reaches the texture as well.
    target->visit(sprite("q.png", Vec2(1, 1)));
    ASSERT_TRUE(target->saveToFile("shot.png", true));
    Image loaded;
    ASSERT_TRUE(Image::loadPng((dir / "shot.png").string(), loaded));
    EXPECT_EQ(loaded, target->image());
    // With false the file is written opaque: the clear colour's alpha 40 comes back as 255 while
    // its red, green and blue stay unscaled.
    ASSERT_TRUE(target->saveToFile("Image_Save.png", false));
    ASSERT_TRUE(Image::loadPng((dir / "Image_Save.png").string(), loaded));
    EXPECT_EQ(loaded.pixel(0, 0), Color4B(10, 20, 30, 255));
    EXPECT_EQ(loaded.pixel(1, 0), kRed);
    EXPECT_EQ(loaded.pixel(1, 1), kBlue);
    EXPECT_TRUE(logs.empty());
}

TEST_F(RenderTest, RenderTextureSaveIntoAnUnwritableFolderAnswersFalse) {
    RenderTexture* target = RenderTexture::create(4, 4);
    // The missing folders are not created by the save; it returns false and logs one message
    // naming the file. TearDown puts the old path back.
    Files::instance().setWritablePath((dir / "no" / "such" / "folder").string());
    EXPECT_FALSE(target->saveToFile("Image_Save.png", false));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("Image_Save.png"), std::string::npos);
}

TEST_F(RenderTest, RenderTextureOfAnImpossibleSizeIsNull) {
    // A negative side and one just past the largest allowed are both refused with null and one
    // message each, so callers must check the result of create().
    EXPECT_EQ(RenderTexture::create(-1, 4), nullptr);
    EXPECT_EQ(RenderTexture::create(4, Image::kMaxSide + 1), nullptr);
    EXPECT_EQ(logs.size(), 2u);
}

}  // namespace
}  // namespace engine
