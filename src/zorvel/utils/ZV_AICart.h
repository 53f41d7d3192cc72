#pragma once
// What the attack director needs of a cart: the scene's carts implement it, and tests hand the
// director fakes that record what it asked.

class ZV_AICart {
public:
    // Half the width of a cart's body in design units; the director's entry spacing, start margin
    // and parking places are multiples of it.
    static constexpr double CART_HALF_WIDTH = 55;

    virtual ~ZV_AICart() = default;

    // Speed of both wheel motors in radians per second; negative rolls the cart left, 0 stops it.
    virtual void setMotorSpeed(double speed) = 0;
    // Moves the cart to x (design units), keeping its height, angle and velocity.
    virtual void setXPosition(double x) = 0;
    // The x of the cart body's centre in design units.
    virtual double getXPosition() = 0;
    // Turns both wheels upright again.
    virtual void resetWheelAngle() = 0;
    // Replaces the defence plank by one of the level (0: none).
    virtual void setDefence(int level) = 0;
};
