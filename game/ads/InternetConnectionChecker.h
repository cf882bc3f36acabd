#pragma once
// InternetConnectionChecker: watches the device's internet reachability for as long as its object
// is active and shows a no-connection notice while there is none. It tests at once on its first
// frame, then every checkInterval seconds while online and every shortCheckInterval seconds while
// offline, on real time so a paused game still notices. It only reads the device's flag and sends
// nothing to any server. The ad manager waits for a connection by its own test.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/platform/Device.h"

class GameObject;
class TypeRegistry;

class InternetConnectionChecker : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The result of the last test; only this component writes it.
    bool IsInternetAccessible = false;
    /// The reachability read at the last test.
    NetworkReachability reachabilityStatus = NetworkReachability::NotReachable;
    /// The notice shown while there is no connection.
    Ref<GameObject> connectionStatusText;
    /// Seconds of real time after a test that found a connection.
    float checkInterval = 10.0f;
    /// Seconds of real time after a test that found none.
    float shortCheckInterval = 5.0f;

protected:
    void Start() override;

private:
    Sequence CheckConnection();
    /// One test: reads the device, logs, stores the result and shows or hides the notice.
    bool TestOnce();
};
