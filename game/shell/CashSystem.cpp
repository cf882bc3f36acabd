/*
 * Keeps a cash balance in the preference store, with cashamount as a copy of the last value read
 * or written. Both kinds of change take the same path: re-read the balance, do the arithmetic,
 * then hand the result to Store, which saves, logs and notifies in that order.
 */
#include "game/shell/CashSystem.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shell/SharedPref.h"

#include <cstdint>
#include <string>

namespace Varek::Utils {

namespace {

// Puts the statics back to zero with no subscribers; the stored balance is not touched.
StaticState::Registration resetWallet{[] {
    CashSystem::cashamount = 0;
    CashSystem::UpdateAmount.Clear();
}};

// The balance is a 32-bit signed count that wraps rather than saturating.
int WrappingAdd(int a, int b) {
    // Signed overflow is undefined in C++, so the sum is done unsigned: 2147483647 + 1 becomes
    // -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// `change` is "paid N" or "spent N": one line a change, the record a soak checks the wallet against.
void Store(int balance, const std::string& change) {
    // Copied and saved before the signal, so a subscriber that calls CashAmount reads the new
    // balance.
    CashSystem::cashamount = balance;
    PlayerPrefs::SetInt(SharedPref::CashAmount, balance);
    Log::Info("Cash", change + ", balance " + std::to_string(balance));
    if (!CashSystem::UpdateAmount.empty()) {
        CashSystem::UpdateAmount(CashSystem::cashamount);
    }
}

} // namespace

int CashSystem::CashAmount() {
    cashamount = PlayerPrefs::GetInt(SharedPref::CashAmount, 1000);
    return cashamount;
}

void CashSystem::AddCash(int amountToAdd) {
    Store(WrappingAdd(CashAmount(), amountToAdd), "paid " + std::to_string(amountToAdd));
}

void CashSystem::DuductCash(int amountToDeduct) {
    // Wraps like WrappingAdd and doesn't stop at zero: 1000 less 1500 stores -500.
    Store(static_cast<int>(static_cast<std::uint32_t>(CashAmount()) -
                           static_cast<std::uint32_t>(amountToDeduct)),
          "spent " + std::to_string(amountToDeduct));
}

void CashSystem::Reflect(TypeRegistry& registry) {
    registry.Add<CashSystem>("CashSystem", "")
        .Static("cashamount", &CashSystem::cashamount)
        .StaticProperty("CashAmount", &CashSystem::CashAmount)
        .StaticProperty("subscribers", [] { return static_cast<int>(CashSystem::UpdateAmount.size()); })
        .StaticOperation("AddCash", &CashSystem::AddCash)
        .StaticOperation("DuductCash", &CashSystem::DuductCash)
        .StaticOperation("CashAmount", &CashSystem::CashAmount);
}

} // namespace Varek::Utils
