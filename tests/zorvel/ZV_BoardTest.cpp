// The game board's ink: the seven brushes, the stamp rule, where the stamps of a move land, what a
// move records, the keep-alive stamp and the stamps left out at the buffer's edge.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "zorvel/ZorvelBoardFixture.h"

namespace {

constexpr double SENTINEL = 0.123456789;

// Pixels of a brush's disc: the number of grain values one brush draws.
int discPixels()
{
    int n = 0;
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx)
            n += dx * dx + dy * dy <= 49;
    return n;
}

class ZV_BoardTest : public ZorvelBoardFixture {
protected:
    ZV_BoardTest()
    {
        engine->mTaskManager->start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
        view->activate(0);
    }

    // The brush that the next stamp picks: index k of 7.
    void pickBrush(int k) { hp().random().script((k + 0.5) / 7); }
    // The ink that stamps of the given brushes centred on the given whole pixels leave on an empty
    // buffer under the "larger value wins" rule.
    std::vector<uint32_t> expectedInk(const std::vector<std::pair<std::pair<int, int>, int>>& stamps) const
    {
        std::vector<uint32_t> ink(static_cast<size_t>(ZV_Board::BOARD_WIDTH * ZV_Board::BOARD_HEIGHT), 0);
        for (const auto& [centre, k] : stamps) {
            const std::vector<uint32_t>& b = board->brush(k);
            for (int r = 0; r < 15; ++r) {
                for (int c = 0; c < 15; ++c) {
                    uint32_t& p = ink[static_cast<size_t>((centre.second - 7 + r) * ZV_Board::BOARD_WIDTH + centre.first - 7 + c)];
                    p = std::max(p, b[static_cast<size_t>(r * 15 + c)]);
                }
            }
        }
        return ink;
    }
    std::vector<uint32_t> ink() const
    {
        const platform::PixelBuffer& b = board->bitmapData();
        return std::vector<uint32_t>(b.data(), b.data() + b.width() * b.height());
    }
};

TEST_F(ZV_BoardTest, BrushesFollowTheAlphaFormulaOverTheInkColour)
{
    for (double u : {0.0, 0.999}) {
        for (int i = 0; i < discPixels() * 7; ++i)
            hp().random().script(u);
        hp().random().script(SENTINEL);
        ZV_Board b(*engine);
        EXPECT_EQ(hp().random().next(), SENTINEL) << "one grain value per disc pixel";
        for (int k = 0; k < 7; ++k) {
            ASSERT_EQ(b.brush(k).size(), 225u);
            for (int r = 0; r < 15; ++r) {
                for (int c = 0; c < 15; ++c) {
                    const int d2 = (c - 7) * (c - 7) + (r - 7) * (r - 7);
                    const uint32_t v = b.brush(k)[static_cast<size_t>(r * 15 + c)];
                    SCOPED_TRACE("u " + std::to_string(u) + " brush " + std::to_string(k) + " at " +
                                 std::to_string(c) + "," + std::to_string(r));
                    if (d2 > 49) {
                        EXPECT_EQ(v, 0u);
                        continue;
                    }
                    const double a = 255 - 120 * u - 255.0 * d2 / 49;
                    EXPECT_EQ(v, ((a > 0 ? static_cast<uint32_t>(a) : 0u) << 24) | 0x205568u);
                }
            }
            // The centre is opaque to between 135 and 255; the rim fades to nothing, in ink colour.
            const uint32_t centre = b.brush(k)[7 * 15 + 7] >> 24;
            EXPECT_EQ(centre, u == 0 ? 255u : 135u);
            EXPECT_EQ(b.brush(k)[7 * 15 + 0], 0x00205568u);
        }
    }
}

TEST_F(ZV_BoardTest, TheLargerValueWinsWhereStampsMeet)
{
    pickBrush(2);
    hp().tap(300, 200);  // board (400, 700)
    pickBrush(5);
    hp().tap(303, 201);  // board (403, 701)
    EXPECT_EQ(ink(), expectedInk({{{400, 700}, 2}, {{403, 701}, 5}}));
}

