#pragma once
// The explosion of a hit cart and of the player's base: fire, spark and cloud pictures that swell and
// shrink in turn over 27 ticks of 10 ms; the last tick takes it out of the scene.
#include <array>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Timer.h"

class ZV_Explosion : public platform::Container {
public:
    // Picture names of one explosion, bottom to top.
    struct Pictures {
        const char* cloud;
        const char* fire;
        const char* spark;
    };
    // What a tick does to one picture: shown or hidden, and how its scale changes.
    struct Layer {
        bool visible;
        double scaleStep;
    };
    // The ticks first..last (counter values after the rise) and what each does to the three pictures.
    struct Phase {
        int first;
        int last;
        Layer fire;
        Layer spark;
        Layer cloud;
    };
    // Fire swells; the spark swells as the fire shrinks; the cloud swells as the spark shrinks; the
    // cloud shrinks.
    static constexpr std::array<Phase, 4> PHASES{{
        {1, 6, {true, 0.1}, {false, 0}, {false, 0}},
        {7, 12, {true, -0.1}, {true, 0.1}, {false, 0}},
        {13, 18, {false, 0}, {true, -0.1}, {true, 0.1}},
        {19, 26, {false, 0}, {false, 0}, {true, -0.1}},
    }};
    // Ticks of the timer; the last one removes the explosion.
    static constexpr int NUMBER_OF_TICKS = 27;
    // Every picture's scale at creation.
    static constexpr double START_SCALE = 0.4;

    // physx: the scene the creator adds it to and that it leaves on its last tick; (x, y): its centre
    // in the scene; pictures: the set to show. The timer starts at once.
    ZV_Explosion(platform::Container& physx, double x, double y, const Pictures& pictures);

    // The three pictures, each centred on the origin at its own scale: fire shown, the others hidden.
    platform::BitmapPtr mCloud;
    platform::BitmapPtr mFire;
    platform::BitmapPtr mSpark;
    // 10 ms, NUMBER_OF_TICKS ticks.
    platform::Timer mTimer;
    // Ticks that changed the pictures.
    int mCounter = 0;

private:
    void onExplosionTimer();
    // Applies one layer of a phase to a picture and centres it again at its new size.
    static void applyLayer(platform::Bitmap& picture, const Layer& layer);
    static void centre(platform::Bitmap& picture);

    platform::Container& mPhysx;
};
