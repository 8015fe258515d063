#pragma once

// What a mediator tells about rewarded videos, always on the main thread.
class AdsMediatorRewardedVideoDelegate {
public:
    virtual ~AdsMediatorRewardedVideoDelegate() = default;
    virtual void mediatorDidLoadRewardedVideo() = 0;
    virtual void mediatorDidFailToLoadRewardedVideo() = 0;
    virtual void mediatorWillDismissRewardedVideo() = 0;
    // The video was watched far enough to earn its reward.
    virtual void mediatorDidFinishRewardedVideo() = 0;
    virtual void mediatorDidFailToPresentRewardedVideo() = 0;
    virtual void mediatorDidPresentRewardedVideo() = 0;
    virtual void mediatorDidClickRewardedVideo() = 0;
};
