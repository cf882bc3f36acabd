#pragma once
// TrackingAuthorizationListener: receives the answer to AnalyticsService's tracking-authorization
// request, one of four calls, on the main thread during a frame. A component that wants the
// answer derives from both Component and this interface; the service then holds it by Ref, so a
// listener destroyed before the answer arrives is simply not called:
//
//   class PrivacyGate : public Component, public TrackingAuthorizationListener { ... };

class TrackingAuthorizationListener {
public:
    virtual ~TrackingAuthorizationListener() = default;

    /// The player has not been asked (or the platform cannot ask).
    virtual void OnNotDetermined() = 0;
    /// Tracking is barred on this device (parental controls, policy).
    virtual void OnRestricted() = 0;
    virtual void OnDenied() = 0;
    virtual void OnAuthorized() = 0;
};
