#pragma once
// Registers the analytics facade's and the social start-up's types.

class TypeRegistry;

void RegisterAnalyticsTypes(TypeRegistry& registry);
