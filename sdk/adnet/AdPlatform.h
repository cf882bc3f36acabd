#pragma once
// AdPlatform: the mobile platforms the network publishes separate test unit IDs for.

enum class AdPlatform { Android, IOS };
