/*
 * Writes the two response fields as compact JSON on a single line.
 */
#include "sdk/adnet/ResponseInfo.h"

#include <nlohmann/json.hpp>

std::string ResponseInfo::ToString() const {
    nlohmann::ordered_json line;
    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // line.
    line["responseId"] = responseId_;
    line["adapter"] = adapterName_;
    return line.dump();
}
