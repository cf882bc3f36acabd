#pragma once
// MirageExchangeAdapter: the privacy metadata of the MirageExchange mediation adapter, texts only.
// Recorded as `MirageExchange.SetMetaData("do_not_sell", "true")`.

#include <string>

class MirageExchangeAdapter {
public:
    static void SetMetaData(const std::string& key, const std::string& value);
};
