#pragma once
// OasisMediaAdapter: the privacy settings of the OasisMedia mediation adapter. Each call is recorded
// by the ad network as `OasisMedia.SetHasUserConsent(true)` / `OasisMedia.SetDoNotSell(true)`.

class OasisMediaAdapter {
public:
    static void SetHasUserConsent(bool hasConsent);
    static void SetDoNotSell(bool doNotSell);
};
