#pragma once
// A cart for the attack director's tests: it stands where it is told and records what it was asked.
#include <string>
#include <vector>

#include "zorvel/utils/ZV_AICart.h"

class FakeCart : public ZV_AICart {
public:
    // name: how the shared call log names this cart; log: the log the carts of one test share.
    FakeCart(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}

    void setMotorSpeed(double speed) override { mSpeed = speed; }
    void setXPosition(double x) override { mX = x; }
    double getXPosition() override { return mX; }
    void resetWheelAngle() override
    {
        ++mWheelResets;
        mLog.push_back(mName + " wheels");
    }
    void setDefence(int level) override
    {
        mDefence = level;
        mLog.push_back(mName + " defence " + std::to_string(level));
    }

    double mX = 0;
    double mSpeed = 0;
    int mDefence = 0;
    int mWheelResets = 0;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};