// Where the stamps of one move land: the start's dab, then one every 5 pixels along the leading
// axis while more than 5 remain, then the end's; fractional positions on the nearest pixel.
struct MoveCase {
    const char* name;
    double x0, y0, x1, y1;
    std::vector<std::pair<int, int>> centres;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ZV_BoardMoveTest : public ZV_BoardTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ZV_BoardMoveTest, StampsAndRecordedPoints)
{
    const MoveCase& mc = GetParam();
    std::vector<std::pair<std::pair<int, int>, int>> stamps;
    for (size_t i = 0; i < mc.centres.size(); ++i) {
        pickBrush(static_cast<int>(i % 7));
        stamps.push_back({mc.centres[i], static_cast<int>(i % 7)});
    }
    hp().random().script(SENTINEL);
    down(mc.x0, mc.y0);
    move(mc.x1, mc.y1);
    EXPECT_EQ(hp().random().next(), SENTINEL) << "one brush pick per stamp";
    EXPECT_EQ(ink(), expectedInk(stamps));
    // Only the move's end point is recorded.
    EXPECT_EQ(board->mRAM->currentVector(), (Stroke{mc.x0, mc.y0, mc.x1, mc.y1}));
    up(mc.x1, mc.y1);
}

INSTANTIATE_TEST_SUITE_P(Moves, ZV_BoardMoveTest,
                         ::testing::Values(MoveCase{"TwelveRight", 400, 700, 412, 700, {{400, 700}, {405, 700}, {410, 700}, {412, 700}}},
                                           MoveCase{"TwelveLeft", 400, 700, 388, 700, {{400, 700}, {395, 700}, {390, 700}, {388, 700}}},
                                           MoveCase{"ExactlyFive", 400, 700, 405, 700, {{400, 700}, {405, 700}}},
                                           MoveCase{"SixAndSixLeadsOnY", 400, 700, 406, 706, {{400, 700}, {405, 705}, {406, 706}}},
                                           MoveCase{"TwelveDownThreeRight", 400, 700, 403, 712, {{400, 700}, {401, 705}, {403, 710}, {403, 712}}},
                                           MoveCase{"FractionalToTheNearestPixel", 400.5, 700.25, 402.25, 699.5, {{401, 700}, {402, 700}}}),
                         [](const ::testing::TestParamInfo<MoveCase>& i) { return std::string(i.param.name); });

TEST_F(ZV_BoardTest, AMoveToTheLastPointIsIgnoredAndATapRecordsNothing)
{
    hp().random().script({0.1, SENTINEL});
    down(400, 700);
    move(400, 700);
    EXPECT_EQ(hp().random().next(), SENTINEL) << "only the start's dab";
    EXPECT_EQ(board->mRAM->currentVector(), (Stroke{400, 700}));
    up(400, 700);
    EXPECT_TRUE(board->mRAM->mAreas.empty());
    EXPECT_FALSE(inkEmpty());
}

TEST_F(ZV_BoardTest, KeepAliveReplacesItsBlockWithBrushOne)
{
    board->setKeepAliveCoordiantes(400, 600);
    pickBrush(4);
    hp().tap(307, 107);  // a dab centred on board (407, 607), the keep-alive block's middle
    ASSERT_FALSE(inkEmpty());
    advance(500);
    const platform::PixelBuffer& b = board->bitmapData();
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c)
            ASSERT_EQ(b.getPixel(400 + c, 600 + r), board->brush(1)[static_cast<size_t>(r * 15 + c)]) << c << "," << r;
    // A point whose block would cross the buffer's edge gets no keep-alive stamp.
    board->resetBoard();
    board->setKeepAliveCoordiantes(1470, 600);
    advance(500);
    EXPECT_TRUE(inkEmpty());
}

TEST_F(ZV_BoardTest, PointsNearTheEdgeGetNoDabButTheirAreaHoldsThem)
{
    // Board y 995 lies 5 pixels above the buffer's bottom edge.
    stroke({{400, 995}, {420, 995}, {440, 994}});
    EXPECT_TRUE(inkEmpty());
    ASSERT_EQ(board->mRAM->mAreas.size(), 1u);
    EXPECT_EQ(board->mRAM->mAreas[0].bottomRightY, 995 + 12);
    EXPECT_EQ(board->mRAM->mAreas[0].vectors[0], (Stroke{400, 995, 420, 995, 440, 994}));
}

} // namespace
