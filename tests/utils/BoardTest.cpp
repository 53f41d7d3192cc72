// The drawing board: brushes, stamps, the recorded stroke form, what is handed over at the end of a
// stroke, the reports of the pen's progress, painting on and off, and the keep-alive stamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/PushButton.h"
#include "support/HeadlessFixture.h"
#include "support/StrokeFixtures.h"
#include "utils/Board.h"
#include "utils/BoardDigitPaths.h"
#include "utils/BoardListener.h"

namespace {

using fixtures::Polyline;

// Stands in for the engine and records what the board tells it.
class RecordingEngine : public BoardListener {
public:
    void onBoardPaint(double x) override { reports.push_back(x); }
    void somethingWasPainted() override
    {
        ++painted;
        strokesFiledWhenTold = board ? board->mRAM.rawVectors().size() : 0;
    }

    Board* board = nullptr;
    std::vector<double> reports;  // every onBoardPaint x, in order
    int painted = 0;              // calls of somethingWasPainted
    size_t strokesFiledWhenTold = 0;
};

class BoardTest : public HeadlessFixture {
protected:
    BoardTest()
    {
        engine = std::make_unique<RecordingEngine>();
        board = std::make_shared<Board>(engine.get());
        engine->board = board.get();
        // On the stage at (0, 0) with scale 1: screen pixels are board pixels.
        stage().addChild(board);
        board->enablePainting();
    }
    ~BoardTest() override
    {
        stage().removeChildren();
        board.reset();
        engine.reset();
    }

    // Draws a pointer path as one stroke: down, one move per point, up.
    void draw(const Polyline& path)
    {
        hp().pointerDown(path[0].x, path[0].y);
        for (size_t i = 1; i < path.size(); ++i)
            hp().pointerMove(path[i].x, path[i].y);
        hp().pointerUp(path.back().x, path.back().y);
    }
    const Stroke& lastFiled() const { return board->mRAM.rawVectors().back().vectors.front(); }
    uint32_t pixel(int x, int y) const { return board->bitmapData().getPixel(x, y); }
    bool boardIsEmpty() const
    {
        const platform::PixelBuffer& b = board->bitmapData();
        return std::all_of(b.data(), b.data() + b.width() * b.height(), [](uint32_t p) { return p == 0; });
    }

