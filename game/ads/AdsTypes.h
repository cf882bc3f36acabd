#pragma once
// Registers the ad subsystem's component types and records with the type registry.

class TypeRegistry;

void RegisterAdsTypes(TypeRegistry& registry);
