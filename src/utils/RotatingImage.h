#pragma once
// An image turning about its centre: each tick of its own timer adds a signed number of degrees to
// the widget's rotation. The main screen's sun and tree leaves.
#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Timer.h"

class RotatingImage : public platform::Container {
public:
    // img: the image; rotationSpeed: degrees per tick, positive clockwise; (x, y): the top-left
    // corner of the unturned image in the parent. The timer is built, not started.
    RotatingImage(platform::BitmapPtr img, double rotationSpeed, double x, double y);

    // Moves the widget so that (x, y) is the unturned image's top-left corner; the angle stays.
    void setNewCoordinates(double x, double y);
    // Starts turning (no effect while it turns).
    void startAnimation();
    // Stops turning; the angle and the speed stay.
    void stopAnimation();
    // Stops a turning image; starts a still one, first reversing the direction when asked.
    void toggleRotation(bool changeDirection = false);
    // Reverses the direction and nothing else.
    void changeRotationDirection();

    // The image, a child placed so that its centre lies on the widget's origin.
    platform::BitmapPtr mImg;
    // One tick (1000/24 ms), endless.
    platform::Timer mAnimationTimer;
    // Degrees added per tick; signed, positive turns clockwise on the screen.
    double mRotationSpeed;
    // Half the image's width and height, in design units.
    double mXOffset;
    double mYOffset;
    // Whether the timer runs.
    bool mIsRotating = false;

private:
    void onAnimationTimer();
};