    std::unique_ptr<RecordingEngine> engine;
    std::shared_ptr<Board> board;
};

// --- brushes and stamps ---

TEST_F(BoardTest, BrushesFollowTheOpacityFormula)
{
    // Two boards whose every grain value is scripted: q = 0 and q just below 1.
    const int discPixels = [] {
        int n = 0;
        for (int dy = -9; dy <= 9; ++dy)
            for (int dx = -9; dx <= 9; ++dx)
                n += dx * dx + dy * dy <= 81;
        return n;
    }();
    for (double q : {0.0, 0.999}) {
        for (int i = 0; i < discPixels * 7; ++i)
            hp().random().script(q);
        Board b(engine.get());
        for (int k = 0; k < 7; ++k) {
            const std::vector<uint32_t>& brush = b.brush(k);
            ASSERT_EQ(brush.size(), 361u);
            for (int r = 0; r < 19; ++r) {
                for (int c = 0; c < 19; ++c) {
                    const int d2 = (c - 9) * (c - 9) + (r - 9) * (r - 9);
                    const uint32_t v = brush[static_cast<size_t>(r * 19 + c)];
                    if (d2 > 81) {
                        EXPECT_EQ(v, 0u) << r << "," << c;
                        continue;
                    }
                    const double a = 255 - 120 * q - 255.0 * d2 / 81;
                    const uint32_t alpha = a > 0 ? static_cast<uint32_t>(a) : 0;
                    // White with that opacity; a disc pixel of opacity 0 is 0x00FFFFFF, not 0.
                    EXPECT_EQ(v, alpha * 0x1000000u + 0xFFFFFFu) << r << "," << c;
                }
            }
        }
    }
}

TEST_F(BoardTest, BrushCentreOpacityLiesBetween135And255)
{
    for (int k = 0; k < 7; ++k) {
        const uint32_t centre = board->brush(k)[9 * 19 + 9] >> 24;
        EXPECT_GE(centre, 135u);
        EXPECT_LE(centre, 255u);
    }
}

TEST_F(BoardTest, StampKeepsTheMoreOpaquePixelAndUploadsOnlyItsSquare)
{
    const uint64_t version = board->bitmapData().version();
    hp().tap(400, 300);
    // Only the stamp's 19 x 19 square changed, with the pixel nearest the centre in its middle.
    const platform::IntRect changed = board->bitmapData().changesSince(version);
    EXPECT_EQ(changed.x, 391);
    EXPECT_EQ(changed.y, 291);
    EXPECT_EQ(changed.w, 19);
    EXPECT_EQ(changed.h, 19);
    EXPECT_EQ(pixel(390, 300), 0u);
    EXPECT_EQ(pixel(410, 300), 0u);
    // The square's corner lies outside the disc and stays transparent black; the rim pixel is
    // transparent white, straight alpha.
    EXPECT_EQ(pixel(391, 291), 0u);
    EXPECT_EQ(pixel(391, 300), 0x00FFFFFFu);

    // A second stamp at the same place never lowers a pixel's opacity.
    std::vector<uint32_t> before;
    for (int y = 291; y < 310; ++y)
        for (int x = 391; x < 410; ++x)
            before.push_back(pixel(x, y));
    for (int i = 0; i < 10; ++i)
        hp().tap(400, 300);
    size_t i = 0;
    for (int y = 291; y < 310; ++y)
        for (int x = 391; x < 410; ++x)
            EXPECT_GE(pixel(x, y), before[i++]);
}

// --- the stroke form and what is handed over ---

TEST_F(BoardTest, TapInTheMiddleIsHandedOverAsTwoEqualPoints)
{
    hp().tap(600, 400);
    ASSERT_EQ(board->mRAM.rawVectors().size(), 1u);
    EXPECT_EQ(lastFiled(), (Stroke{600, 400, 600, 400}));
    EXPECT_EQ(engine->painted, 1);
    EXPECT_EQ(engine->strokesFiledWhenTold, 1u);  // filed before the engine hears of it
    EXPECT_TRUE(engine->reports.empty());
    EXPECT_NE(pixel(600, 400) >> 24, 0u);
    EXPECT_TRUE(board->keepAliveActive());
}

TEST_F(BoardTest, TapNearTheEdgeDrawsAndHandsOverNothing)
{
    board->activateKeepAlive();
    hp().pointerDown(5, 300);
    EXPECT_FALSE(board->keepAliveActive());  // paused while the pen is down
    EXPECT_EQ(board->currentVector(), (Stroke{5, 300}));
    hp().pointerUp(5, 300);
    EXPECT_TRUE(boardIsEmpty());
    EXPECT_TRUE(board->mRAM.rawVectors().empty());
    EXPECT_EQ(engine->painted, 0);
    EXPECT_TRUE(board->keepAliveActive());
}

TEST_F(BoardTest, AStampFitsOnlyWhollyInsideTheBoard)
{
    // The stamp covers the 19 x 19 square around the pixel nearest the pointer.
    struct Case {
        double x, y;
        bool fits;
    };
    board->x = -400;  // so that the right and bottom edges lie on the screen
    board->y = -400;
    for (Case c : {Case{9, 300, true}, Case{8.4, 300, false}, Case{8.5, 300, true}, Case{300, 9, true},
                   Case{300, 8, false}, Case{1470, 300, true}, Case{1471, 300, false}, Case{300, 990, true},
                   Case{300, 991, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const size_t filed = board->mRAM.rawVectors().size();
        hp().tap(c.x - 400, c.y - 400);
        EXPECT_EQ(board->mRAM.rawVectors().size(), filed + (c.fits ? 1 : 0));
        EXPECT_EQ(boardIsEmpty(), !c.fits);
        board->resetBoard();
    }
}

TEST_F(BoardTest, LongMoveIsInterpolatedEveryFivePixels)
{
    // 23 to the right and 4 down: stamps at x + 5, 10, 15, 20 with y rising 20 / 23 each, then the end.
    hp().pointerDown(400, 300);
    hp().pointerMove(423, 304);
    const double step = 4.0 * 5 / 23;
    const Stroke expected{400, 300, 400, 300, 405, 300 + step, 410, 300 + step + step, 415, 300 + step + step + step,
                          420, 300 + step + step + step + step, 423, 304, 423, 304};
    const Stroke& got = board->currentVector();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;

    // Along the y axis when it is the major one: 3 right and 17 up.
    hp().pointerMove(426, 287);
    const Stroke tail(board->currentVector().end() - 10, board->currentVector().end());
    const double xs = 3.0 * 5 / 17;
    const Stroke expectedTail{423 + xs, 299, 423 + xs + xs, 294, 423 + xs + xs + xs, 289, 426, 287, 426, 287};
    for (size_t i = 0; i < tail.size(); ++i)
        EXPECT_DOUBLE_EQ(tail[i], expectedTail[i]) << i;
}

TEST_F(BoardTest, ShortMovesAndRepeatedPositions)
{
    hp().pointerDown(400, 300);
    hp().pointerMove(405, 295);  // at most 5 on both axes: no interpolation
    EXPECT_EQ(board->currentVector(), (Stroke{400, 300, 400, 300, 405, 295, 405, 295}));
    ASSERT_EQ(engine->reports.size(), 1u);
    hp().pointerMove(405, 295);  // the last position again: nothing at all
    EXPECT_EQ(board->currentVector().size(), 8u);
    EXPECT_EQ(engine->reports.size(), 1u);
}

TEST_F(BoardTest, StampsThatLeaveTheBoardAreNotRecorded)
{
    // Up from y 30 to y 2: the interpolated centres at y 25, 20, 15 and 10 fit, 5 does not; the end
    // point does not fit and is recorded once.
    hp().pointerDown(400, 30);
    hp().pointerMove(400, 2);
    EXPECT_EQ(board->currentVector(), (Stroke{400, 30, 400, 30, 400, 25, 400, 20, 400, 15, 400, 10, 400, 2}));
}

TEST_F(BoardTest, BoardAndStrokeFixturesAgreeOnTheSamePointerPath)
{
    // Fast and slow moves, both axes, a repeated position, and a part leaving the top edge.
    const Polyline pointer = fixtures::path({
        fixtures::frames(fixtures::arc(300, 200, 80, 120, 200, 500, 12), 25),
        Polyline{{371, 308}, {371, 308}, {373, 306}, {350, 40}, {352, 3}, {380, 1}, {420, 60}},
        fixtures::frames(Polyline{{420, 60}, {470, 300}}, 7),
    });
    draw(pointer);
    ASSERT_EQ(board->mRAM.rawVectors().size(), 1u);
    EXPECT_EQ(lastFiled(), fixtures::boardStroke(pointer));

    // The digits of the answer-cycle tests as well.
    for (int d = 0; d < 10; ++d) {
        for (const Polyline& p : digitpaths::digit(d, 700.5, 250, 90)) {
            draw(p);
            EXPECT_EQ(lastFiled(), fixtures::boardStroke(p)) << "digit " << d;
        }
    }
}

// --- reports of the pen's progress ---

TEST_F(BoardTest, MovesAreReportedOnlyWhenTheyPassTheFurthestX)
{
    hp().pointerDown(500, 300);
    hp().pointerMove(520, 300);  // the first move always reports
    hp().pointerMove(480, 300);
    hp().pointerMove(510, 310);
    hp().pointerMove(530, 320);
    hp().pointerMove(530, 340);  // not further right
    hp().pointerUp(530, 340);
    EXPECT_EQ(engine->reports, (std::vector<double>{520, 530}));

    // A new stroke starts again from nothing: its first move reports even going left.
    hp().pointerDown(600, 300);
    hp().pointerMove(590, 300);
    EXPECT_EQ(engine->reports, (std::vector<double>{520, 530, 590}));
}

// --- the end of a stroke ---

TEST_F(BoardTest, LeavingTheBoardEndsTheStroke)
{
    // A control lying above the board: moving onto it is an out for the board.
    auto control = std::make_shared<platform::Container>();
    auto face = std::make_shared<platform::Bitmap>(std::make_shared<platform::PixelBuffer>(100, 100, 0xFF0000FFu));
    control->addChild(face);
    control->x = 800;
    control->y = 300;
    stage().addChild(control);

    hp().pointerDown(700, 350);
    hp().pointerMove(750, 350);
    hp().pointerMove(850, 350);  // onto the control
    EXPECT_EQ(engine->painted, 1);
    EXPECT_FALSE(board->paintModeActive());
    ASSERT_EQ(board->mRAM.rawVectors().size(), 1u);
    EXPECT_EQ(lastFiled().back(), 350);
    EXPECT_EQ(lastFiled()[lastFiled().size() - 2], 750);  // the move onto the control is not part of it
    hp().pointerUp(850, 350);
    EXPECT_EQ(engine->painted, 1);

    // The pointer leaving the window does the same.
    hp().pointerDown(300, 300);
    hp().pointerMove(320, 320);
    hp().pointerLeave();
    EXPECT_EQ(engine->painted, 2);
    EXPECT_EQ(board->mRAM.rawVectors().size(), 2u);
}

TEST_F(BoardTest, DisablingPaintingMidStrokeDropsTheStroke)
{
    hp().pointerDown(300, 300);
    hp().pointerMove(340, 300);
    board->disablePainting();
    hp().pointerMove(380, 300);
    hp().pointerUp(380, 300);
    EXPECT_EQ(engine->painted, 0);
    EXPECT_TRUE(board->mRAM.rawVectors().empty());
    EXPECT_EQ(engine->reports.size(), 1u);

    // Enabled twice: still one registration. The next stroke holds only its own points.
    board->enablePainting();
    board->enablePainting();
    hp().pointerDown(500, 500);
    hp().pointerMove(503, 502);
    hp().pointerUp(503, 502);
    EXPECT_EQ(engine->painted, 1);
    ASSERT_EQ(board->mRAM.rawVectors().size(), 1u);
    EXPECT_EQ(lastFiled(), (Stroke{500, 500, 500, 500, 503, 502, 503, 502}));
}

TEST_F(BoardTest, ResetBoardWipesInkAndAreasButKeepsPainting)
{
    draw(digitpaths::digit(1, 400, 200, 100)[0]);
    ASSERT_FALSE(boardIsEmpty());
    board->resetBoard();
    EXPECT_TRUE(boardIsEmpty());
    EXPECT_TRUE(board->mRAM.areas().empty());
    EXPECT_TRUE(board->mRAM.rawVectors().empty());
    hp().tap(600, 400);
    EXPECT_EQ(board->mRAM.rawVectors().size(), 1u);
}

// --- keep-alive ---

TEST_F(BoardTest, KeepAliveStampsBrushOneEvery500ms)
{
    board->setKeepAliveCoordiantes(100, 60);
    auto square = [&] {
        std::vector<uint32_t> v;
        for (int r = 0; r < 19; ++r)
            for (int c = 0; c < 19; ++c)
                v.push_back(pixel(100 + c, 60 + r));
        return v;
    };
    const std::vector<uint32_t> empty(361, 0);
    const std::vector<uint32_t>& brush1 = board->brush(1);

    hp().tap(110, 70);  // a stroke end starts the keep-alive; the tap's ink lies under the square
    advance(499);
    EXPECT_NE(square(), brush1);
    advance(1);
    EXPECT_EQ(square(), brush1);  // written as it is, replacing the ink: no maximum

    // A wipe removes it until the next tick.
    board->resetBoard();
    EXPECT_EQ(square(), empty);
    advance(500);
    EXPECT_EQ(square(), brush1);

    // Paused while a stroke is drawn.
    board->resetBoard();
    hp().pointerDown(600, 600);
    advance(2000);
    EXPECT_EQ(square(), empty);
    board->deactivateKeepAlive();
}

TEST_F(BoardTest, KeepAliveOutsideTheBoardDrawsNothing)
{
    board->setKeepAliveCoordiantes(-5, 100);
    board->activateKeepAlive();
    advance(1000);
    EXPECT_TRUE(boardIsEmpty());
    board->setKeepAliveCoordiantes(1470, 100);
    advance(1000);
    EXPECT_TRUE(boardIsEmpty());
}

} // namespace
