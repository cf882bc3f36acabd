/*
 * Appends keywords and returns the same request, so calls can chain.
 */
#include "sdk/adnet/AdRequest.h"

AdRequest& AdRequest::AddKeyword(std::string keyword) {
    keywords_.push_back(std::move(keyword));
    return *this;
}
