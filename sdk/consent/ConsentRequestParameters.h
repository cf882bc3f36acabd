#pragma once
// ConsentRequestParameters: what an update of the consent information is asked with.

#include "sdk/consent/ConsentDebugSettings.h"

struct ConsentRequestParameters {
    /// The player is under the age of consent (no personalised ads, no form).
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};
