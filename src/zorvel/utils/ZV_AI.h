#pragma once
// The attack director: picks a wave by the stars earned on the level, sends the three carts in from
// beyond the right edge, sends a hit cart in again until the wave is used up, adapts speed and
// defence to where the child hits, and decides when the run is won or lost.
#include <array>
#include <functional>

#include "zorvel/utils/ZV_AICart.h"

class ZV_GameHost;
class ZV_Physx;

class ZV_AI {
public:
    // One attack row: what a wave looks like for a number of stars already earned.
    struct AttackRow {
        int numberOfAttackingCarts;  // carts in the wave
        double minimumCartSpeed;     // slowest speed (rad/s, negative)
        double maxCartSpeed;         // fastest speed (rad/s, negative)
        int minimumCartDefence;      // least defence level
        int maxCartDefence;          // most defence level
        double agressionLevel;       // percent of the way from the entry towards the base line
    };
    // Rows for 0 stars, 1 star and any other count.
    static constexpr std::array<AttackRow, 3> ATTACK_ROWS{{
        {18, -1.5, -5, 0, 4, 40},
        {22, -2, -5.5, 1, 5, 44},
        {26, -2.5, -6, 1, 6, 48},
    }};
    // The row for a star count: 0 and 1 pick their own, every other value the last.
    static const AttackRow& attackRow(int stars);

    // A cart left of this x has reached the player's base.
    static constexpr double BASE_LINE_X = 235;
    // Where the base explosion of a lost run stands.
    static constexpr double BASE_EXPLOSION_X = 210;
    static constexpr double BASE_EXPLOSION_Y = 690;
    // Distances derived from the cart's half width: the entry lies this far beyond the visible edge,
    // carts keep this far apart, and the three parking places lie this far beyond the entry.
    static constexpr double START_MARGIN = ZV_AICart::CART_HALF_WIDTH + 20;
    static constexpr double CART_SPACING = 2 * ZV_AICart::CART_HALF_WIDTH + 70;
    static constexpr double PARK_OFFSET_1 = 20 * ZV_AICart::CART_HALF_WIDTH;
    static constexpr double PARK_OFFSET_2 = 30 * ZV_AICart::CART_HALF_WIDTH;
    static constexpr double PARK_OFFSET_3 = 40 * ZV_AICart::CART_HALF_WIDTH;

    // Keeps the five references and computes the entry and parking places.
    ZV_AI(ZV_GameHost& app, ZV_AICart& cart1, ZV_AICart& cart2, ZV_AICart& cart3, ZV_Physx& physx);

    // Entry and parking places from the visible right edge of the screen; carts on their way stay.
    void updateStartPositions();
    // The wave's row from the stars already earned on the level being played.
    void setAIParams();
    // The row for a star count (setAIParams with the stars looked up).
    void setAIParams(int stars);
    // All carts parked, counters and hit flags cleared, speed and defence at the row's minimum.
    void prepare();
    // The first three carts enter, one spacing apart, with rising defence.
    void startAttack();
    // Once per frame after the world step: hits handled, then the run's end tested.
    void runChecks();
    // Motors off, running and hit flags cleared; the carts stay where they are.
    void stopAI();

    // One hit cart: adapted to, then sent in again or parked.
    void cart1TargetHit();
    void cart2TargetHit();
    void cart3TargetHit();
    // Where a cart sent in again enters: the entry, or a spacing behind every other running cart.
    double getNextAvaibleStartPosition(int cartNumber);
    // Adapts speed and defence to a hit at x.
    void updateParams(double x);
    // Each returns whether it changed the current value.
    bool decreaseSpeed();
    bool increaseSpeed();
    bool decreaseDefence();
    bool increaseDefence();
    // The run's end, reported through mGameOver: the scene acts on it in its next frame.
    void gameOverLost();
    void gameOverWon();
    void parkCart1();
    void parkCart2();
    void parkCart3();
    void parkAllCarts();

    // Installed by the scene: the director reports the run lost (false) or won (true).
    std::function<void(bool won)> mGameOver;
    // Installed by the game screen: the stars already earned on the level being played.
    std::function<int()> mLevelStars;

    // Set by the sling's contact handler when a bird touches that cart's target; consumed by runChecks.
    bool mTarget1Hit = false;
    bool mTarget2Hit = false;
    bool mTarget3Hit = false;

    // The row in use.
    int mConfigNumberOfAttackingCarts = ATTACK_ROWS[0].numberOfAttackingCarts;
    double mConfigCartMaxSpeed = ATTACK_ROWS[0].maxCartSpeed;
    int mConfigCartMaxDefence = ATTACK_ROWS[0].maxCartDefence;
    double mConfigAgressionLevel = ATTACK_ROWS[0].agressionLevel;
    double mMinimunCartSpeed = -2;
    int mMinimunCartDefence = 0;

    // Carts sent in during this run (the first three included), and target hits handled.
    int mCartsLaunched = 0;
    int mCartsDestroyed = 0;
    // Entry x and the three parking x values (design units).
    double mCartStartPosition = 0;
    double mCartParkPosition1 = 0;
    double mCartParkPosition2 = 0;
    double mCartParkPosition3 = 0;
    // Speed and defence given to every cart sent in from now on.
    double mCurrentCartSpeed = -2;
    int mCurrentDefence = 0;
    // Where the director wants carts to be hit, and the running average of where they were.
    double mTargetCartX = 0;
    double mAverageCartX = 0;

    // True while the cart takes part in the attack.
    bool mCart1Running = false;
    bool mCart2Running = false;
    bool mCart3Running = false;

private:
    // One cart's share of the director, so the three carts run through one code path.
    struct CartSlot {
        ZV_AICart& cart;
        bool& running;
        bool& hit;
        double& parkPosition;
        // Where the scene's contact handler last saw the cart's target hit.
        double& explosionX;
        double& explosionY;
    };
    CartSlot slot(int cartNumber);
    void targetHit(int cartNumber);
    void park(int cartNumber);

    ZV_GameHost& mApp;
    ZV_Physx& mPhysx;
    ZV_AICart& mCart1;
    ZV_AICart& mCart2;
    ZV_AICart& mCart3;
};
