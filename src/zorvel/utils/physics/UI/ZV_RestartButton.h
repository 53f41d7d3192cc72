#pragma once
// The restart button that both panels show: ImgBtn_Restart as its normal look and hit area,
// ImgBtn_Restart_H while pressed, both smoothed.
#include "platform/PushButton.h"
#include "utils/ScreenKit.h"
#include "zorvel/utils/ZV_AssetFactory.h"

namespace zv_panels {

inline platform::PushButtonPtr makeRestartButton()
{
    return ScreenKit::makeButtonNormalHitArea(ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_Restart, true),
                                              ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_Restart_H, true));
}

} // namespace zv_panels
